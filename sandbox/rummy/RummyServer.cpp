/*
 * Runs the game servers of the rummy rooms and keeps one Table per account in tables_. openRooms
 * starts a server for each rummy room of the catalog and registers the handlers; logOn then ties a
 * link to an account and seats it, and later messages reach the table through atTable. A vacated
 * table stays in the map until another takes its place, so lookups go through tableOf, which hides
 * it. save and resume carry hands in play over a restart; a hand that cannot be taken up is called
 * off, with a mail to the player.
 */
#include "sandbox/rummy/RummyServer.h"

#include "protocol/CMD_Game.h"
#include "protocol/Heartbeat.h"
#include "protocol/RoomServiceRecords.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/records/Records.h"
#include "sandbox/services/MailService.h"

namespace zandrel::sandbox {

using namespace rummy;

namespace {

constexpr std::uint16_t portOfRoomZero = 16900;
constexpr std::uint16_t tablesInRoom = 8;
// The key in the sandbox's state that save writes and resume reads and then erases.
constexpr std::string_view savedTables = "rummyTables";
constexpr const char* heldByHandText =
    "A hand in play still holds part of your balance. Choose a smaller amount, or wait until the hand ends.";

void refuseLogon(Link& link, std::string reason) {
    link.send(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE,
              CMD_GR_LogonFailure{.lErrorCode = 1, .szDescribeString = std::move(reason)});
}

void refuseRequest(Link& link, std::string reason) {
    link.send(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, CMD_GR_RequestFailure{1, std::move(reason)});
}

// Sends what a client gets after a successful logon, bracketed by the success and finish messages.
// The table number must be below tablesInRoom, or at throws. A rejoining player finds the table
// marked as playing and gets no new sitting status, since the seat was never given up.
void sendRoom(const Seating& seating, bool rejoins) {
    const auto& room = seating.room();
    seating.send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, CMD_GR_LogonSuccess{});
    seating.send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
                 CMD_GR_ConfigServer{tablesInRoom, GAME_PLAYER, room.wServerType, room.dwServerRule});
    seating.send(MDM_GR_CONFIG, SUB_GR_CONFIG_FINISH);
    seating.announcePlayer(rejoins);
    seating.announceBots();
    std::vector tables(tablesInRoom, tabTableStatus{.lCellScore = static_cast<std::int32_t>(room.lCellScore)});
    tables.at(seating.tableId()).cbPlayStatus = rejoins ? 1 : 0;
    seating.send(MDM_GR_STATUS, SUB_GR_TABLE_INFO, CMD_GR_TableInfo{tablesInRoom, tables});
    seating.send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    if (!rejoins) {
        seating.announcePlayerStatus(yl::US_SIT);
    }
}

} // namespace

namespace {

/// How often a computer player may speak up.
constexpr double chatterSeconds = 20;
/// Some of the client's quick phrases, word for word, so that their tunes play.
constexpr const char* botPhrases[] = {"Hello, friends!", "Hurry up, please!", "Well played!", "Lucky you!",
                                      "Good game, everyone"};

} // namespace

// Rooms already listed are opened at once, those added later through onChange. The handlers and
// the timer capture this, so the server must stay where it is for as long as they can fire.
RummyServer::RummyServer(Sandbox& sandbox) : sandbox_(sandbox) {
    auto& catalog = sandbox.get<Catalog>();
    openRooms();
    catalog.onChange.connect([this] { openRooms(); }).detach();
    addRummyCommands(sandbox, *this);
    chatter_ = sandbox.timers().every(chatterSeconds, [this] { chatter(); });
}

