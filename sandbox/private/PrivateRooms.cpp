/*
 * Keeps a list of private rooms, each a series of rummy hands at one table, and serves the packets
 * that create, find, enter and dismiss them. The records in rooms_ are what gets saved; the
 * Series, the open vote and the start timer of a room hang on its number in separate maps. A
 * create charges a fee and may seat the owner, and seat() gives the table the room's Series, which
 * counts the hands. Closing a room goes through end(), and sendStandings() follows where a table
 * must still hear the result.
 */
#include "sandbox/private/PrivateRooms.h"

#include "engine/io/Digest.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/RecordJson.h"
#include "protocol/RoomServiceRecords.h"
#include "sandbox/core/Commands.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"
#include "sandbox/rummy/RummyServer.h"

namespace zandrel::sandbox {
namespace {

constexpr std::uint16_t rummyKind = 57;
// Bounds the table list sent at logon and also the rooms held at one time: freeTable() tries ids 0
// to 7 and finds nothing for a ninth.
constexpr std::uint16_t tablesInRoom = 8;
constexpr const char* diamondKey = "diamond";
constexpr std::string_view savedKey = "privateRooms";
constexpr const char* noPrivateServer = "Private rooms are closed for this game.";
constexpr const char* tooFewDiamonds = "Not enough diamonds to create a room.";
constexpr const char* noFreeTable = "Every table of the private rooms is taken. Please try again later.";
// As a public table holds its players to its entry amount, a room holds its own to what one of its hands can cost.
constexpr const char* cannotCoverCreate = "Your balance cannot cover what a hand at this point value can cost.";
constexpr const char* cannotCoverSeat = "Your balance cannot cover what a hand in this room can cost.";
constexpr const char* notOffered = "That point value is not offered for a room.";
/// A player who still has a seat at an open room plays there: a new room would take them from its hand.
constexpr const char* seatHeld =
    "You still have a seat in an open private room. Enter it again by its number, or wait until it ends.";
/// The club's own word for a stock too small.
constexpr const char* clubTooFewDiamonds = "亲友圈钻石不足";
// The largest six-digit number. Once the sequence has passed it, create() makes no more rooms.
constexpr std::uint32_t lastNumber = 999999;
/// The point values that a room is offered with, in hundredths, which are those of the client's create dialog.
constexpr std::array<std::int32_t, Define_Private::CELL_SCORE_NUM> offeredCellScores{1, 10, 100, 1000, 10000};
/// The hand's result stays on the screen this long before the standings.
constexpr double beforeStandings = 6;
/// Between the answers of computer players to a vote.
constexpr double botAnswerSeconds = 1;
/// The part of the final standings that belongs to the game, which rummy leaves empty.
constexpr std::size_t specialInfoSize = 1000;

void refuseSeat(Link& link, std::string reason) {
    link.send(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, CMD_GR_RequestFailure{1, std::move(reason)});
}

} // namespace

/// One room's series: it counts the hands, keeps the totals and ends the room after its last hand.
class PrivateRooms::Series final : public rummy::SeriesHost {
public:
    // Keeps the room's number, not a pointer, so each call looks the room up and copes with one
    // that is gone.
    Series(PrivateRooms& rooms, std::uint32_t number) : rooms_(rooms), number_(number) {}

    // An open vote holds back the next hand, and so do an ended room and a series with all its
    // rounds played. For this reason closeVote() removes the vote before it resumes the table.
    bool handMayStart(const rummy::Table& /*table*/) override {
        const PrivateRoom* room = rooms_.find(number_);
        return room && room->state != Define_Private::END_STATE && room->played < room->rounds &&
               !rooms_.votes_.contains(number_);
    }

    // Returns whether the series goes on. The count and the totals are brought up to date before
    // the listeners and the tip, so both show the hand just played. With 5 rounds, the fifth call
    // raises played to 5, ends the room, times the standings and returns false.
    bool handFinished(rummy::Table& table, const rummy::PerChair<std::int64_t>& results) override {
        PrivateRoom* room = rooms_.find(number_);
        if (!room) {
            return false;
        }
        ++room->played;
        room->state = Define_Private::PLAYING_STATE;
        // A user without a total is playing a first hand in this room. They are noted before
        // addTo() creates that total, and announced only after every chair is booked, so a
        // listener sees the totals complete.
        std::vector<std::uint32_t> newcomers;
        for (const rummy::Chair chair : table.seating().chairs()) {
            const std::uint32_t userId = table.seating().userAt(chair).dwUserID;
            if (std::ranges::find(room->totals, userId, &SeriesTotal::userId) == room->totals.end()) {
                newcomers.push_back(userId);
            }
            room->addTo(userId, results.at(chair));
        }
        for (const std::uint32_t userId : newcomers) {
            rooms_.onFirstHand.emit(*room, userId);
        }
        // The player may be away without a link; the hand counts all the same.
        if (Link* link = table.seating().link()) {
            rooms_.sendTip(*link, *room);
        }
        if (room->played < room->rounds) {
            return true;
        }
        // The room ends with its last hand, in the same save; only its standings wait for the hand's result to be
        // seen.
        rooms_.end(*room);
        // While this timer is pending, freeTable() keeps the table taken and roomPlayedBy() can
        // still return the ended room to a caller that asks for it.
        standings_ = rooms_.sandbox_.timers().after(beforeStandings, [this] {
            if (PrivateRoom* ended = rooms_.find(number_)) {
                rooms_.sendStandings(*ended);
            }
        });
        return false;
    }

