/*
 * Plays effects and background music through the engine's audio, subject to the two sound
 * preferences. One Playing, kept in the runtime, holds the last id of each effect file, the music
 * name and the two music slots. Music starts only in an empty slot, and both slots are emptied
 * first, so at most one is filled at a time.
 */
#include "presentation/Sounds.h"

#include "engine/scene/Audio.h"
#include "foundation/Preferences.h"

namespace zandrel::ExternalFun {
namespace {

constexpr const char* clickSound = "sound/click_bt.mp3";

struct Playing {
    std::map<std::string, AudioId> effects;
    AudioId lobbySlot = noAudio;
    AudioId gameSlot = noAudio;
    std::string musicName = lobbyMusic;
};

Playing& playing() {
    return runtime().obtain<Playing>();
}

std::optional<AudioId> lastIdOf(const std::string& path) {
    const auto found = playing().effects.find(path);
    return found == playing().effects.end() ? std::nullopt : std::optional(found->second);
}

/// The id that a stop, pause or resume acts on.
AudioId controlledId(const std::string& path) {
    // Gives noAudio while sound is off, even for an effect that was started before, and for a file
    // that has not played.
    return preferences().bSoundAble ? lastIdOf(path).value_or(noAudio) : noAudio;
}

void startMusic(AudioId& slot) {
    // A paused slot still holds its id and counts as taken. After stopPlazzBackgroudAudio the
    // lobby's music therefore has to be resumed; starting it again does nothing.
    if (!preferences().bVoiceAble || slot != noAudio) {
        return;
    }
    // This comes before the check of the name, so an empty name still ends the music in the other
    // slot.
    stopBackgroudAudio();
    if (!playing().musicName.empty()) {
        slot = audio().playMusic(playing().musicName);
    }
}

} // namespace

std::optional<int> playSoundEffect(const std::string& path) {
    if (preferences().bSoundAble) {
        playing().effects[path] = audio().playEffect(path);
    }
    // With sound off nothing new plays, yet the id of an earlier play is still returned; a file
    // that has never played gives nullopt.
    return lastIdOf(path);
}

void stopSoundEffect(const std::string& path) {
    audio().stop(controlledId(path));
}

void pauseSoundEffect(const std::string& path) {
    audio().pause(controlledId(path));
}

void resumeSoundEffect(const std::string& path) {
    audio().resume(controlledId(path));
}

void stopSoundEffectWithId(int id) {
    if (preferences().bSoundAble) {
        audio().stop(id);
    }
}

void playClickEffect() {
    if (preferences().bSoundAble) {
        audio().playEffect(clickSound);
    }
}

void preloadSound(const std::string& filename) {
    audio().preload(filename);
}

void unloadSound(const std::string& filename) {
    audio().unload(filename);
}

void playBackgroudAudio(const std::string& bgfile) {
    // The name is set even if startMusic then declines, so the next start in either slot uses it.
    setBgMusicName(bgfile);
    startMusic(playing().gameSlot);
}

void playPlazzBackgroudAudio() {
    startMusic(playing().lobbySlot);
}

void setBgMusicName(std::string name) {
    playing().musicName = std::move(name);
}

const std::string& bgMusicName() {
    return playing().musicName;
}

void stopPlazzBackgroudAudio() {
    audio().pause(playing().lobbySlot);
}

void resumePlazzBackgroudAudio() {
    audio().resume(playing().lobbySlot);
}

void stopBackgroudAudio() {
    audio().stop(std::exchange(playing().lobbySlot, noAudio));
    audio().stop(std::exchange(playing().gameSlot, noAudio));
}

} // namespace zandrel::ExternalFun
