#pragma once

#include "protocol/CMD_Video.h"
#include "ui/popups/PopupModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

/// One player of a round of a gold private room, as the web's battle list gives it.
struct GoldBattleUser {
    std::string GameID;
    std::string NickName;
    std::int64_t Score = 0;
    std::string VideoNumber;
};
struct GoldBattleRound {
    int GamesNum = 0;
    std::vector<GoldBattleUser> BattleUser;
};
/// A battle of a gold private room, as the web's battle list gives it.
struct GoldBattleEntry {
    std::string gameName;
    std::uint32_t roomID = 0;
    std::string owenerNickName;
    std::string owenerID;
    std::string playTime;
    std::int64_t cellScore = 0;
    std::int64_t markScore = 0;
    std::string szPersonalGUID;
    int KindID = 0;
    std::uint32_t owenerUserID = 0;
    std::vector<GoldBattleRound> DetailsList;
};

/// What the record detail shows, by where it was opened from.
struct VideoMarkDetailParam {
    enum From { FROM_MARKLIST = 108, FROM_PRIVATE = 109, FROM_BACKCODE = 110, FROM_GOLDLIST = 111 };

    int nFrom = FROM_MARKLIST;
    /// FROM_MARKLIST: the lines of one record, one a player.
    std::vector<CMD_MB_S_QueryVideoInfoResult> list;
    /// FROM_GOLDLIST
    GoldBattleEntry gold;
    /// FROM_PRIVATE
    std::uint32_t dwPersonalRoomID = 0;
    /// FROM_BACKCODE
    std::uint32_t nBackCode = 0;
};

namespace popups {

/// Brought by features/replay.
inline constexpr PopupModule<VideoMarkDetailParam> VideoMarkDetailLayer{"VideoMarkDetailLayer"};

} // namespace popups
} // namespace zandrel