// May run any number of times, because rooms that already have a server are skipped. The port is
// the base plus the room's id, 16907 for room 7, and the catalog gets the one that the server
// reports. Listeners are told last and receive the room read anew, with its port in place.
void RummyServer::openRooms() {
    auto& catalog = sandbox_.get<Catalog>();
    for (const auto& room : catalog.rooms()) {
        if (room.wKindID != KIND_ID || servers_.contains(room.wServerID)) {
            continue;
        }
        auto& server = sandbox_.listen("game", portOfRoomZero + room.wServerID);
        catalog.edit(fmt::format("rooms.{}.wServerPort", room.wServerID)) = server.port();
        serveRoom(server, room.wServerID);
        serveMoves(server);
        serveChat(server);
        servers_[room.wServerID] = &server;
        onRoomOpened_.emit(server, *catalog.room(room.wServerID));
    }
}

// Calls serve for the rooms that are open now and again for each one opened later, so a caller
// need not care whether it comes before or after openRooms. Rooms that have left the catalog are
// passed over.
void RummyServer::eachRoom(const std::function<void(PacketServer&, const tagGameServer&)>& serve) {
    const auto& catalog = sandbox_.get<Catalog>();
    for (const auto& [id, server] : servers_) {
        if (const auto room = catalog.room(id)) {
            serve(*server, *room);
        }
    }
    onRoomOpened_.connect(serve).detach();
}

// An earlier table is vacated before the assignment destroys it. The reference returned is good
// only until the account gets its next table. The number of bots comes from the caller here,
// whereas seat takes it from the script.
Table& RummyServer::seatPrivate(Link& link, Account& account, tagGameServer room, std::uint16_t tableId, int bots,
                                SeriesHost* series) {
    if (auto* earlier = tableOf(account.userId)) {
        earlier->vacate();
    }
    auto& table = tables_[account.userId];
    table = std::make_unique<Table>(sandbox_, script_, Seating(sandbox_, account, std::move(room), tableId, bots),
                                    &sandbox_.get<Records>());
    table->setSeries(series);
    table->attach(link);
    const Seating& seating = table->seating();
    seating.announceBots();
    seating.announcePlayerStatus(yl::US_SIT);
    return *table;
}

// Chat, emojis and voice go back to the sender under the sender's own user id; the others at the
// table are computer players and have no link to send to.
void RummyServer::serveChat(PacketServer& server) {
    server.on(MDM_GF_FRAME, SUB_GF_USER_CHAT, [this](Link& link, InputStream& body) {
        const auto head = read_netdata<CMD_GF_C_UserChat>(body);
        const auto text = body.readstring(head.wChatLength).value_or("");
        atTable(link, [&](Table& table) {
            table.seating().send(MDM_GF_FRAME, SUB_GF_USER_CHAT, CMD_GF_S_UserChat{link.userId, text});
        });
    });
    server.on<CMD_GF_C_UserExpressio>(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, [this](Link& link, const auto& emoji) {
        atTable(link, [&](Table& table) {
            table.seating().send(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION,
                                 CMD_GF_S_UserExpression{link.userId, emoji.wItemIndex});
        });
    });
    server.on(MDM_GF_FRAME, SUB_GF_USER_VOICE, [this](Link& link, InputStream& body) {
        const auto head = read_netdata<CMD_GF_C_UserVoice>(body);
        // The size comes from the client, so it is held against what the message really contains
        // before that many bytes are read.
        if (head.wDataSize > body.remaining()) {
            throw IllegalMove("a piece of a voice clip shorter than it says");
        }
        const auto samples = body.readbytes(head.wDataSize);
        atTable(link, [&](Table& table) {
            // The samples follow the record as raw bytes, so the message is put together by hand
            // and not through Seating::send.
            OutPutStream relayed(MDM_GF_FRAME, SUB_GF_USER_VOICE);
            write_netdata(relayed, CMD_GF_S_UserVoice{link.userId, head});
            relayed.pushbytes(samples);
            if (Link* player = table.seating().link()) {
                player->send(relayed);
            }
        });
    });
}

