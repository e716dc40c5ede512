/*
 * Turns the web API's battle list reply into BattleRecord values and derives from them the texts
 * and score columns that the club screens show. parseBattleRecords builds the records and, through
 * roundOf, their rounds and players; battleColumns then sums the rounds per player, and
 * winnerColumn picks from those sums. The functions keep no state between calls.
 */
#include "features/club/ClubBattles.h"

#include "account/JsonFields.h"
#include "foundation/Money.h"
#include "foundation/MoneyMath.h"

namespace zandrel::club {
namespace {

using json_fields::longOf;
using json_fields::textOf;

// Clamps before narrowing, since a plain cast would wrap: -5 becomes 0 and 5000000000 becomes
// 4294967295.
std::uint32_t idOf(const Json& value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(longOf(value), 0, UINT32_MAX));
}

BattleRound roundOf(const Json& element) {
    BattleRound round{.GamesNum = static_cast<int>(longOf(element["GamesNum"]))};
    const Json& users = element["BattleUser"];
    // A round whose BattleUser is no array keeps its number and gets no players;
    // ClubDetailInfoLayer::replay does nothing for such a round.
    if (users.isArray()) {
        for (const Json& user : users.items()) {
            round.BattleUser.push_back({.GameID = idOf(user["GameID"]),
                                        .NickName = textOf(user["NickName"]),
                                        .Score = longOf(user["Score"]),
                                        .VideoNumber = textOf(user["VideoNumber"])});
        }
    }
    return round;
}

} // namespace

std::optional<std::vector<BattleRecord>> parseBattleRecords(const std::optional<Json>& reply) {
    if (!reply || !reply->isObject()) {
        return std::nullopt;
    }
    std::vector<BattleRecord> records;
    const Json& list = (*reply)["data"]["bList"];
    if (!list.isArray()) {
        return records;
    }
    for (const Json& element : list.items()) {
        BattleRecord record{.gameName = textOf(element["KindName"]),
                            .roomID = idOf(element["RoomID"]),
                            .owenerNickName = textOf(element["NickName"]),
                            .owenerID = idOf(element["GameID"]),
                            .playTime = textOf(element["StartTime"]),
                            .cellScore = longOf(element["BaseScore"]),
                            .PlayMode = static_cast<int>(longOf(element["PlayMode"])),
                            .szPersonalGUID = textOf(element["GUID"]),
                            .KindID = static_cast<int>(longOf(element["KindID"])),
                            .owenerUserID = idOf(element["RoomHostID"])};
        // Within a battle GamesNum holds the array of rounds, while within a round the same key
        // holds that round's number, which roundOf reads.
        if (const Json& rounds = element["GamesNum"]; rounds.isArray()) {
            for (const Json& round : rounds.items()) {
                record.DetailsList.push_back(roundOf(round));
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string getTimeDes(std::string_view playTime) {
    // The fields stand at fixed places: "2019-03-07 09:05:41".
    const auto part = [&](std::size_t from) {
        // The check keeps substr from throwing when the text ends before the field. The sample
        // time gives 03, 07, 09 and 05, joined as "03.07 09:05"; "2019-03" gives "03. :", since
        // the separators are added regardless.
        return from < playTime.size() ? std::string(playTime.substr(from, 2)) : std::string();
    };
    return part(5) + "." + part(8) + " " + part(11) + ":" + part(14);
}

std::string battleModeText(int playMode) {
    return playMode == 0 ? "积分约战" : "金币约战";
}

std::vector<BattleColumn> battleColumns(const BattleRecord& record) {
    std::vector<BattleColumn> columns;
    if (record.DetailsList.empty()) {
        return columns;
    }
    // The first round alone fixes the columns and their order. A player who appears only in a
    // later round finds no column below and is left out of the totals.
    for (const BattlePlayer& user : record.DetailsList.front().BattleUser) {
        columns.push_back({.GameID = user.GameID, .NickName = user.NickName});
    }
    for (const BattleRound& round : record.DetailsList) {
        for (const BattlePlayer& user : round.BattleUser) {
            const auto column = std::ranges::find(columns, user.GameID, &BattleColumn::GameID);
            if (column != columns.end()) {
                // Scores come from the server and may be anything: the total stops at the ends of the range.
                column->total = addMoney(column->total, user.Score);
            }
        }
    }
    return columns;
}

std::optional<std::size_t> winnerColumn(const std::vector<BattleColumn>& columns) {
    std::optional<std::size_t> winner;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        // The strict comparison keeps the earlier column on a tie: totals of -30, 80 and 80 give
        // index 1, while 0, -10 and -20 give no winner.
        if (columns[index].total > 0 && (!winner || columns[index].total > columns[*winner].total)) {
            winner = index;
        }
    }
    return winner;
}

std::string signedScore(Money score) {
    return (score > 0 ? "+" : "") + ExternalFun::formatScoreText(score);
}

} // namespace zandrel::club