    /// The series has ended with its last hand, whose result is still on the screen.
    [[nodiscard]] bool standingsDue() const { return standings_.isActive(); }

private:
    PrivateRooms& rooms_;
    std::uint32_t number_;
    Subscription standings_;
};

/// A vote on dismissing a room: who asked, and each chair's answer.
struct PrivateRooms::Vote {
    // Has no entry in answers, since whoever asks is taken to agree.
    rummy::Chair requester = 0;
    std::map<rummy::Chair, std::uint8_t> answers; ///< A `tabDismissDeal` a chair.
    // In the time of the timers, not of the sandbox clock. logOn() compares it with timers().now()
    // to tell a returning player how long is left.
    double endsAt = 0;
    // Holds one pending step at a time: each answer puts the next one in its place.
    Subscription botAnswers;
    Subscription timeOut;
};

// A user who has played no hand gets 0, the same as one whose results cancel out, so the value
// cannot tell whether somebody has played.
std::int64_t PrivateRoom::totalOf(std::uint32_t userId) const {
    const auto found = std::ranges::find(totals, userId, &SeriesTotal::userId);
    return found == totals.end() ? 0 : found->score;
}

// Looks at the fees still on record. giveBackFees() empties that list, and from then on nobody
// counts as having paid.
bool PrivateRoom::hasPaid(std::uint32_t userId) const {
    return std::ranges::find(fees, userId, &DiamondsPaid::userId) != fees.end();
}

// The first result creates the entry, even a result of 0, because handFinished() takes a missing
// entry as the sign of a first hand.
void PrivateRoom::addTo(std::uint32_t userId, std::int64_t score) {
    const auto found = std::ranges::find(totals, userId, &SeriesTotal::userId);
    if (found == totals.end()) {
        totals.push_back({userId, score});
    } else {
        found->score += score;
    }
}

// An account with no stock on record counts as holding startingDiamonds. The number is written
// only when something is taken or added.
std::int64_t PrivateRooms::diamondsOf(const Account& account) {
    return account.state[diamondKey].integer().value_or(startingDiamonds);
}

// Takes all or nothing: with 10 held, taking 10 leaves 0 and succeeds, while taking 11 changes
// nothing and returns false. The count must not be negative, as that would add diamonds.
bool PrivateRooms::takeDiamonds(Account& account, std::int64_t count) {
    const std::int64_t left = diamondsOf(account) - count;
    if (left < 0) {
        return false;
    }
    account.state.set(diamondKey, left);
    return true;
}

// Rounds down to whole diamonds, so a deposit one hundredth short of hundredthsPerDiamond buys
// none, and a negative deposit counts as 0. A sum too large for 64 bits stays at the largest value
// instead of overflowing.
void PrivateRooms::addDiamondsFor(Account& account, std::int64_t depositHundredths) {
    const std::int64_t bought = std::max<std::int64_t>(depositHundredths, 0) / hundredthsPerDiamond;
    std::int64_t total = 0;
    if (__builtin_add_overflow(diamondsOf(account), bought, &total)) {
        total = std::numeric_limits<std::int64_t>::max();
    }
    account.state.set(diamondKey, total);
}

// Stands here because Series and Vote are defined only in this file, and destroying the pointers
// that own them needs the full types.
PrivateRooms::~PrivateRooms() = default;

PrivateRooms::PrivateRooms(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.readState(savedKey, [this](const Json& saved) {
        // A save that kept the totals by chair, whose chairs it does not name, keeps its rooms without them.
        Json kept = saved["rooms"];
        if (kept.isArray()) {
            for (Json& room : kept.editItems()) {
                if (room.isObject()) {
                    room.erase("totals");
                }
            }
        }
        auto rooms = recordFromJson<std::vector<PrivateRoom>>(kept);
        rooms_.assign(rooms.begin(), rooms.end());
        // Takes the larger of the two numbers, so reading a save can move the sequence forward but
        // not back.
        nextNumber_ = std::max(nextNumber_, recordFromJson<std::uint32_t>(saved["nextNumber"]));
    });
    PacketServer& login = sandbox.login();
    static constexpr auto main = MDM_MB_PERSONAL_SERVICE;

    login.on<CMD_MB_GetPersonalParameter>(main, SUB_MB_GET_PERSONAL_PARAMETER,
                                          [this](Link& link, const auto&) { sendParameters(link); });
    serve<CMD_MB_QueryGameServer>(
        sandbox, main, SUB_MB_QUERY_GAME_SERVER,
        [this](Link& link, Account& account, const CMD_MB_QueryGameServer& query) {
            // Remembered for the create, which arrives later on a room's server and not on this
            // one. A creator with no entry counts as one who plays.
            creatorJoins_[account.userId] = query.cbIsJoinGame != 0;
            const auto server = privateServer();
            // A first check that charges nothing; payForRoom() takes the fee when the room is
            // created.
            if (!server || diamondsOf(account) < createFee) {
                link.send(main, SUB_MB_QUERY_GAME_SERVER_RESULT,
                          CMD_MB_QueryGameServerResult{.szErrDescrybe = server ? tooFewDiamonds : noPrivateServer});
                return;
            }
            link.send(main, SUB_MB_QUERY_GAME_SERVER_RESULT, CMD_MB_QueryGameServerResult{server->wServerID, true, {}});
        },
        // The club's room asks for a server on the login link that it reopened after a table, and proves that link
        // with nothing. The answer only names the server; the create itself takes the credential there.
        Unproven::Served);
    login.on<CMD_MB_SerchServerTable>(main, SUB_MB_SEARCH_SERVER_TABLE, [this](Link& link, const auto& search) {
        const PrivateRoom* room = find(search.dwPersonalRoomID);
        // An ended room is answered like an unknown one, with an empty result, so nobody is sent
        // to its table.
        if (!room || room->state == Define_Private::END_STATE) {
            link.send(main, SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{});
            return;
        }
        link.send(main, SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{room->serverId, room->tableId, rummyKind});
    });
    login.on<CMD_MB_SearchServerTable>(
        main, SUB_MB_DISSUME_SEARCH_SERVER_TABLE, [this](Link& link, const auto& search) {
            // Unlike the search above, this one also finds a room that has ended, as long as its
            // record is kept.
            const PrivateRoom* room = find(search.dwPersonalRoomID);
            link.send(main, SUB_MB_DISSUME_SEARCH_RESULT,
                      room ? CMD_MB_DissumeSearchResult{room->serverId, room->tableId} : CMD_MB_DissumeSearchResult{});
        });
    login.on<CMD_MB_SearchServerTable>(main, SUB_MB_QUERY_ROOM_PASSWORD, [this](Link& link, const auto& search) {
        // Only the owner learns the password to share it, on a link proven theirs.
        whenProven(link, [this, &link, roomId = search.dwPersonalRoomID] {
            // Looked up when the callback runs, from a copied number, so that no pointer to a room
            // is carried from the request into the callback.
            const PrivateRoom* room = find(roomId);
            // An unknown room, a link without a user and somebody else's room all give 0, which is
            // also the answer for a room without a password.
            const bool owns = room && link.userId != 0 && room->ownerId == link.userId;
            link.send(main, SUB_MB_QUERY_ROOM_PASSWORD_RESULT, CMD_MB_QueryRoomPwdResult{owns ? room->password : 0});
        });
    });
    serve<CMD_MB_QeuryPersonalRoomList>(
        sandbox, main, SUB_MB_QUERY_PERSONAL_ROOM_LIST,
        [this](Link& link, Account& account, const CMD_MB_QeuryPersonalRoomList&) { sendCreatedRooms(link, account); });
    login.on<CMD_MB_S_C_QueryGameServer>(main, SUB_MB_QUERY_GOLD_ROOM_LIST, [](Link& link, const auto&) {
        // Every private room here is played for score: the list is empty.
        link.send(main, SUB_MB_QUERY_GOLD_ROOM_LIST_RESULT);
        link.send(main, SUB_MB_QUERY_GOLD_ROOM_LIST_FINISH);
    });
    sandbox.get<RummyServer>().eachRoom([this](PacketServer& server, const tagGameServer& room) {
        if (room.wServerType == yl::GAME_GENRE_PERSONAL) {
            serveTables(server, room);
        }
    });
    addCommands();
}

// Goes by the seats in the records, so it finds a room even when the player sits at no table at
// the moment. With seats in several open rooms, the first in the list is returned.
PrivateRoom* PrivateRooms::roomOf(std::uint32_t userId) {
    const auto room = std::ranges::find_if(rooms_, [userId](const PrivateRoom& each) {
        return each.state != Define_Private::END_STATE && std::ranges::find(each.seated, userId) != each.seated.end();
    });
    return room == rooms_.end() ? nullptr : &*room;
}

// The room being played in comes first. Otherwise a seat binds only if a hand has been played or
// the player owns the room: a guest waiting in a room that has not begun can still create one.
PrivateRoom* PrivateRooms::roomHolding(std::uint32_t userId) {
    if (PrivateRoom* played = roomPlayedBy(userId)) {
        return played;
    }
    const auto room = std::ranges::find_if(rooms_, [userId](const PrivateRoom& each) {
        const bool seated = std::ranges::find(each.seated, userId) != each.seated.end();
        return each.state != Define_Private::END_STATE && seated && (each.played > 0 || each.ownerId == userId);
    });
    return room == rooms_.end() ? nullptr : &*room;
}

// Goes from the player's table to its series, and from there to the room by comparing pointers, so
// a table without a series of this module gives null. An ended room is returned only with
// orStandingsDue, and only while its standings are still to come.
PrivateRoom* PrivateRooms::roomPlayedBy(std::uint32_t userId, bool orStandingsDue) {
    const rummy::Table* table = sandbox_.get<RummyServer>().tableOf(userId);
    if (!table || !table->series()) {
        return nullptr;
    }
    for (const auto& [number, series] : series_) {
        if (series.get() == table->series()) {
            PrivateRoom* room = find(number);
            const bool open = room && room->state != Define_Private::END_STATE;
            return open || (room && orStandingsDue && series->standingsDue()) ? room : nullptr;
        }
    }
    return nullptr;
}

// Finds the table through the users seated in the room, as the record holds only a table id. Null
// means that the room has no series yet or that none of its users sits at its table, so callers
// must expect it even for an open room.
rummy::Table* PrivateRooms::tableOf(const PrivateRoom& room) const {
    const auto series = series_.find(room.number);
    if (series == series_.end()) {
        return nullptr;
    }
    // A player seated in several rooms sits at the table of one of them: only a table of this room's series is its.
    auto& server = sandbox_.get<RummyServer>();
    for (const std::uint32_t userId : room.seated) {
        if (rummy::Table* table = server.tableOf(userId); table && table->series() == series->second.get()) {
            return table;
        }
    }
    return nullptr;
}

// The lowest free id wins: with tables 0 and 2 held, the next room gets 1. With all eight held the
// result is empty, and create() then makes no room.
std::optional<std::uint16_t> PrivateRooms::freeTable(std::uint16_t serverId) const {
    // A room that has ended with its last hand keeps its table until its standings are sent: a player who comes back
    // meanwhile is seated there to see them.
    const auto holdsTable = [this](const PrivateRoom& room) {
        const auto series = series_.find(room.number);
        return room.state != Define_Private::END_STATE || (series != series_.end() && series->second->standingsDue());
    };
    for (std::uint16_t tableId = 0; tableId < tablesInRoom; ++tableId) {
        if (std::ranges::none_of(rooms_, [&](const PrivateRoom& room) {
                return room.serverId == serverId && room.tableId == tableId && holdsTable(room);
            })) {
            return tableId;
        }
    }
    return std::nullopt;
}

// Makes the Series on first use and returns the same one from then on. tableOf() and
// roomPlayedBy() recognise a table by this very pointer, so a second object for the same room
// would cut the room off from its table.
PrivateRooms::Series& PrivateRooms::seriesOf(PrivateRoom& room) {
    auto& series = series_[room.number];
    if (!series) {
        series = std::make_unique<Series>(*this, room.number);
    }
    return *series;
}

// Answers a logon in one of two ways. A player whose room has a table on this server is put back
// there, with the room's tip and any open vote; everyone else is announced as free, at no table.
// Success and configuration come first and are the same for both.
void PrivateRooms::logOn(Link& link, const Account& account, const tagGameServer& room) {
    // A series whose last hand has ended still shows its standings to a player who comes back before they are sent.
    PrivateRoom* held = roomPlayedBy(account.userId, true);
    rummy::Table* table = held ? tableOf(*held) : nullptr;
    link.send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, CMD_GR_LogonSuccess{});
    link.send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
              CMD_GR_ConfigServer{tablesInRoom, rummy::GAME_PLAYER, room.wServerType, room.dwServerRule});
    link.send(MDM_GR_CONFIG, SUB_GR_CONFIG_FINISH);
    // A room held on another server does not count here: the player is then announced as free,
    // like a newcomer.
    if (table && held->serverId == room.wServerID) {
        // Back at the table that the player left for a while.
        table->attach(link);
        table->seating().announcePlayer(true);
        table->seating().announceBots();
        std::vector tables(tablesInRoom, tabTableStatus{});
        // Only this table gets its real status, 1 while a hand is in play. The other seven are
        // sent as blank entries.
        tables.at(table->seating().tableId()).cbPlayStatus = table->hand() ? 1 : 0;
        link.send(MDM_GR_STATUS, SUB_GR_TABLE_INFO, CMD_GR_TableInfo{tablesInRoom, tables});
        link.send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
        sendTip(link, *held);
        // A vote goes on while the player is away, so it is sent again with the answers given so
        // far. The requester has no entry among them and travels in cbRequestUser.
        if (const auto vote = votes_.find(held->number); vote != votes_.end()) {
            CMD_GR_DealCancelInfo info{.cbIsDeal = 1,
                                       .cbRequestUser = static_cast<std::uint8_t>(vote->second->requester)};
            for (const auto& [chair, answer] : vote->second->answers) {
                info.cbUserDealInfo.at(chair) = answer;
            }
            // Held at 0 if the end has just passed, and cut to whole seconds: 12.7 left is sent as
            // 12.
            info.dwRemainTime =
                static_cast<std::uint32_t>(std::max(0.0, vote->second->endsAt - sandbox_.timers().now()));
            link.send(MDM_GR_PERSONAL_TABLE, SUB_GR_DEAL_CANCEL_INFO, info);
        }
        return;
    }
    link.send(MDM_GR_USER, SUB_GR_USER_ENTER,
              tagMobileUserInfoHead{.dwGameID = account.gameId,
                                    .dwUserID = account.userId,
                                    .wFaceID = account.faceId,
                                    .cbGender = account.gender,
                                    .wTableID = yl::INVALID_TABLE,
                                    .wChairID = yl::INVALID_CHAIR,
                                    .cbUserStatus = yl::US_FREE,
                                    .lScore = account.score,
                                    .lBoundScore = account.boundScore,
                                    .szNickName = account.nickName});
    link.send(MDM_GR_STATUS, SUB_GR_TABLE_INFO,
              CMD_GR_TableInfo{tablesInRoom, std::vector(tablesInRoom, tabTableStatus{})});
    link.send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
}

