#pragma once

#include "engine/io/Json.h"
#include "foundation/MoneyType.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel::club {

/// A player of one round of a club battle.
struct BattlePlayer {
    std::uint32_t GameID = 0;
    std::string NickName;
    Money Score = 0;
    std::string VideoNumber;
};

struct BattleRound {
    int GamesNum = 0;
    std::vector<BattlePlayer> BattleUser;
};

/// One battle of a club's private tables, as the web API lists it.
struct BattleRecord {
    std::string gameName;
    std::uint32_t roomID = 0;
    std::string owenerNickName;
    std::uint32_t owenerID = 0; ///< The owner's game id.
    std::string playTime;       ///< "2019-03-07 09:05:41"
    std::int64_t cellScore = 0; ///< The battle's base score, a plain number of points rather than money.
    int PlayMode = 0;           ///< 0 a score battle, 1 a gold battle.
    std::string szPersonalGUID;
    int KindID = 0;
    std::uint32_t owenerUserID = 0;
    std::vector<BattleRound> DetailsList;
};

/// The records of a battle list reply, in its order; nothing when it is no object, none when it holds no list.
std::optional<std::vector<BattleRecord>> parseBattleRecords(const std::optional<Json>& reply);
/// Month, day, hour and minute of a start time, as they stand: "03.07 09:05". Too short a time gives what there is.
std::string getTimeDes(std::string_view playTime);
/// "积分约战" for a score battle, "金币约战" for any other.
std::string battleModeText(int playMode);

/// A score battle's columns: the players of the first round with their totals over every round.
struct BattleColumn {
    std::uint32_t GameID = 0;
    std::string NickName;
    Money total = 0;
};
std::vector<BattleColumn> battleColumns(const BattleRecord& record);
/// The first column with the highest total above 0; none when no total is above 0.
std::optional<std::size_t> winnerColumn(const std::vector<BattleColumn>& columns);
/// A money text, with "+" above 0.
std::string signedScore(Money score);

} // namespace zandrel::club
