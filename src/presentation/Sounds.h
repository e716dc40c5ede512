#pragma once

#include <optional>
#include <string>

/// Sound effects play only while `bSoundAble` is on, and music only while `bVoiceAble` is. Music plays in the lobby's
/// slot or the game's, never in both.
namespace zandrel::ExternalFun {

inline constexpr const char* lobbyMusic = "sound/hall_bgm.mp3";

/// Gives the id under which the file last played.
std::optional<int> playSoundEffect(const std::string& path);
void stopSoundEffect(const std::string& path);
void pauseSoundEffect(const std::string& path);
void resumeSoundEffect(const std::string& path);
void stopSoundEffectWithId(int id);
void playClickEffect();
void preloadSound(const std::string& filename);
void unloadSound(const std::string& filename);

/// Starts a game's music, unless one plays already, and makes it the music name. The empty text plays nothing.
void playBackgroudAudio(const std::string& bgfile = lobbyMusic);
/// Starts the music name in the lobby's slot, unless that plays already.
void playPlazzBackgroudAudio();
void setBgMusicName(std::string name);
const std::string& bgMusicName();
/// Only pauses.
void stopPlazzBackgroudAudio();
void resumePlazzBackgroudAudio();
/// Stops the music and empties both slots.
void stopBackgroudAudio();

} // namespace zandrel::ExternalFun