void PrivateRooms::sendTip(Link& link, const PrivateRoom& room) {
    link.send(MDM_GR_PERSONAL_TABLE, SUB_GR_PERSONAL_TABLE_TIP,
              CMD_GR_PersonalTableTip{.dwTableOwnerUserID = room.ownerId,
                                      .dwDrawCountLimit = room.rounds,
                                      .dwPlayCount = room.played,
                                      .lCellScore = room.cellScore,
                                      .dwPersonalRoomID = room.number,
                                      .cbIsJoinGame = static_cast<std::uint8_t>(room.creatorPlays ? 1 : 0),
                                      .bRoomPwd = static_cast<std::uint8_t>(room.password != 0),
                                      .cbPayMode = room.payMode});
}

// Puts a player at the room's table, both after a create and on a sit-down. The balance is tested
// before takeSeat(), because that call fills a place and tells the listeners, and nothing here
// undoes it.
void PrivateRooms::seat(Link& link, Account& account, PrivateRoom& room) {
    auto record = sandbox_.get<Catalog>().room(room.serverId);
    if (!record) {
        return refuseSeat(link, noPrivateServer);
    }
    // The server record handed to the table carries this room's point value and the entry amount
    // that follows from it, so the table plays on the room's terms.
    record->lCellScore = room.cellScore;
    // The table deals no hand to a player whom one could cost more than the balance.
    record->lEnterScore = rummy::mostAHandCosts(room.cellScore);
    if (account.score < record->lEnterScore) {
        return refuseSeat(link, cannotCoverSeat);
    }
    if (!takeSeat(room, account.userId)) {
        return refuseSeat(link, "The table is full.");
    }
    // The number passed is the places besides this player's, at least 1: a room for 6 gives 5. The
    // Series goes along so that the table's hands count for this room.
    sandbox_.get<RummyServer>().seatPrivate(link, account, *record, room.tableId, std::max(room.players - 1, 1),
                                            &seriesOf(room));
    sendTip(link, room);
}

