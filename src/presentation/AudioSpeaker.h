#pragma once

namespace zandrel {

/// Installs in the runtime the `Speaker` through which the device's sound settings set the volumes of the engine's
/// audio and stop the lobby's and the game's music. Whoever starts the client calls it.
void installAudioSpeaker();

} // namespace zandrel