// Does nothing unless the client's friends setting is on. On each tick a table with bots and a
// connected player has one chance in three, so with a tick every 20 seconds it hears something
// about once a minute, a phrase or an emoji with equal chance.
void RummyServer::chatter() {
    if (!sandbox_.clientSettings()["ClientConfig.isOpenFriends"].boolean().value_or(false)) {
        return;
    }
    for (const auto& [userId, table] : tables_) {
        const auto bots = table->isVacated() ? std::vector<std::uint32_t>{} : table->seating().botUserIds();
        if (bots.empty() || !table->seating().link() || sandbox_.random().between(0, 2) != 0) {
            continue;
        }
        const auto bot =
            bots[static_cast<std::size_t>(sandbox_.random().between(0, static_cast<int>(bots.size()) - 1))];
        if (sandbox_.random().between(0, 1) == 0) {
            const auto& phrase = botPhrases[static_cast<std::size_t>(
                sandbox_.random().between(0, static_cast<int>(std::size(botPhrases)) - 1))];
            table->seating().send(MDM_GF_FRAME, SUB_GF_USER_CHAT, CMD_GF_S_UserChat{bot, phrase});
        } else {
            const auto emoji = static_cast<std::uint16_t>(sandbox_.random().between(1, 18));
            table->seating().send(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, CMD_GF_S_UserExpression{bot, emoji});
        }
    }
}

// Vacated tables and those whose toJson gives nothing are left out. The list is stored even when
// it is empty and so replaces an older one.
void RummyServer::save() {
    auto saved = Json::array();
    for (const auto& [userId, table] : tables_) {
        if (auto json = table->isVacated() ? std::nullopt : table->toJson()) {
            saved.push(std::move(*json));
        }
    }
    sandbox_.state().set(savedTables, std::move(saved));
}

void RummyServer::resume() {
    const Json saved = sandbox_.state()[savedTables];
    // The entry is erased before any table is rebuilt, so a saved hand is taken up or settled at
    // most once, even if something below throws.
    sandbox_.state().erase(savedTables);
    for (const Json& json : saved.items()) {
        const auto userId = json["userId"].integer().value_or(0);
        // The range check comes before the narrowing cast. Without it a saved server id of 70000
        // would turn into 4464 and could name a different room.
        Account* player = std::in_range<std::uint32_t>(userId)
                              ? sandbox_.accounts().find(static_cast<std::uint32_t>(userId))
                              : nullptr;
        if (!player) {
            continue; // Nobody to seat, and nobody to tell.
        }
        const auto serverId = json["serverId"].integer().value_or(0);
        const auto room = std::in_range<std::uint16_t>(serverId)
                              ? sandbox_.get<Catalog>().room(static_cast<std::uint16_t>(serverId))
                              : std::nullopt;
        // A private room's hand is settled before the room is looked at, so it is given back even
        // if that room is gone.
        if (json["privateRoom"].boolean().value_or(false)) {
            giveBack(*player, json);
            continue;
        }
        // Whatever rules the table out is thrown as IllegalMove, so a closed room and a damaged
        // record end alike: the locks are cleared and the hand is charged as a drop, with the
        // reason shown on the console.
        try {
            if (!room || room->wKindID != KIND_ID || room->wServerType == yl::GAME_GENRE_PERSONAL ||
                !servers_.contains(room->wServerID)) {
                throw IllegalMove("its room is closed");
            }
            if (tableOf(player->userId)) {
                throw IllegalMove("the player has two tables");
            }
            tables_[player->userId] =
                Table::fromJson(sandbox_, script_, *player, *room, json, &sandbox_.get<Records>());
        } catch (const IllegalMove& fault) {
            tables_.erase(player->userId);
            player->lockKindId = player->lockServerId = 0;
            callOff(*player, json, fault.what(), true);
        }
    }
}