void PrivateRooms::serveTables(PacketServer& server, const tagGameServer& served) {
    static constexpr auto main = MDM_GR_PERSONAL_TABLE;
    const std::uint16_t serverId = served.wServerID;
    // Table ids repeat from server to server, so the server id is part of the search. Ended rooms
    // are skipped, because their table may already belong to a newer room.
    const auto roomAt = [this, serverId](std::uint32_t tableId) -> PrivateRoom* {
        const auto room = std::ranges::find_if(rooms_, [&](const PrivateRoom& each) {
            return each.serverId == serverId && each.tableId == tableId && each.state != Define_Private::END_STATE;
        });
        return room == rooms_.end() ? nullptr : &*room;
    };
    // Up to the call of create() no room is recorded, so a refusal simply answers and returns.
    // After it the room exists, and a fee that cannot be paid has to take it out again.
    server.on<rummy::CMD_GR_CreateTable>(main, SUB_GR_CREATE_TABLE, [this](Link& link, const auto& request) {
        Account* owner = sandbox_.accounts().find(link.userId);
        // A creator who asked for a room to play in is seated; one who created it for others finds it by its number.
        const auto joins = owner ? creatorJoins_.find(owner->userId) : creatorJoins_.end();
        const bool creatorPlays = joins == creatorJoins_.end() || joins->second;
        if (std::ranges::find(offeredCellScores, request.lCellScore) == offeredCellScores.end()) {
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, notOffered});
            return;
        }
        if (owner && creatorPlays && owner->score < rummy::mostAHandCosts(request.lCellScore)) {
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, cannotCoverCreate});
            return;
        }
        if (!owner) {
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, tooFewDiamonds});
            return;
        }
        // A player whom the logon seated at an ended room's table only to see its standings makes a room instead:
        // they stand up first, as the client must hear before it is seated anew.
        if (PrivateRoom* ended = roomPlayedBy(owner->userId, true);
            ended && ended->state == Define_Private::END_STATE) {
            link.send(MDM_GR_USER, SUB_GR_USER_STATUS,
                      CMD_GR_UserStatus{owner->userId, {yl::INVALID_TABLE, yl::INVALID_CHAIR, yl::US_FREE}});
        }
        // A player whom an open room's series holds, kept for their return, is not taken from it.
        if (roomHolding(owner->userId)) {
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, seatHeld});
            return;
        }
        // Moved into range instead of refused: 0 or 1 becomes 2, and 9 becomes 6.
        const auto players = static_cast<std::uint8_t>(std::clamp<int>(request.wJoinGamePeopleCount, 2, 6));
        PrivateRoom* room = create(owner->userId, nextRounds_.value_or(request.dwDrawCountLimit), request.lCellScore,
                                   players, request.cbPayMode, request.cbPasswdMode == Define_Private::SET_PASSWD);
        // A number of rounds set by command counts for one create, and is used up even if that
        // create makes no room.
        nextRounds_.reset();
        if (!room) {
            link.send(main, SUB_GR_CREATE_FAILURE,
                      CMD_GR_CreateFailure{1, privateServer() ? noFreeTable : noPrivateServer});
            return;
        }
        // Both fields must be set before payForRoom(), which reads them to decide who pays.
        room->groupId = request.dwGroupID;
        room->creatorPlays = creatorPlays;
        if (const auto refusal = payForRoom(*room, *owner)) {
            // Nothing of a room that its fee cannot pay for stays, its number neither.
            nextNumber_ = room->number;
            // Removes the right room because create() added it at the end and nothing has been
            // added since. Its number is read before this line, as the record is gone after it.
            rooms_.pop_back();
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, *refusal});
            return;
        }
        // Comes after the payment, so that a room taken out above leaves no start timer behind.
        setStartBy(*room, room->createdAt + secondsToStart);
        link.send(main, SUB_GR_CREATE_SUCCESS,
                  CMD_GR_CreateSuccess{room->number, room->rounds, request.dwDrawTimeLimit, diamondsOf(*owner)});
        sendTip(link, *room);
        if (room->creatorPlays) {
            seat(link, *owner, *room);
        }
        // Emitted last, so listeners meet the room after its fee is settled and after the
        // creator's seating.
        onCreated.emit(*room);
    });
    // The password, the places and the balance are checked before the join fee is taken, so a
    // player turned away for one of these has paid nothing.
    server.on<CMD_GR_UserSitDown>(MDM_GR_USER, SUB_GR_USER_SITDOWN, [this, roomAt](Link& link, const auto& sit) {
        Account* account = sandbox_.accounts().find(link.userId);
        PrivateRoom* room = roomAt(sit.wTableID);
        if (!account || !room) {
            return refuseSeat(link, "The room does not exist or has been disbanded!");
        }
        const bool owns = room->ownerId == account->userId;
        if (room->password != 0 && !owns && sit.dwpasswd != room->password) {
            return refuseSeat(link, "The password is wrong.");
        }
        // A returning player already has a place, so the room's size and the join fee do not apply
        // again. The password and the balance are still checked.
        const bool returning = std::ranges::find(room->seated, account->userId) != room->seated.end();
        if (!returning && room->seated.size() >= room->players) {
            return refuseSeat(link, "The table is full.");
        }
        if (account->score < rummy::mostAHandCosts(room->cellScore)) {
            return refuseSeat(link, cannotCoverSeat);
        }
        // In a room of this pay mode a guest pays for the seat. The owner does so only with
        // everyonePays, which payForRoom() sets for a club room whose players pay for themselves.
        // hasPaid() keeps a fee on record from being charged twice.
        if (!returning && room->payMode == Define_Private::AA_PAY && (!owns || room->everyonePays) &&
            !room->hasPaid(account->userId)) {
            if (!takeDiamonds(*account, joinFee)) {
                return refuseSeat(link, "Not enough diamonds to join the room.");
            }
            // Noted with its payer, so that giveBackFees() can return it if the room never starts.
            room->fees.push_back({account->userId, joinFee});
            if (room->groupId != 0 && clubPurse_) {
                clubPurse_->spend(room->groupId, joinFee, false);
            }
        }
        seat(link, *account, *room);
    });
    server.on<CMD_GR_QueryJoinInfo>(main, SUB_GR_QUERY_JOIN_INFO, [this, roomAt](Link& link, const auto& request) {
        const PrivateRoom* room = roomAt(request.dwTableID);
        if (!room) {
            return;
        }
        // Told before a fee or a password is asked for, which would be asked in vain.
        if (const Account* account = sandbox_.accounts().find(link.userId);
            account && account->score < rummy::mostAHandCosts(room->cellScore)) {
            return refuseSeat(link, cannotCoverSeat);
        }
        const CMD_GR_QueryJoinInfoResult join{.bRoomPwd = static_cast<std::uint8_t>(room->password != 0),
                                              .cbPayMode = room->payMode,
                                              .dwDrawCountLimit = room->rounds,
                                              .lDiamondFee = joinFee,
                                              .dwRommerID = room->ownerId};
        // The rule bytes: 1, then the players twice.
        link.send(makePacket(main, SUB_GR_QUERY_JOIN_INFO_RESULT, join,
                             std::vector<std::uint8_t>{1, room->players, room->players}));
    });
    server.on<CMD_GR_HostDissumeGame>(
        main, SUB_GR_HOSTL_DISSUME_TABLE, [this, roomAt](Link& link, const auto& request) {
            PrivateRoom* room = roomAt(request.dwTableID);
            // Only the owner dismisses, and only a room that is still open.
            if (!room || room->ownerId != request.dwUserID || request.dwUserID != link.userId) {
                link.send(main, SUB_GR_CANCEL_TABLE_RESULT, CMD_GR_DissumeTable{});
                return;
            }
            // finishSeries() also sends the standings to those at the table. With no table there
            // is nobody to tell, and marking the room as ended is enough.
            if (tableOf(*room)) {
                finishSeries(*room);
            } else {
                end(*room);
            }
            // Ending a room keeps its record, so the number and the end time can still be read
            // here.
            link.send(main, SUB_GR_CANCEL_TABLE_RESULT,
                      CMD_GR_DissumeTable{1, room->number, wireDate(sandbox_.clock(), room->endedAt)});
        });
    server.on<CMD_GR_CancelRequest>(main, SUB_GR_CANCEL_REQUEST, [this](Link& link, const auto&) {
        PrivateRoom* room = roomPlayedBy(link.userId);
        rummy::Table* table = room ? tableOf(*room) : nullptr;
        // A table is set only when a room was found, so the room may be used after the first test.
        // A request during an open vote is dropped without an answer, which keeps a room to one
        // vote at a time.
        if (!table || votes_.contains(room->number)) {
            return;
        }
        startVote(*room, table->playerChair(), std::nullopt);
    });
    server.on<CMD_GR_RequestReply>(main, SUB_GR_REQUEST_REPLY, [this](Link& link, const auto& reply) {
        PrivateRoom* room = roomPlayedBy(link.userId);
        rummy::Table* table = room ? tableOf(*room) : nullptr;
        if (table && votes_.contains(room->number)) {
            answerVote(*room, table->playerChair(), reply.cbAgree != 0);
        }
    });
}

