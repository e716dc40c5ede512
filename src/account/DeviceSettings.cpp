/*
 * Keeps the sound, language and vibration choices in memory and in the key-value store. Both
 * volumes pass through applyVolume, which also hands them to the speaker. loadSettings fills the
 * memory from the store, whereas resetSettings changes memory alone, so the stored choices return
 * with the next load.
 */
#include "account/DeviceSettings.h"

#include "engine/io/KeyValueStore.h"
#include "foundation/Speaker.h"

#include <algorithm>

namespace zandrel {
namespace {

// These texts name values already stored on devices; changing one loses the choice saved under it.
constexpr const char* musicKey = "vocieable";
constexpr const char* soundKey = "soundable";
constexpr const char* musicVolumeKey = "musicvalue";
constexpr const char* soundVolumeKey = "soundvalue";
constexpr const char* englishKey = "languageen";
constexpr const char* vibrationKey = "vibrationable";
constexpr int defaultVolume = 80;

// Takes 64 bits so that a stored value is limited before it is narrowed to int.
int clampVolume(std::int64_t volume) {
    return static_cast<int>(std::clamp<std::int64_t>(volume, 0, DeviceSettings::maxVolume));
}

// A wanted 130 becomes 100 and reaches the speaker as 1.0. The cast matters: divided as integers,
// 80 would give 0.
int applyVolume(SpeakerChannel channel, const char* key, int wanted) {
    const int volume = clampVolume(wanted);
    setSpeakerVolume(channel, static_cast<float>(volume) / DeviceSettings::maxVolume);
    store().setInteger(key, volume);
    return volume;
}

} // namespace

void DeviceSettings::setSoundAble(bool able) {
    preferences().bSoundAble = able;
    store().setBool(soundKey, able);
}

void DeviceSettings::setVoiceAble(bool able) {
    preferences().bVoiceAble = able;
    store().setBool(musicKey, able);
    if (!able) {
        stopBG();
    }
}

void DeviceSettings::setLanguageEn(bool able) {
    preferences().bLanguageEn = able;
    store().setBool(englishKey, able);
}

void DeviceSettings::setVibrationAble(bool able) {
    bVibration = able;
    store().setBool(vibrationKey, able);
}

void DeviceSettings::setMusicVolume(int music) {
    nMusic = applyVolume(SpeakerChannel::Music, musicVolumeKey, music);
}

void DeviceSettings::setEffectsVolume(int sound) {
    nSound = applyVolume(SpeakerChannel::Effects, soundVolumeKey, sound);
}

void DeviceSettings::stopBG() {
    stopSpeakerMusic();
}

void DeviceSettings::loadSettings() {
    preferences().bVoiceAble = store().getBool(musicKey, true);
    preferences().bSoundAble = store().getBool(soundKey, true);
    preferences().bLanguageEn = store().getBool(englishKey, true);
    bVibration = store().getBool(vibrationKey, true);
    nSound = clampVolume(store().getInteger(soundVolumeKey, defaultVolume));
    nMusic = clampVolume(store().getInteger(musicVolumeKey, defaultVolume));
}

// Differs from what loadSettings assumes for an empty store: music is off here and the volumes are
// 100, against on and 80 there.
void DeviceSettings::resetSettings() {
    preferences() = {.bLanguageEn = true, .bSoundAble = true, .bVoiceAble = false};
    bVibration = true;
    nSound = maxVolume;
    nMusic = maxVolume;
}

} // namespace zandrel