// A missing or negative amount counts as zero. The money is posted first, and if the ledger
// refuses, only the console hears of it, so no mail promises a refund that was not made. Amounts
// are in hundredths: 2005 is shown as ₹20.05.
void RummyServer::giveBack(Account& player, const Json& saved) {
    // What the hand took, a drop of the player's, is given back as a dismissal gives back a hand that it cuts short.
    const std::int64_t collected = std::max<std::int64_t>(saved["collected"].integer().value_or(0), 0);
    if (collected > 0 && !sandbox_.ledger().post(player, collected, "rummy")) {
        sandbox_.console.emit(fmt::format("{}'s balance cannot take back what a hand took", player.nickName));
        return;
    }
    const auto amount = fmt::format("₹{}.{:02}", collected / 100, collected % 100);
    sandbox_.console.emit(fmt::format("{}'s hand in play could not be taken up (a private room's hand is not kept; its "
                                      "series goes on when the player sits down again); it was called off and {} was "
                                      "given back",
                                      player.nickName, amount));
    const std::string text =
        collected > 0
            ? fmt::format("The {} that it took from you is given back, and its series goes on when you sit down in the "
                          "room again.",
                          amount)
            : "It cost you nothing, and its series goes on when you sit down in the room again.";
    sandbox_.get<MailService>().deliver(
        player, "Hand called off",
        "The table of your last hand closed while you were away, and the hand was called off. " + text, 0);
}

// Without a saved hasDiscarded the dearer middle drop is assumed. The cell score is limited to the
// balance, which keeps a huge saved number out of the multiplication, and the cost is limited
// again afterwards. If the drop were 40 points at a cell score of 100, a player with 2500 would
// pay 2500 and not 4000.
void RummyServer::callOff(Account& player, const Json& saved, const std::string& reason, bool asDrop) {
    const std::int64_t points = saved["hasDiscarded"].boolean().value_or(true) ? zandrel::rummy::MIDDLE_DROP_POINTS
                                                                               : zandrel::rummy::FIRST_DROP_POINTS;
    const std::int64_t cellScore = std::clamp<std::int64_t>(saved["cellScore"].integer().value_or(0), 0, player.score);
    const std::int64_t cost = asDrop ? std::min(points * cellScore, player.score) : 0;
    // The cost is at most the balance, so the ledger takes it.
    if (cost > 0 && !sandbox_.ledger().post(player, -cost, "rummy")) {
        throw std::logic_error("a hand called off cost more than the balance");
    }
    const auto amount = fmt::format("₹{}.{:02}", cost / 100, cost % 100);
    sandbox_.console.emit(fmt::format("{}'s hand in play could not be taken up ({}); it was called off for {}",
                                      player.nickName, reason, amount));
    const std::string text = asDrop
                                 ? fmt::format("Leaving it cost you {} points, {}.", points, amount)
                                 : "It cost you nothing, and its series goes on when you sit down in the room again.";
    sandbox_.get<MailService>().deliver(
        player, "Hand called off",
        "The table of your last hand closed while you were away, and the hand was called off. " + text, 0);
}

// Null means that the account has no live table: either it has no entry at all or its last table
// was vacated.
Table* RummyServer::tableOf(std::uint32_t userId) const {
    const auto found = tables_.find(userId);
    return found == tables_.end() || found->second->isVacated() ? nullptr : found->second.get();
}

std::int64_t RummyServer::stakeOf(std::uint32_t userId) const {
    const Table* table = tableOf(userId);
    return table ? table->playerStake() : 0;
}

// Returns the refusal to show, or nothing if the amount may go. The stake is still part of the
// account's score, so it is subtracted first: with 5000 and a stake of 2000, an amount of 3000
// passes and 3001 is refused. Zero and negative amounts pass whatever the stake.
std::optional<std::string> RummyServer::heldByHand(const Account& account, std::int64_t amount) const {
    if (const std::int64_t stake = stakeOf(account.userId); amount > 0 && amount > account.score - stake) {
        return std::string(heldByHandText);
    }
    return std::nullopt;
}

