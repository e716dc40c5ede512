#pragma once

namespace zandrel {

/// The player's switches that texts and sounds obey. The user record loads and stores them: change them through it.
struct Preferences {
    bool bLanguageEn = true; ///< False is Hindi.
    bool bSoundAble = true;  ///< Sound effects.
    bool bVoiceAble = true;  ///< Music.
};

Preferences& preferences();

} // namespace zandrel