// Opens a vote in which every chair but the requester's starts as NO_DEAL, tells the table and
// times the answers of the computer players; refusing names the one that says no, if any. The
// caller must make sure that no vote is open, because this one takes the room's place in votes_.
void PrivateRooms::startVote(PrivateRoom& room, rummy::Chair requester, std::optional<rummy::Chair> refusing) {
    rummy::Table* table = tableOf(room);
    if (!table) {
        return;
    }
    auto vote = std::make_unique<Vote>();
    vote->requester = requester;
    vote->endsAt = sandbox_.timers().now() + voteSeconds;
    for (const rummy::Chair chair : table->seating().chairs()) {
        if (chair != requester) {
            vote->answers[chair] = Define_Private::NO_DEAL;
        }
    }
    const auto asker = table->seating().userAt(requester);
    table->seating().send(
        MDM_GR_PERSONAL_TABLE, SUB_GR_CANCEL_REQUEST,
        CMD_GR_CancelRequest_Result{asker.dwUserID, table->seating().tableId(), requester, voteSeconds});
    // The computer players answer one after the other.
    std::vector<rummy::Chair> bots;
    // The map is ordered by chair, and so are the answers. If the player asks from chair 0 at a
    // table of four, chairs 1, 2 and 3 answer after 1, 2 and 3 seconds, unless a refusal closes
    // the vote earlier.
    for (const auto& [chair, answer] : vote->answers) {
        if (chair != table->playerChair()) {
            bots.push_back(chair);
        }
    }
    const std::uint32_t number = room.number;
    // The pending timer owns the answering step, which knows itself only weakly: a vote that ends frees it.
    const auto botAnswer = std::make_shared<std::function<void(std::size_t)>>();
    *botAnswer = [this, number, bots, refusing, self = std::weak_ptr(botAnswer)](std::size_t next) {
        // Room and vote are looked up by number at each step, since either may be gone by the time
        // the timer fires.
        PrivateRoom* voting = find(number);
        const auto open = votes_.find(number);
        if (!voting || open == votes_.end() || next >= bots.size()) {
            return;
        }
        // An empty refusing equals no chair, so without one every computer player agrees.
        answerVote(*voting, bots[next], bots[next] != refusing);
        // The answer just given may have closed the vote and destroyed it, so it must be looked up
        // anew before the next step is stored in it.
        if (const auto still = votes_.find(number); still != votes_.end()) {
            still->second->botAnswers =
                sandbox_.timers().after(botAnswerSeconds, [step = self.lock(), next] { (*step)(next + 1); });
        }
    };
    vote->botAnswers = sandbox_.timers().after(botAnswerSeconds, [botAnswer] { (*botAnswer)(0); });
    // Needed for a player who never answers: the computer players alone cannot bring the vote to
    // an end by agreeing while the player's chair is still at NO_DEAL.
    vote->timeOut = sandbox_.timers().after(voteSeconds, [this, number] {
        if (PrivateRoom* voting = find(number)) {
            closeVote(*voting);
        }
    });
    // From here on handMayStart() refuses a new hand, until closeVote() or sendStandings() removes
    // the vote.
    votes_[room.number] = std::move(vote);
}

// Only the first answer of a chair counts. A chair that was not asked, such as the requester's,
// and a second answer are ignored without a reply. A counted answer is shown to the whole table
// before the vote can close.
void PrivateRooms::answerVote(PrivateRoom& room, rummy::Chair chair, bool agrees) {
    const auto found = votes_.find(room.number);
    rummy::Table* table = tableOf(room);
    if (found == votes_.end() || !table || !found->second->answers.contains(chair)) {
        return;
    }
    auto& answer = found->second->answers[chair];
    if (answer != Define_Private::NO_DEAL) {
        return;
    }
    answer = agrees ? Define_Private::AGREE : Define_Private::DISAGREE;
    table->seating().send(MDM_GR_PERSONAL_TABLE, SUB_GR_REQUEST_REPLY,
                          CMD_GR_RequestReply{table->seating().userAt(chair).dwUserID, table->seating().tableId(),
                                              static_cast<std::uint8_t>(agrees ? 1 : 0)});
    const bool refused = !agrees;
    const bool everyone = std::ranges::none_of(found->second->answers,
                                               [](const auto& each) { return each.second == Define_Private::NO_DEAL; });
    // One refusal is enough to close the vote; agreement closes it only when no chair is left at
    // NO_DEAL. closeVote() destroys the vote, so found and answer must not be used after it.
    if (refused || everyone) {
        closeVote(room);
    }
}