// The link must be the one now attached to the table. After the player has logged on again,
// messages still arriving on the older connection find no table here.
Table* RummyServer::tableOf(const Link& link) const {
    auto* table = tableOf(link.userId);
    return table && table->seating().link() == &link ? table : nullptr;
}

Table* RummyServer::playerTable() const {
    const auto* player = sandbox_.accounts().player();
    return player ? tableOf(player->userId) : nullptr;
}

// The gate for messages to a table. An IllegalMove thrown by act ends in the journal and does not
// reach the client. A request without a table is ignored after the logon, as it may have crossed
// with the table's end, but flagged before it. The table must not be used once act returns,
// because changeTable replaces it.
void RummyServer::atTable(Link& link, const std::function<void(Table&)>& act) {
    try {
        if (auto* table = tableOf(link)) {
            act(*table);
        } else if (link.userId == 0) {
            throw IllegalMove("a request before the logon");
        }
    } catch (const IllegalMove& fault) {
        sandbox_.journal().flag(std::string("game: ") + fault.what());
    }
}

void RummyServer::serveRoom(PacketServer& server, std::uint16_t roomId) {
    server.addMessages(gameMessages());
    server.on<CMD_GR_LogonMobile>(MDM_GR_LOGON, SUB_GR_LOGON_MOBILE,
                                  [this, roomId](Link& link, const auto& request) { logOn(link, roomId, request); });
    server.on(gameHeartbeat.main, gameHeartbeat.request,
              [](Link& link, InputStream&) { link.send(gameHeartbeat.main, gameHeartbeat.reply); });
    server.on(MDM_GF_FRAME, SUB_GF_GAME_OPTION, [this](Link& link, InputStream&) { atTable(link, &Table::sendScene); });
    server.on(MDM_GR_USER, SUB_GR_USER_CHAIR_REQ,
              [this](Link& link, InputStream&) { atTable(link, [this](Table& table) { changeTable(table); }); });
    server.on(MDM_GR_USER, SUB_GR_USER_STANDUP, [this](Link& link, InputStream&) {
        // Vacating does not destroy the table, so its seating can still announce the new status.
        atTable(link, [](Table& table) {
            table.vacate();
            table.seating().announcePlayerStatus(yl::US_FREE);
        });
    });
    server.on<CMD_GR_C_PropertyUse>(MDM_GR_PROPERTY, SUB_GR_PROPERTY_USE, [this](Link& link, const auto& use) {
        // Props are free here.
        atTable(link, [&](Table&) {
            link.send(MDM_GR_PROPERTY, SUB_GR_PROPERTY_USE_RESULT,
                      CMD_GR_S_PropertyUse{.dwUserID = link.userId,
                                           .dwRecvUserID = use.dwRecvUserID,
                                           .dwPropID = use.dwPropID,
                                           .Score = sandbox_.accounts().find(link.userId)->score});
        });
    });
    // The client gets a refusal of the kind that it waits for: a logon failure for a logon
    // message, a request failure for the rest.
    server.onRefuse([](Link& link, InputStream& request, const std::string& reason) {
        request.getmain() == MDM_GR_LOGON ? refuseLogon(link, reason) : refuseRequest(link, reason);
    });
    server.onClosed
        .connect([this](Link& link) {
            // A private room keeps its seat for the player's return; its series goes on meanwhile.
            if (auto* table = tableOf(link.userId);
                table && !table->seating().link() && !table->holdsPlayer() && !table->series()) {
                table->vacate();
            }
        })
        .detach();
}

