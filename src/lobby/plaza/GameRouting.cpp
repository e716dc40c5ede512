/*
 * Decides how a chosen game is entered and records its kind and genre in the login state first.
 * Practice mode picks a room by the game's name, some kinds go straight to a room of level 2, and
 * the others open the room list.
 */
#include "lobby/plaza/GameRouting.h"

#include "account/PlayerStanding.h"
#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/RoomChoice.h"

namespace zandrel {
namespace {

constexpr int directLevel = 2;

bool entersDirectly(int kindId) {
    const bool playedAlone = kindId == kinds::crash || kindId == 71 || kindId == 72;
    // Crowd games skip the list only while the player's standing is below the minimum pay for
    // choosing rooms.
    return playedAlone || (isCrowdGame(kindId) && !standing().isGtBRRoomSelectMinPay());
}

void enterDirectly(PlazaHost& host, int kindId) {
    const auto room = roomLookup().GetGameRoomInfo(directLevel, kindId);
    // A balance equal to the entry score is enough. If the lookup finds no room, the balance goes
    // unchecked and the level is still requested.
    if (room && loginState().tabAccountInfo.lUserScore < room->lEnterScore) {
        askToAddCash(host, room->lEnterScore, [&host] { host.popAddCash({}); });
    } else {
        host.enterRoomOfLevel(directLevel);
    }
}

void enterPracticeRoom(PlazaHost& host, std::string_view gameName) {
    constexpr std::pair<std::string_view, int> levels[] = {{"teenpatti", 2}, {"joker", 102}, {"ak47", 202}};
    // Replaces the gold genre that routeToGame() has just set. A name outside the table enters no
    // room.
    loginState().nCurGameServerType = yl::GAME_GENRE_SCORE;
    for (const auto& [name, level] : levels) {
        if (name == gameName) {
            host.enterRoomOfLevel(level);
        }
    }
}

} // namespace

void routeToGame(PlazaHost& host, int kindId, const GameEntry& tapped) {
    loginState().nCurGameKind = kindId;
    loginState().nCurGameServerType = yl::GAME_GENRE_GOLD;
    if (kindId == kinds::teenPatti) {
        processState().teenpattiMode = tapped.teenpattiMode.value_or(0);
    }
    if (clientConfig().MODE_SHENHE) {
        enterPracticeRoom(host, tapped._GameName);
    } else if (entersDirectly(kindId)) {
        enterDirectly(host, kindId);
    } else {
        host.enterRoomList();
    }
}

} // namespace zandrel
