#include "sandbox/private/PrivateRooms.h"

#include "protocol/CMD_Game.h"
#include "protocol/RoomServiceRecords.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr std::uint16_t rummyKind = 57;
constexpr std::uint16_t tablesInRoom = 8;
constexpr const char* diamondKey = "diamond";
constexpr const char* noPrivateServer = "Private rooms are closed for this game.";

} // namespace

std::int64_t PrivateRooms::diamondsOf(const Account& account) {
    return account.state[diamondKey].integer().value_or(startingDiamonds);
}

bool PrivateRooms::takeDiamonds(Account& account, std::int64_t count) {
    const std::int64_t left = diamondsOf(account) - count;
    if (left < 0) {
        return false;
    }
    account.state.set(diamondKey, left);
    return true;
}

PrivateRooms::PrivateRooms(Sandbox& sandbox) : sandbox_(sandbox) {
    PacketServer& login = sandbox.login();
    static constexpr auto main = MDM_MB_PERSONAL_SERVICE;

    login.on<CMD_MB_GetPersonalParameter>(main, SUB_MB_GET_PERSONAL_PARAMETER,
                                          [this](Link& link, const auto&) { sendParameters(link); });
    serve<CMD_MB_QueryGameServer>(
        sandbox, main, SUB_MB_QUERY_GAME_SERVER, [this](Link& link, Account& account, const CMD_MB_QueryGameServer&) {
            const auto server = privateServer();
            if (!server || diamondsOf(account) < createFee) {
                link.send(main, SUB_MB_QUERY_GAME_SERVER_RESULT,
                          CMD_MB_QueryGameServerResult{.szErrDescrybe = noPrivateServer});
                return;
            }
            link.send(main, SUB_MB_QUERY_GAME_SERVER_RESULT, CMD_MB_QueryGameServerResult{server->wServerID, true, {}});
        });
    login.on<CMD_MB_SerchServerTable>(main, SUB_MB_SEARCH_SERVER_TABLE, [this](Link& link, const auto& search) {
        const PrivateRoom* room = find(search.dwPersonalRoomID);
        if (!room || room->state == Define_Private::END_STATE) {
            link.send(main, SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{});
            return;
        }
        link.send(main, SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{room->serverId, room->tableId, rummyKind});
    });
    login.on<CMD_MB_SearchServerTable>(
        main, SUB_MB_DISSUME_SEARCH_SERVER_TABLE, [this](Link& link, const auto& search) {
            const PrivateRoom* room = find(search.dwPersonalRoomID);
            link.send(main, SUB_MB_DISSUME_SEARCH_RESULT,
                      room ? CMD_MB_DissumeSearchResult{room->serverId, room->tableId} : CMD_MB_DissumeSearchResult{});
        });
    login.on<CMD_MB_SearchServerTable>(main, SUB_MB_QUERY_ROOM_PASSWORD, [this](Link& link, const auto& search) {
        const PrivateRoom* room = find(search.dwPersonalRoomID);
        // Only the owner learns the password to share it.
        const bool owns = room && room->ownerId == link.userId;
        link.send(main, SUB_MB_QUERY_ROOM_PASSWORD_RESULT, CMD_MB_QueryRoomPwdResult{owns ? room->password : 0});
    });
    serve<CMD_MB_QeuryPersonalRoomList>(
        sandbox, main, SUB_MB_QUERY_PERSONAL_ROOM_LIST,
        [this](Link& link, Account& account, const CMD_MB_QeuryPersonalRoomList&) { sendCreatedRooms(link, account); });
    for (const auto& server : sandbox.servers()) {
        if (server->name() == "game") {
            serveTables(*server);
        }
    }
    login.on<CMD_MB_S_C_QueryGameServer>(main, SUB_MB_QUERY_GOLD_ROOM_LIST, [](Link& link, const auto&) {
        // Every private room here is played for score: the list is empty.
        link.send(main, SUB_MB_QUERY_GOLD_ROOM_LIST_RESULT);
        link.send(main, SUB_MB_QUERY_GOLD_ROOM_LIST_FINISH);
    });
}

void PrivateRooms::logOn(Link& link, const Account& account, const tagGameServer& room) {
    link.send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, CMD_GR_LogonSuccess{});
    link.send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
              CMD_GR_ConfigServer{tablesInRoom, rummy::GAME_PLAYER, room.wServerType, room.dwServerRule});
    link.send(MDM_GR_CONFIG, SUB_GR_CONFIG_FINISH);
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
                                      .lCellScore = room.cellScore,
                                      .dwPersonalRoomID = room.number,
                                      .cbIsJoinGame = 1,
                                      .bRoomPwd = static_cast<std::uint8_t>(room.password != 0),
                                      .cbPayMode = room.payMode});
}

