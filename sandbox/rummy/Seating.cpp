/*
 * Keeps the chairs, money and status of one table, the player's and the computer players'. chairs_
 * lists the chairs by place with the player's first, and bots_ holds a record for each of the
 * others, so the two must agree. Announcements build their records through userAt, which reads the
 * account for the player and bots_ for the rest. charge and pay move money without telling
 * anybody; announceScore, called afterwards, sends the new balance.
 */
#include "sandbox/rummy/Seating.h"

#include "protocol/CMD_Game.h"
#include "protocol/RecordJson.h"
#include "sandbox/login/LobbyService.h"

namespace zandrel::sandbox::rummy {
namespace {

constexpr std::array botNames{"Arjun", "Kavya", "Rohan", "Meera", "Isha", "Dev", "Tara", "Kabir", "Neha"};
// One index into botNames gives a computer player its name, face and ids. There are thus nine ids
// in all, and two tables can hold the same one.
constexpr std::uint32_t firstBotId = 9'000'000;

/// How many chairs after the player each place lies, spread evenly round the table.
std::vector<int> offsetsFor(int bots) {
    // Row N - 1 is for N computer players. A row starts with 0, the player's own chair, which is
    // how the constructor tells the player from the others.
    const std::vector<std::vector<int>> offsets{{0, 3}, {0, 2, 4}, {0, 2, 3, 4}, {0, 1, 2, 4, 5}, {0, 1, 2, 3, 4, 5}};
    // Anything but 1 to 5 computer players throws std::out_of_range here.
    return offsets.at(static_cast<std::size_t>(bots - 1));
}

} // namespace

Seating::Seating(Sandbox& sandbox, Account& player, tagGameServer room, std::uint16_t tableId, int bots)
    : sandbox_(sandbox), player_(player), room_(std::move(room)), tableId_(tableId) {
    constexpr int chairCount = zandrel::rummy::GAME_PLAYER;
    const auto offsets = offsetsFor(bots);
    // Somebody has to sit in chair 0: the client takes an empty one to mean that there is no toss.
    const int turn = chairCount - sandbox.random().pick(offsets);
    // The player's chair goes into chairs_ first, as offset 0 leads the row. With six chairs, one
    // computer player and a pick of 3, turn is 3: the player gets chair 3 and the computer player
    // (3 + 3) % 6 = 0.
    for (const int offset : offsets) {
        const auto chair = static_cast<Chair>((offset + turn) % chairCount);
        if (offset != 0) {
            // bots_ grows with each computer player, so they take consecutive indexes, and five of
            // those cannot collide modulo nine. Table 2 starts at 10 % 9 = 1, Kavya, and goes on
            // with Rohan.
            const auto index = static_cast<std::uint16_t>((tableId * 5U + bots_.size()) % botNames.size());
            bots_[chair] = {.dwGameID = firstBotId + index,
                            .dwUserID = firstBotId + index,
                            .wFaceID = static_cast<std::uint16_t>(index + 1),
                            .szNickName = std::string("Bot ") + botNames.at(index)};
        }
        chairs_.push_back(chair);
    }
    // chairs_ has to be filled by now, because announceScore asks for the player's chair. No link
    // is set yet, so nothing is sent.
    refillBots();
}

// The computer players come back with the money they had when saved; there is no refill here.
Seating::Seating(Sandbox& sandbox, Account& player, tagGameServer room, const Json& saved)
    : sandbox_(sandbox), player_(player), room_(std::move(room)) {
    constexpr int chairCount = zandrel::rummy::GAME_PLAYER;
    const auto chairOf = [](const Json& json) {
        const auto chair = json.integer();
        if (!chair || *chair < 0 || *chair >= chairCount) {
            throw IllegalMove("a saved table has no chair " + json.dump());
        }
        return static_cast<Chair>(*chair);
    };
    const auto tableId = saved["tableId"].integer();
    if (!tableId || !std::in_range<std::uint16_t>(*tableId)) {
        throw IllegalMove("a saved table has no number");
    }
    tableId_ = static_cast<std::uint16_t>(*tableId);
    // The saved order is the order of places, so the first chair becomes the player's.
    for (const Json& chair : saved["chairs"].items()) {
        if (std::ranges::find(chairs_, chairOf(chair)) != chairs_.end()) {
            throw IllegalMove("a saved table has a chair twice");
        }
        chairs_.push_back(chairOf(chair));
    }
    if (chairs_.size() < 2) {
        throw IllegalMove("a saved table has fewer than two chairs");
    }
    for (const Json& bot : saved["bots"].items()) {
        const Chair chair = chairOf(bot["chair"]);
        if (chair == chairs_.front() || std::ranges::find(chairs_, chair) == chairs_.end()) {
            throw IllegalMove("a saved table has a computer player outside its chairs");
        }
        try {
            bots_[chair] = recordFromJson<tagMobileUserInfoHead>(bot["user"]);
        } catch (const std::invalid_argument& error) {
            throw IllegalMove(std::string("a saved table's computer player: ") + error.what());
        }
    }
    // This also catches a computer player saved twice for one chair, which bots_ merges into one:
    // chairs 0, 3 and 5 with both records at 3 give 1 + 1 against 3.
    if (bots_.size() + 1 != chairs_.size()) {
        throw IllegalMove("a saved table's chairs and computer players do not agree");
    }
    status_ = static_cast<std::uint8_t>(saved["status"].integer().value_or(yl::US_SIT));
}

// The chairs are written in place order, on which the constructor relies to find the player's.
Json Seating::toJson() const {
    auto chairs = Json::array();
    for (const Chair chair : chairs_) {
        chairs.push(chair);
    }
    auto bots = Json::array();
    for (const auto& [chair, bot] : bots_) {
        bots.push(Json::object({{"chair", chair}, {"user", recordToJson(bot)}}));
    }
    return Json::object(
        {{"tableId", tableId_}, {"chairs", std::move(chairs)}, {"bots", std::move(bots)}, {"status", status_}});
}

std::vector<std::uint32_t> Seating::botUserIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& [chair, bot] : bots_) {
        ids.push_back(bot.dwUserID);
    }
    return ids;
}

