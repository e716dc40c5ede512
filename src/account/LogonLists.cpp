#include "account/LogonLists.h"

#include "account/PrivateRoomLists.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Json.h"
#include "protocol/Codec.h"

namespace zandrel {
namespace {

template <WireRecord Record>
bool holdsWholeRecords(const InputStream& body) {
    return body.remaining() % wireSize<Record> == 0;
}

GameEntry gameEntryOf(const tagGameItem& item) {
    GameEntry game;
    game._KindID = item.wKindID;
    game._GameName = item.szKindName;
    game._KindVersion = item.dwClientVersion;
    game._ServerResVersion = item.dwResVersion;
    game._SortId = item.wSortID;
    game.setModuleName(item.szModuleName);
    return game;
}

} // namespace

void LogonLists::start() {
    rooms_.clear();
    login_.roomlist.clear();
    if (PrivateRoomLists* privateRooms = privateRoomLists()) {
        privateRooms->forgetPrivateGames();
    }
}

bool LogonLists::readRooms(InputStream& body) {
    if (!holdsWholeRecords<tagGameServer>(body)) {
        return false;
    }
    for (const tagGameServer& room : readRecords<tagGameServer>(body)) {
        // A game is listed even when all its rooms are dropped.
        std::vector<GameRoom>& roomsOfGame = rooms_[room.wKindID];
        if (room.wServerType == yl::GAME_GENRE_PERSONAL) {
            if (!processState().bEnableRoomCard) {
                continue;
            }
            if (PrivateRoomLists* privateRooms = privateRoomLists()) {
                privateRooms->notePrivateRoom(room);
            }
        }
        roomsOfGame.push_back({room});
    }
    return true;
}

bool LogonLists::readGames(InputStream& body) {
    if (!holdsWholeRecords<tagGameItem>(body)) {
        return false;
    }
    for (const tagGameItem& item : readRecords<tagGameItem>(body)) {
        std::erase_if(login_.gamelist, [&](const GameEntry& game) { return game._KindID == item.wKindID; });
        login_.gamelist.push_back(gameEntryOf(item));
    }
    return true;
}

bool LogonLists::readAgentKinds(InputStream& body) {
    agentSortIds_.clear();
    if (!holdsWholeRecords<tagAgentKind>(body)) {
        return false;
    }
    for (const tagAgentKind& kind : readRecords<tagAgentKind>(body)) {
        agentSortIds_[kind.wKindID] = kind.wSortID;
    }
    return true;
}

bool LogonLists::readProperties(InputStream& body) {
    if (!holdsWholeRecords<tagPropertyInfo>(body)) {
        return false;
    }
    for (const tagPropertyInfo& property : readRecords<tagPropertyInfo>(body)) {
        login_.tabPropertyItem.push_back({property});
    }
    return true;
}

void LogonLists::readConfig(InputStream& body) {
    const auto config = Json::parse(body.readByteText());
    if (!config || !login_.tabAccountInfo.configs.store(*config)) {
        throw std::runtime_error("a configuration from the login server is not a JSON object with a ConfigID");
    }
}

void LogonLists::finish() {
    PrivateRoomLists* privateRooms = privateRoomLists();
    for (auto& [kind, rooms] : rooms_) {
        std::ranges::stable_sort(rooms, {}, &GameRoom::wSortID);
        for (int index = 0; GameRoom & room : rooms) {
            room._nRoomIndex = ++index;
        }
        if (privateRooms) {
            privateRooms->storeRoomList(kind, rooms);
        }
        login_.roomlist[kind] = rooms;
    }
}

void LogonLists::readOnlineInfo(InputStream& body) {
    onlineInfo_.clear();
    for (const tagOnlineInfo& level : read_netdata<CMD_MB_KindOnline>(body).OnlineInfo) {
        onlineInfo_.push_back({level, level.dwOnlineCount + level.dwAndroidCount});
    }
}

} // namespace zandrel
