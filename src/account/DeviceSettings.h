#pragma once

#include "foundation/Preferences.h"

namespace zandrel {

/// Sound, language and vibration. They belong to the device, not to a player; each setter stores its value at once.
/// The volumes and the music's stop reach the loudspeaker through the installed `Speaker` (`foundation/Speaker.h`).
class DeviceSettings {
public:
    static constexpr int maxVolume = 100;

    const bool& bVoiceAble = preferences().bVoiceAble; ///< Music.
    const bool& bSoundAble = preferences().bSoundAble;
    const bool& bLanguageEn = preferences().bLanguageEn;
    bool bVibration = true;
    int nSound = maxVolume;
    int nMusic = maxVolume;

    void setSoundAble(bool able);
    /// Switching off stops the music; switching on starts none.
    void setVoiceAble(bool able);
    /// Relabels nothing.
    void setLanguageEn(bool able);
    void setVibrationAble(bool able);
    /// From 0 to 100; anything else is clamped.
    void setMusicVolume(int music);
    void setEffectsVolume(int sound);
    /// Stops the lobby's and the game's music.
    void stopBG();

protected:
    /// Reads the stored values. The volumes do not reach the mixer until their setters run.
    void loadSettings();
    void resetSettings();
};

} // namespace zandrel