// A chair that is not at the table gives the number of chairs, not a negative value.
int Seating::placeOf(Chair chair) const {
    return static_cast<int>(std::ranges::find(chairs_, chair) - chairs_.begin());
}

// The player's record is made afresh from the account, so it shows the current balance. Table,
// chair and status are filled in on the copy, whatever the record in bots_ says of them. An
// unoccupied chair throws std::out_of_range.
tagMobileUserInfoHead Seating::userAt(Chair chair) const {
    auto user = chair != playerChair() ? bots_.at(chair)
                                       : tagMobileUserInfoHead{.dwGameID = player_.gameId,
                                                               .dwUserID = player_.userId,
                                                               .wFaceID = player_.faceId,
                                                               .cbGender = player_.gender,
                                                               .lScore = player_.score,
                                                               .lBoundScore = player_.boundScore,
                                                               .szNickName = player_.nickName};
    user.wTableID = tableId_;
    user.wChairID = chair;
    user.cbUserStatus = status_;
    return user;
}

void Seating::announcePlayer(bool seated) const {
    auto user = userAt(playerChair());
    if (!seated) {
        user.wTableID = yl::INVALID_TABLE;
        user.wChairID = yl::INVALID_CHAIR;
        user.cbUserStatus = yl::US_FREE;
    }
    send(MDM_GR_USER, SUB_GR_USER_ENTER, user);
}

void Seating::announceBots() const {
    for (const auto& [chair, bot] : bots_) {
        send(MDM_GR_USER, SUB_GR_USER_ENTER, userAt(chair));
    }
}

// A status up to US_FREE means having no seat, so it goes out with an invalid table and chair.
// status_ stays as it is; setStatus is what changes it.
void Seating::announceStatus(Chair chair, std::uint8_t status) const {
    const auto seat = status > yl::US_FREE ? tagUserStatus{tableId_, chair, status}
                                           : tagUserStatus{yl::INVALID_TABLE, yl::INVALID_CHAIR, status};
    send(MDM_GR_USER, SUB_GR_USER_STATUS, CMD_GR_UserStatus{userAt(chair).dwUserID, seat});
}

void Seating::announcePlayerStatus(std::uint8_t status) const {
    announceStatus(playerChair(), status);
}

void Seating::announceBotsLeft() const {
    for (const auto& [chair, bot] : bots_) {
        announceStatus(chair, yl::US_NULL);
    }
}

void Seating::setStatus(std::uint8_t status) {
    status_ = status;
    for (const Chair chair : chairs_) {
        announceStatus(chair, status);
    }
}

// A balance of 320 charged 500 loses 320, and 320 is returned. pay takes the negative amount,
// hence the two changes of sign.
std::int64_t Seating::charge(Chair chair, std::int64_t amount) {
    const auto taken = std::min(amount, userAt(chair).lScore);
    return -pay(chair, -taken);
}

// A player's amount of 0 posts nothing to the ledger. Amounts are in hundredths, so 12345 reads as
// 123.45 in the message.
std::int64_t Seating::pay(Chair chair, std::int64_t amount) {
    if (chair != playerChair()) {
        bots_.at(chair).lScore += amount;
    } else if (amount != 0 && !sandbox_.ledger().post(player_, amount, "rummy")) {
        // What is charged is at most the balance, so only a win can be refused, by a balance that cannot hold it.
        sandbox_.console.emit(
            fmt::format("{}'s balance cannot hold the ₹{}.{:02} that the hand brings; they are not paid",
                        player_.nickName, amount / 100, amount % 100));
        return 0;
    }
    return amount;
}

void Seating::announceScore(Chair chair) const {
    if (chair == playerChair() && !link()) {
        // A hand that the player has left settles all the same, and the lobby then shows what it left.
        pushBalance(sandbox_, player_, REFRESH_TYPE_SETTLED);
        return;
    }
    const auto user = userAt(chair);
    send(MDM_GR_USER, SUB_GR_USER_SCORE, CMD_GR_MobileUserScore{user.dwUserID, {user.lScore, user.lBoundScore}});
}

void Seating::refillBots() {
    for (auto& [chair, bot] : bots_) {
        // Below 100 cell scores the money is replaced, not added to. With a cell score of 10, a
        // computer player holding 990 gets between 3000 and 15000.
        if (bot.lScore < 100 * room_.lCellScore) {
            bot.lScore = sandbox_.random().between64(300, 1500) * room_.lCellScore;
            announceScore(chair);
        }
    }
}

} // namespace zandrel::sandbox::rummy