void PrivateRooms::closeVote(PrivateRoom& room) {
    const auto found = votes_.find(room.number);
    if (found == votes_.end()) {
        return;
    }
    // A vote that runs out counts those who kept silent as agreeing.
    const bool dismissed = std::ranges::none_of(
        found->second->answers, [](const auto& each) { return each.second == Define_Private::DISAGREE; });
    // The result is read before this line, as the answers go with the vote. With AGREE, AGREE and
    // NO_DEAL at the time limit the room is dismissed; a single DISAGREE keeps it open. Removing
    // the vote before resume() lets handMayStart() allow the next hand.
    votes_.erase(found);
    rummy::Table* table = tableOf(room);
    if (!table) {
        return;
    }
    table->seating().send(MDM_GR_PERSONAL_TABLE, SUB_GR_REQUEST_RESULT,
                          CMD_GR_RequestResult{table->seating().tableId(), static_cast<std::uint8_t>(dismissed)});
    if (dismissed) {
        finishSeries(room);
    } else {
        table->resume();
    }
}

// Ends the room and sends its standings at once, for a dismissal or a room that was not started in
// time. A series that reaches its last hand takes the way through handFinished(), which leaves a
// pause between the two. The test of the state keeps onEnded from being emitted twice for a room.
void PrivateRooms::finishSeries(PrivateRoom& room) {
    if (room.state == Define_Private::END_STATE) {
        return;
    }
    end(room);
    sendStandings(room);
}

// Expects the room to be ended already. An open vote is dropped without a result, since its
// question is settled, and with no table left there is nothing more to do.
void PrivateRooms::sendStandings(PrivateRoom& room) {
    votes_.erase(room.number);
    rummy::Table* table = tableOf(room);
    if (!table) {
        return;
    }
    // A hand that a dismissal cuts short counts for nobody: the standings are those of the hands played out.
    table->abandonHand();
    CMD_GR_PersonalTableEnd standings{.nSpecialInfoLen = 0};
    // Totals belong to users and the packet goes by chair, so each chair is translated through the
    // user who sits there now. One who has finished no hand shows 0.
    for (const rummy::Chair chair : table->seating().chairs()) {
        standings.lScore.at(chair) = room.totalOf(table->seating().userAt(chair).dwUserID);
    }
    // The bytes after the record are 1002 zeros: the 1000 of specialInfoSize and 2 more for a
    // 16-bit value.
    table->seating().send(MDM_GR_PERSONAL_TABLE, SUB_GR_PERSONAL_TABLE_END, standings,
                          std::vector<std::uint8_t>(specialInfoSize + sizeof(std::uint16_t)));
    // A player whose link went before the standings came is let go now, with the lock on the room's server: the seat
    // was kept for a return to the series, which is over, and the next login must name no room to go back to.
    if (!table->seating().link()) {
        table->vacate();
    }
}

// Takes the first rummy room of the personal type in the catalog, so every new private room is
// opened on that one server. An empty result is what callers report as private rooms being closed.
std::optional<tagGameServer> PrivateRooms::privateServer() const {
    for (const tagGameServer& room : sandbox_.get<Catalog>().rooms()) {
        if (room.wKindID == rummyKind && room.wServerType == yl::GAME_GENRE_PERSONAL) {
            return room;
        }
    }
    return std::nullopt;
}

void PrivateRooms::sendParameters(Link& link) {
    static constexpr auto main = MDM_MB_PERSONAL_SERVICE;
    const tagPersonalRoomOption option{.cbPlayMode = 0,
                                       .cbIsJoinGame = static_cast<std::uint8_t>(creatorPlays_ ? 1 : 0),
                                       .cbMinPeople = 2,
                                       .cbMaxPeople = rummy::GAME_PLAYER,
                                       .lMinCellScore = 100,
                                       .lMaxCellScore = 100000,
                                       .wCanCreateCount = Define_Private::MAX_CREATE_PERSONAL_ROOM,
                                       .dwPlayTurnCount = 25,
                                       .dwTimeAfterCreateRoom = 3600};
    // With gold rooms switched on by command, both options travel as one array in a single packet.
    if (goldOption_) {
        link.send(main, SUB_MB_PERSONAL_PARAMETER, std::vector{option, *goldOption_});
    } else {
        link.send(main, SUB_MB_PERSONAL_PARAMETER, option);
    }
    std::vector<tagPersonalTableParameter> fees;
    // The fee is the same for 5, 10 and 25 rounds, and payForRoom() does not look at the number of
    // rounds either.
    for (const std::uint32_t rounds : {5U, 10U, 25U}) {
        fees.push_back({.cbPlayMode = 0,
                        .dwDrawTimeLimit = 10,
                        .dwDrawCountLimit = rounds,
                        .lFeeScore = createFee,
                        .wAAPayFee = static_cast<std::uint16_t>(joinFee)});
    }
    link.send(main, SUB_MB_PERSONAL_FEE_PARAMETER, fees);
    link.send(main, SUB_MB_PERSONAL_CELL_SCORE, tagPersonalCellScore{offeredCellScores});
    link.send(main, SUB_MB_QUERY_PERSONAL_END);
}

// Picks up the rooms of a save. Timers are not saved, so each open room gets its start timer again
// from the stored startBy; a room that has played a hand gets none, because awaitStart() returns
// at once for it.
void PrivateRooms::resume() {
    for (PrivateRoom& room : rooms_) {
        if (room.state == Define_Private::END_STATE) {
            continue;
        }
        // A process that stopped after a room's last hand, before its standings, ends it now.
        if (room.played >= room.rounds) {
            end(room);
        } else {
            awaitStart(room);
        }
    }
}

// Ended rooms are written too. Series, votes and timers are not, so a vote in progress does not
// outlive the process, while the next number does and keeps the sequence going.
void PrivateRooms::save() {
    sandbox_.state().set(savedKey, Json::object({{"rooms", recordToJson(std::vector(rooms_.begin(), rooms_.end()))},
                                                 {"nextNumber", nextNumber_}}));
}

// Adds the record and nothing else: the fee, the seat, the start timer and the signal are left to
// the caller. Returns null if there is no private server, no free table or no number left. The new
// room is the last in rooms_, which the create handler relies on when it has to take it back.
PrivateRoom* PrivateRooms::create(std::uint32_t ownerId, std::uint32_t rounds, std::int64_t cellScore,
                                  std::uint8_t players, std::uint8_t payMode, bool withPassword) {
    const auto server = privateServer();
    const auto tableId = server ? freeTable(server->wServerID) : std::nullopt;
    // A number that a room of a command took, or one that the save holds, is never given again.
    while (nextNumber_ <= lastNumber && numberTaken(nextNumber_)) {
        ++nextNumber_;
    }
    // A table id exists only if a server was found, so the use of server below needs no test of
    // its own.
    if (!tableId || nextNumber_ > lastNumber) {
        return nullptr;
    }
    // The seeded generator still takes the draw that the password once did, so that a seed repeats what it always has;
    // the password is a secret, from the system's random source.
    if (withPassword) {
        sandbox_.random().between(100000, 999999);
    }
    // The password is drawn from six-digit numbers, so a real one is never 0, the value that
    // stands for none. At least one round is kept, because handMayStart() would allow no hand in a
    // room of 0 rounds.
    PrivateRoom room{.number = nextNumber_++,
                     .password = withPassword ? static_cast<std::uint32_t>(100000 + secureRandomBelow(900000)) : 0,
                     .ownerId = ownerId,
                     .serverId = server->wServerID,
                     .tableId = *tableId,
                     .rounds = std::max<std::uint32_t>(rounds, 1),
                     .cellScore = cellScore,
                     .players = players,
                     .payMode = payMode,
                     .createdAt = sandbox_.clock().now()};
    return &rooms_.emplace_back(room);
}

