#pragma once

#include "engine/scene/Audio.h"

#include <memory>

namespace zandrel {

/// The system's sound output, or null when it has none.
std::shared_ptr<AudioDevice> openAudioDevice();
/// The system's first capture device, or null when it has none.
std::shared_ptr<MicrophoneDevice> openMicrophone();

} // namespace zandrel