void RummyServer::serveMoves(PacketServer& server) {
    // Registers a move that carries a record. The inner handler copies the member pointer, because
    // it runs long after serveMoves has returned and its locals are gone.
    const auto serve = [&]<typename Request>(std::uint16_t sub, void (Table::*move)(const Request&)) {
        server.on<Request>(MDM_GF_GAME, sub, [this, move](Link& link, const Request& request) {
            atTable(link, [&](Table& table) { (table.*move)(request); });
        });
    };
    serve(SUB_C_DISCARD, &Table::requestDiscard);
    serve(SUB_C_FINISH, &Table::requestFinish);
    serve(SUB_C_DECLARE, &Table::requestDeclare);
    server.on(MDM_GF_GAME, SUB_C_DROP, [this](Link& link, InputStream&) { atTable(link, &Table::requestDrop); });
    // Both draw messages come without a body, so the message number alone tells requestDraw which
    // of the two was sent.
    for (const auto sub : {SUB_C_DEAL_CARD, SUB_C_GET_CARD}) {
        server.on(MDM_GF_GAME, sub, [this, sub](Link& link, InputStream&) {
            atTable(link, [sub](Table& table) { table.requestDraw(sub == SUB_C_GET_CARD); });
        });
    }
}

// The user id is put on the link only after the password and the room have been checked, and the
// private branch comes after that, because later messages find their table by this id.
void RummyServer::logOn(Link& link, std::uint16_t roomId, const CMD_GR_LogonMobile& request) {
    auto* account = sandbox_.accounts().authenticate(request.dwUserID, request.szDynamicPassword);
    const auto room = sandbox_.get<Catalog>().room(roomId);
    if (!account || !room || request.wGameID != room->wKindID) {
        return refuseLogon(link, "Operation failed");
    }
    link.userId = account->userId;
    if (room->wServerType == yl::GAME_GENRE_PERSONAL) {
        // A private table seats nobody at the logon: the client creates, searches and sits down itself.
        return sandbox_.get<PrivateRooms>().logOn(link, *account, *room);
    }

    auto* table = tableOf(account->userId);
    // A player held by a hand must go back to it. In the same room the new link takes over the
    // table; from another room the logon fails, with the ids of the room that holds the seat.
    if (table && table->holdsPlayer()) {
        if (const auto& held = table->seating().room(); held.wServerID != roomId) {
            return link.send(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE,
                             CMD_GR_LogonFailure{CMD_GR_LogonFailure::seatedElsewhere, held.wServerID, held.wKindID,
                                                 "You are still playing in another room. Go back to it?"});
        }
        table->attach(link);
        return sendRoom(table->seating(), true);
    }
    if (table) {
        table->vacate();
    }
    // The old seat is already given up here, so the locks are cleared along with the refusal. A
    // score equal to lEnterScore is enough to enter.
    if (account->score < room->lEnterScore) {
        account->lockKindId = account->lockServerId = 0;
        return refuseLogon(link, "insufficient game coins");
    }
    sendRoom(seat(link, *account, *room, 0).seating(), false);
}

// Replaces the account's table without vacating it, so callers must have done that before.
// References to the old table are dead afterwards.
Table& RummyServer::seat(Link& link, Account& account, const tagGameServer& room, std::uint16_t tableId) {
    auto& table = tables_[account.userId];
    table = std::make_unique<Table>(sandbox_, script_, Seating(sandbox_, account, room, tableId, script_.bots),
                                    &sandbox_.get<Records>());
    table->attach(link);
    return *table;
}

void RummyServer::changeTable(Table& table) {
    if (table.holdsPlayer()) {
        return refuseRequest(*table.seating().link(), "You can not change tables during a hand.");
    }
    table.vacate();
    // A copy and not a reference: seat destroys the old table and its seating with it, while the
    // link, player and room are still needed below.
    const Seating left = table.seating();
    left.announceBotsLeft();
    left.announcePlayerStatus(yl::US_FREE);

    // The numbers wrap around, so table 7 of the 8 is followed by table 0.
    const auto nextId = static_cast<std::uint16_t>((left.tableId() + 1) % tablesInRoom);
    const auto& seating = seat(*left.link(), left.player(), left.room(), nextId).seating();
    seating.announceBots();
    seating.announcePlayerStatus(yl::US_SIT);
}

} // namespace zandrel::sandbox