// Finds ended rooms as well, so a caller that needs an open one must test the state itself.
PrivateRoom* PrivateRooms::find(std::uint32_t number) {
    const auto room = std::ranges::find(rooms_, number, &PrivateRoom::number);
    return room == rooms_.end() ? nullptr : &*room;
}

// A user who already has a place keeps it, without a second signal, even when the room is full.
// This test must come first, or a returning player would be turned away by their own seat.
bool PrivateRooms::takeSeat(PrivateRoom& room, std::uint32_t userId) {
    if (std::ranges::find(room.seated, userId) != room.seated.end()) {
        return true;
    }
    if (room.state == Define_Private::END_STATE || room.seated.size() >= room.players) {
        return false;
    }
    room.seated.push_back(userId);
    onSeatChanged.emit(room, userId, true);
    return true;
}

bool PrivateRooms::numberTaken(std::uint32_t number) const {
    return std::ranges::find(rooms_, number, &PrivateRoom::number) != rooms_.end();
}

// Returns the text of a refusal, or nothing once the room is paid for. clubPays has three cases:
// true, the club pays createFee; false, each player pays joinFee for a seat; empty, when there is
// no club, no purse or no answer from it, the owner pays createFee. A refusal comes before a fee
// is recorded, so the caller only has to remove the room.
std::optional<std::string> PrivateRooms::payForRoom(PrivateRoom& room, Account& owner) {
    const std::optional<bool> clubPays =
        room.groupId != 0 && clubPurse_ ? clubPurse_->ownerPays(room.groupId, owner.userId) : std::nullopt;
    if (clubPays.value_or(false)) {
        // The club's diamonds pay the room's fee, and nobody pays for a seat.
        if (!clubPurse_->spend(room.groupId, createFee, true)) {
            return clubTooFewDiamonds;
        }
        // Kept apart from fees, which name accounts: this sum goes back to the club and not to a
        // player.
        room.clubFee = createFee;
        room.payMode = Define_Private::ONE_PAY;
        return std::nullopt;
    }
    if (clubPays) {
        // Each player pays for their own seat, the creator too.
        room.payMode = Define_Private::AA_PAY;
        room.everyonePays = true;
        // A creator who stays out pays nothing now. If they sit down later, everyonePays makes the
        // sit-down charge them like the others.
        if (!room.creatorPlays) {
            return std::nullopt;
        }
        if (!takeDiamonds(owner, joinFee)) {
            return tooFewDiamonds;
        }
        room.fees.push_back({owner.userId, joinFee});
        // The last argument tells the two kinds of spending apart: false for a fee that a player
        // has paid, true for one that the club's own diamonds pay. giveBack() is called with the
        // same distinction.
        clubPurse_->spend(room.groupId, joinFee, false);
        return std::nullopt;
    }
    if (!takeDiamonds(owner, createFee)) {
        return tooFewDiamonds;
    }
    room.fees.push_back({owner.userId, createFee});
    return std::nullopt;
}

void PrivateRooms::setStartBy(PrivateRoom& room, std::int64_t time) {
    // The time goes into the record as well as the timer, so that resume() can set the timer
    // again.
    room.startBy = time;
    awaitStart(room);
}

// Sets a timer only for an open room with a deadline and no hand played; a startBy of 0 means no
// deadline. With startBy 1000 the delay is 60 at time 940 and 0 at time 1030, never negative.
void PrivateRooms::awaitStart(const PrivateRoom& room) {
    if (room.startBy == 0 || room.played != 0 || room.state == Define_Private::END_STATE) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(room.startBy - sandbox_.clock().now(), 0);
    // The map keeps one timer a room, so a new deadline replaces the old one. The callback holds
    // the number and looks the room up, as the list may have changed by then.
    startBy_[room.number] = sandbox_.timers().after(static_cast<double>(left), [this, number = room.number] {
        if (PrivateRoom* waiting = find(number)) {
            expire(*waiting);
        }
    });
}

// Nothing cancels the start timer when a hand is dealt, so whether the room has started is tested
// here. played rises only when a hand is over, hence the extra look at the hand on the table.
void PrivateRooms::expire(PrivateRoom& room) {
    const rummy::Table* table = tableOf(room);
    // A room whose first hand is dealt has started.
    if (room.played != 0 || room.state == Define_Private::END_STATE || (table && table->hand())) {
        return;
    }
    sandbox_.console.emit(fmt::format("Private room {} was not started in time and ended", room.number));
    // Comes before the room is ended, so that listeners to onEnded find the fees already returned.
    giveBackFees(room);
    finishSeries(room);
}

// Reads each sum and clears it in the same step, so a second call returns nothing. A payer whose
// account is not found gets nothing back, but the club's purse is still told. As in
// addDiamondsFor(), a stock that would overflow stays at the largest value.
void PrivateRooms::giveBackFees(PrivateRoom& room) {
    for (const DiamondsPaid& paid : std::exchange(room.fees, {})) {
        if (Account* account = sandbox_.accounts().find(paid.userId)) {
            std::int64_t total = 0;
            if (__builtin_add_overflow(diamondsOf(*account), std::max<std::int64_t>(paid.diamonds, 0), &total)) {
                total = std::numeric_limits<std::int64_t>::max();
            }
            account->state.set(diamondKey, total);
        }
        if (room.groupId != 0 && clubPurse_) {
            clubPurse_->giveBack(room.groupId, paid.diamonds, false);
        }
    }
    if (const std::int64_t fromClub = std::exchange(room.clubFee, 0); fromClub > 0 && clubPurse_) {
        clubPurse_->giveBack(room.groupId, fromClub, true);
    }
}

// Changes the record and tells the listeners, but leaves the table alone: callers send the
// standings at once, after a pause or not at all. The record stays in rooms_, where the owner's
// list and the search for ended rooms still find it.
void PrivateRooms::end(PrivateRoom& room) {
    startBy_.erase(room.number);
    room.state = Define_Private::END_STATE;
    room.endedAt = sandbox_.clock().now();
    onEnded.emit(room);
}