void PrivateRooms::serveTables(PacketServer& server) {
    static constexpr auto main = MDM_GR_PERSONAL_TABLE;
    server.on<rummy::CMD_GR_CreateTable>(main, SUB_GR_CREATE_TABLE, [this](Link& link, const auto& request) {
        Account* owner = sandbox_.accounts().find(link.userId);
        if (!owner || !takeDiamonds(*owner, createFee)) {
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, "Not enough diamonds to create a room."});
            return;
        }
        PrivateRoom* room = create(*owner, request.dwDrawCountLimit, request.lCellScore,
                                   static_cast<std::uint8_t>(request.wJoinGamePeopleCount), request.cbPayMode,
                                   request.cbPasswdMode == Define_Private::SET_PASSWD);
        if (!room) {
            link.send(main, SUB_GR_CREATE_FAILURE, CMD_GR_CreateFailure{1, noPrivateServer});
            return;
        }
        room->groupId = request.dwGroupID;
        link.send(main, SUB_GR_CREATE_SUCCESS,
                  CMD_GR_CreateSuccess{room->number, room->rounds, request.dwDrawTimeLimit, diamondsOf(*owner)});
        sendTip(link, *room);
        onCreated.emit(*room);
    });
    server.on<CMD_GR_QueryJoinInfo>(main, SUB_GR_QUERY_JOIN_INFO, [this](Link& link, const auto& request) {
        const auto room =
            std::ranges::find(rooms_, static_cast<std::uint16_t>(request.dwTableID), &PrivateRoom::tableId);
        if (room == rooms_.end()) {
            return;
        }
        const CMD_GR_QueryJoinInfoResult join{.bRoomPwd = static_cast<std::uint8_t>(room->password != 0),
                                              .cbPayMode = room->payMode,
                                              .dwDrawCountLimit = room->rounds,
                                              .lDiamondFee = createFee / 2,
                                              .dwRommerID = room->ownerId};
        // The rule bytes: 1, then the players twice.
        link.send(makePacket(main, SUB_GR_QUERY_JOIN_INFO_RESULT, join,
                             std::vector<std::uint8_t>{1, room->players, room->players}));
    });
    server.on<CMD_GR_HostDissumeGame>(main, SUB_GR_HOSTL_DISSUME_TABLE, [this](Link& link, const auto& request) {
        auto room = std::ranges::find_if(rooms_, [&](const PrivateRoom& each) {
            return each.tableId == request.dwTableID && each.ownerId == request.dwUserID &&
                   each.state != Define_Private::END_STATE;
        });
        // Only the owner dismisses, and only a room that is still open.
        if (room == rooms_.end() || request.dwUserID != link.userId) {
            link.send(main, SUB_GR_CANCEL_TABLE_RESULT, CMD_GR_DissumeTable{});
            return;
        }
        end(*room);
        link.send(main, SUB_GR_CANCEL_TABLE_RESULT,
                  CMD_GR_DissumeTable{1, room->number, wireDate(sandbox_.clock(), room->endedAt)});
    });
}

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
                                       .cbIsJoinGame = 1,
                                       .cbMinPeople = 2,
                                       .cbMaxPeople = rummy::GAME_PLAYER,
                                       .lMinCellScore = 100,
                                       .lMaxCellScore = 100000,
                                       .wCanCreateCount = Define_Private::MAX_CREATE_PERSONAL_ROOM,
                                       .dwPlayTurnCount = 25,
                                       .dwTimeAfterCreateRoom = 3600};
    link.send(main, SUB_MB_PERSONAL_PARAMETER, option);
    std::vector<tagPersonalTableParameter> fees;
    for (const std::uint32_t rounds : {5U, 10U, 25U}) {
        fees.push_back({.cbPlayMode = 0,
                        .dwDrawTimeLimit = 10,
                        .dwDrawCountLimit = rounds,
                        .lFeeScore = createFee,
                        .wAAPayFee = static_cast<std::uint16_t>(createFee / 2)});
    }
    link.send(main, SUB_MB_PERSONAL_FEE_PARAMETER, fees);
    link.send(main, SUB_MB_PERSONAL_CELL_SCORE, tagPersonalCellScore{{100, 500, 1000, 5000, 10000}});
    link.send(main, SUB_MB_QUERY_PERSONAL_END);
}

PrivateRoom* PrivateRooms::create(Account& owner, std::uint32_t rounds, std::int64_t cellScore, std::uint8_t players,
                                  std::uint8_t payMode, bool withPassword) {
    const auto server = privateServer();
    if (!server) {
        return nullptr;
    }
    PrivateRoom room{.number = nextNumber_++,
                     .password =
                         withPassword ? static_cast<std::uint32_t>(sandbox_.random().between(100000, 999999)) : 0,
                     .ownerId = owner.userId,
                     .serverId = server->wServerID,
                     .tableId = static_cast<std::uint16_t>(rooms_.size() % tablesInRoom),
                     .rounds = rounds,
                     .cellScore = cellScore,
                     .players = players,
                     .payMode = payMode,
                     .createdAt = sandbox_.clock().now()};
    return &rooms_.emplace_back(room);
}

PrivateRoom* PrivateRooms::find(std::uint32_t number) {
    const auto room = std::ranges::find(rooms_, number, &PrivateRoom::number);
    return room == rooms_.end() ? nullptr : &*room;
}

void PrivateRooms::end(PrivateRoom& room) {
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
        info.sysDissumeTime = room.endedAt ? wireDate(sandbox_.clock(), room.endedAt) : SYSTEMTIME{};
        info.cbPayMode = room.payMode;
        info.lPlayerCount = room.players;
        items.push_back(info);
    }
    std::size_t sent = 0;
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

} // namespace zandrel::sandbox
