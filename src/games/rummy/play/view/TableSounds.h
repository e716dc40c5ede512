/*
 * Names the sound effects of the rummy table and plays them by name.
 */
#pragma once

#include "presentation/Sounds.h"
#include "protocol/CMD_Game.h"

namespace zandrel::rummy::sounds {

inline constexpr const char* button = "BUTTON";
inline constexpr const char* cardSelect = "CardSelect";
inline constexpr const char* sendCard = "SEND_CARD";
inline constexpr const char* shuffle = "SHUFFLE_CARD";
inline constexpr const char* deckPlaced = "flip_2";
inline constexpr const char* firstOpenCard = "flip_4";
inline constexpr const char* wildTurned = "ChipsCollectFlip";
inline constexpr const char* dealtCard = "sendcard";
inline constexpr const char* group = "rummyGroup";
inline constexpr const char* meld = "rummyPositiveGroup";
inline constexpr const char* win = "GAME_WIN";

// Names carry no folder or extension, since both are added here: `group` becomes RES followed by
// sound_res/rummyGroup.mp3.
inline void play(const char* name) {
    ExternalFun::playSoundEffect(fmt::format("{}sound_res/{}.mp3", RES, name));
}

} // namespace zandrel::rummy::sounds