void PrivateRooms::sendCreatedRooms(Link& link, const Account& account) {
    static constexpr auto main = MDM_MB_PERSONAL_SERVICE;
    // A few rooms a packet, so that a list takes several.
    constexpr std::size_t perPacket = 4;
    std::vector<tagPersonalRoomInfo> items;
    for (const PrivateRoom& room : rooms_) {
        if (room.ownerId != account.userId) {
            continue;
        }
        tagPersonalRoomInfo info;
        info.dwPersonalRoomID = room.number;
        info.dwGameKindID = rummyKind;
        info.dwPlayTurnCount = room.rounds;
        info.cbIsDisssumRoom = room.state;
        info.sysCreateTime = wireDate(sandbox_.clock(), room.createdAt);
        // An endedAt of 0 marks a room that has not ended, which is sent with a zeroed date.
        info.sysDissumeTime = room.endedAt ? wireDate(sandbox_.clock(), room.endedAt) : SYSTEMTIME{};
        info.cbPayMode = room.payMode;
        info.lPlayerCount = room.players;
        info.wCurSitCount = static_cast<std::uint16_t>(room.seated.size());
        // Stops at the shorter of the two lists, as the packet has a fixed number of places. Only
        // the user ids are filled in, not the scores.
        for (std::size_t index = 0; index < room.seated.size() && index < info.PersonalUserScoreInfo.size(); ++index) {
            info.PersonalUserScoreInfo.at(index).dwUserID = room.seated[index];
        }
        items.push_back(info);
    }
    std::size_t sent = 0;
    // The test stands at the end so that an owner without rooms still gets one packet, empty and
    // with bListEnd set. Nine rooms go out as 4, 4 and 1, and only the last packet ends the list.
    do {
        const std::size_t count = std::min(perPacket, items.size() - sent);
        const std::vector part(items.begin() + static_cast<std::ptrdiff_t>(sent),
                               items.begin() + static_cast<std::ptrdiff_t>(sent + count));
        sent += count;
        const CMD_MB_PersonalRoomInfoList list{.dwUserID = account.userId,
                                               .nRoomCount = static_cast<std::int32_t>(count),
                                               .bListEnd = sent == items.size(),
                                               .PersonalRoomInfo = part};
        link.send(main, SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, list);
    } while (sent < items.size());
}

// Registers one command whose first word picks the action. Each other verb returns from its own
// branch, so the code after them serves "open" alone. NotYet is thrown where the player has not
// reached the needed state, such as before a login.
void PrivateRooms::addCommands() {
    sandbox_.commands().add(
        "private open [mine] [number N] [players N] [rounds N] [cell N] [password N] [aa] | rounds N | ask-dismiss "
        "[refuse] | end | creators-stay-out | gold-rooms MIN-CELL MAX-CELL MIN-ENTER MAX-ENTER",
        [this](CommandLine& line) {
            const auto verb = line.word();
            if (verb == "creators-stay-out") {
                // From the next room parameters on, creators play only in the rooms that they enter by number.
                creatorPlays_ = false;
                return;
            }
            if (verb == "gold-rooms") {
                // From the next room parameters on, gold rooms are offered too: cell scores in hundredths, and the
                // enter score's bounds as multiples of the cell score.
                tagPersonalRoomOption gold{
                    .cbPlayMode = 1, .cbIsJoinGame = 1, .cbMinPeople = 2, .cbMaxPeople = rummy::GAME_PLAYER};
                gold.lMinCellScore = line.integer();
                gold.lMaxCellScore = line.integer();
                gold.lMinEnterScore = line.integer();
                gold.lMaxEnterScore = line.integer();
                // Equal bounds pass. The option is stored only after this test, so a command with
                // bad numbers leaves an earlier option in force.
                if (gold.lMinCellScore < 0 || gold.lMaxCellScore < gold.lMinCellScore || gold.lMinEnterScore < 0 ||
                    gold.lMaxEnterScore < gold.lMinEnterScore) {
                    throw CommandError("gold-room bounds are ordered pairs of amounts from 0");
                }
                goldOption_ = gold;
                return;
            }
            if (verb == "rounds") {
                nextRounds_ = static_cast<std::uint32_t>(std::max<std::int64_t>(line.integer(), 1));
                return;
            }
            if (verb == "ask-dismiss") {
                const Account* player = sandbox_.accounts().player();
                PrivateRoom* room = player ? roomPlayedBy(player->userId) : nullptr;
                rummy::Table* table = room ? tableOf(*room) : nullptr;
                if (!table || votes_.contains(room->number)) {
                    throw NotYet("the player is at no private table without a vote");
                }
                const auto& chairs = table->seating().chairs();
                if (chairs.size() < 2) {
                    throw CommandError("nobody else sits at the table");
                }
                // The second chair asks and the last one refuses. With only two chairs these are
                // the same, so "refuse" is then read but has no effect.
                const auto refusing =
                    line.accept("refuse") && chairs.size() > 2 ? std::optional(chairs.back()) : std::nullopt;
                startVote(*room, chairs.at(1), refusing);
                return;
            }
            if (verb == "end") {
                // Every room that the player still has a seat at ends as a dismissal ends it, and its table deals
                // no more hands: one that a player has walked away from would otherwise play on without them.
                const Account* player = sandbox_.accounts().player();
                // Comes to an end because finishSeries() puts each room into END_STATE, which
                // roomOf() skips, so each turn finds a different room.
                while (PrivateRoom* room = player ? roomOf(player->userId) : nullptr) {
                    finishSeries(*room);
                }
                return;
            }
            if (verb != "open") {
                throw CommandError("private open, rounds, ask-dismiss, end, creators-stay-out or gold-rooms");
            }
            std::uint8_t players = 6;
            std::uint32_t rounds = 10;
            std::int64_t cell = 100;
            std::optional<std::uint32_t> password;
            std::uint8_t payMode = Define_Private::ONE_PAY;
            std::uint32_t owner = friendId;
            std::optional<std::uint32_t> number;
            while (!line.atEnd()) {
                const auto option = line.word();
                if (option == "number") {
                    const auto wanted = line.integer();
                    if (wanted < 100000 || wanted > 999999) {
                        throw CommandError(fmt::format("{} is no six-digit room number", wanted));
                    }
                    number = static_cast<std::uint32_t>(wanted);
                } else if (option == "mine") {
                    const Account* player = sandbox_.accounts().player();
                    if (!player) {
                        throw NotYet("nobody has logged in");
                    }
                    owner = player->userId;
                } else if (option == "players") {
                    players = static_cast<std::uint8_t>(std::clamp<std::int64_t>(line.integer(), 2, 6));
                } else if (option == "rounds") {
                    rounds = static_cast<std::uint32_t>(std::max<std::int64_t>(line.integer(), 1));
                } else if (option == "cell") {
                    cell = std::max<std::int64_t>(line.integer(), 1);
                } else if (option == "password") {
                    password = static_cast<std::uint32_t>(line.integer());
                } else if (option == "aa") {
                    payMode = Define_Private::AA_PAY;
                } else {
                    throw CommandError(fmt::format("'{}' is no option of a room", option));
                }
            }
            const auto announce = [this](const PrivateRoom& room) {
                sandbox_.console.emit(
                    room.password != 0 ? fmt::format("Private room {} is open, password {}", room.number, room.password)
                                       : fmt::format("Private room {} is open", room.number));
            };
            // A scenario opens its room again at every start: the saved one stays while it is open, and one that
            // has ended leaves its number to its records.
            if (const PrivateRoom* held = number ? find(*number) : nullptr) {
                if (held->state != Define_Private::END_STATE) {
                    return announce(*held);
                }
                number.reset();
            }
            // A room opened by command skips payForRoom(), setStartBy() and onCreated, so it costs
            // nothing at the start and has no deadline for its first hand.
            PrivateRoom* room = create(owner, rounds, cell, players, payMode, false);
            if (!room) {
                throw CommandError(privateServer() ? noFreeTable : noPrivateServer);
            }
            room->password = password.value_or(0);
            if (number) {
                // A number of its own leaves the sequence of created rooms as it was.
                room->number = *number;
                // create() had moved the sequence on by one for this room. Stepping back makes the
                // number it gave available to the next create.
                --nextNumber_;
            }
            announce(*room);
        });
}

} // namespace zandrel::sandbox
