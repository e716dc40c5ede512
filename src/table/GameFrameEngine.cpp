/*
 * Drives a room session from connecting to leaving: it logs on, sorts incoming packets by main
 * command, and keeps the room's configuration, table states and own seat in `room_`. A fresh
 * connection clears that state before the logon is sent, and the server's configuration, user and
 * table packets fill it again. The finished logon then reports success and announces a seat the
 * player already has. The view decides who hears of a packet, as the lobby scene and a game's
 * layer are told apart by casts at the moment of use. Failures are reported as text, except a lost
 * link during a game, which starts a reconnect.
 */
#include "table/GameFrameEngine.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Language.h"
#include "foundation/SceneTags.h"
#include "foundation/ZOrders.h"
#include "platform/EventClientTrack.h"
#include "protocol/Codec.h"
#include "protocol/RoomServiceRecords.h"
#include "table/privateroom/PriRoom.h"
#include "ui/QueryDialog.h"
#include "ui/RoomHost.h"

namespace zandrel {

using ExternalFun::getGameLanguage;

namespace {

// The exchange clears the flag as it reads it, so one click on a room yields at most one failure
// record, however many errors follow.
void recordFailedEntry(const std::string& text) {
    if (std::exchange(EventClientTrack::getInstance().bClickEnterRoom, false)) {
        EventClientTrack::record(ClientPoint::ROOMLAYER_SELECT_GAME_FAILD, text);
    }
}

} // namespace

// Has to run before the connection is made, because the logon packet carries both values. The kind
// is narrowed to 16 bits and the version to 32.
GameFrameEngine& GameFrameEngine::setKindInfo(int kindId, std::int64_t kindVersion) {
    kindId_ = static_cast<std::uint16_t>(kindId);
    kindVersion_ = static_cast<std::uint32_t>(kindVersion);
    return *this;
}

void GameFrameEngine::setScene(Node* scene) {
    scene_ = scene;
}

// Gives null when no scene was set, when it is gone, or when the node is not a `RoomHost`, so
// callers test the result.
RoomHost* GameFrameEngine::scene() const {
    return dynamic_cast<RoomHost*>(scene_.get());
}

RoomView* GameFrameEngine::view() const {
    return dynamic_cast<RoomView*>(getViewFrame());
}

RoomHost* GameFrameEngine::lobbyView() const {
    return dynamic_cast<RoomHost*>(getViewFrame());
}

void GameFrameEngine::tellEnterTable() {
    if (auto* lobby = lobbyView()) {
        lobby->onEnterTable();
    } else if (auto* game = view()) {
        game->onEnterTable();
    }
}

// The login's data outlives the room, so its waiting-to-quit flag has to be cleared here by hand;
// otherwise `onRoomClosed` would skip the game's exit in the next room.
void GameFrameEngine::onInitData() {
    room_ = {};
    users_ = {};
    voice_.clearVoiceQueue();
    login_.bWaitQuit = false;
}

void GameFrameEngine::OnResetGameEngine() {
    if (auto* game = view()) {
        game->OnResetGameEngine();
    }
}

bool GameFrameEngine::IsAllowPlazzScoreChange() const {
    return GetServerType() != yl::GAME_GENRE_SCORE && GetServerType() != yl::GAME_GENRE_EDUCATE;
}

const UserItem* GameFrameEngine::GetMeUserItem() const {
    return users_.find(login_.bVideo ? login_.dwVideoUserID : login_.tabAccountInfo.dwUserID);
}

void GameFrameEngine::setOwnSeat(std::uint16_t table, std::uint16_t chair) {
    room_.table = table;
    room_.chair = chair;
    // A later logon to the private room sits down at this table again, also when the room's creation, and no search,
    // gave the player the seat.
    if (login_.bPrivateRoom && table != yl::INVALID_TABLE) {
        PriRoom::getInstance().noteOwnTable(table);
    }
}

// Index 1 looks up table id 0. Index 0 becomes -1, which is never stored, and gives an empty
// result like an id the server has not sent.
std::optional<tabTableStatus> GameFrameEngine::getTableInfo(int index) const {
    const auto found = room_.tables.find(index - 1);
    return found == room_.tables.end() ? std::nullopt : std::optional(found->second);
}

void GameFrameEngine::onLogonRoom() {
    if (login_.m_enterServerInfo) {
        connectIfNeeded();
    } else {
        fail(tr("game_info_tip5"));
    }
}

// Resets first and logs on second, so that whatever the server sends in reply lands in an empty
// room.
void GameFrameEngine::onConnectCompeleted() {
    onInitData();
    const CMD_GR_LogonMobile logon{.wGameID = kindId_,
                                   .dwProcessVersion = kindVersion_,
                                   .dwUserID = login_.tabAccountInfo.dwUserID,
                                   .szDynamicPassword = login_.tabAccountInfo.szDynamicPass,
                                   .szMachineID = processState().szMachine};
    if (!sendSocketData(makePacket(MDM_GR_LOGON, SUB_GR_LOGON_MOBILE, logon))) {
        fail(tr("game_info_tip4"));
    }
}

bool GameFrameEngine::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    // Game and bank packets are dropped unless the view is a `RoomView` at that moment. The signal
    // for other commands passes on the body alone, without the main or sub command.
    switch (main) {
    case MDM_GR_LOGON: onSocketLogonEvent(sub, body); break;
    case MDM_GR_CONFIG: onSocketConfigEvent(sub, body); break;
    case MDM_GR_USER: onSocketUserEvent(sub, body); break;
    case MDM_GR_STATUS: onSocketStatusEvent(sub, body); break;
    case MDM_GF_FRAME: onSocketFrameEvent(sub, body); break;
    case MDM_GR_PROPERTY: onSocketPropEvent(sub, body); break;
    case MDM_GF_GAME:
        if (auto* game = view()) {
            game->onEventGameMessage(sub, body);
        }
        break;
    case MDM_GR_INSURE:
        if (auto* game = view()) {
            game->onSocketInsureEvent(sub, body);
        }
        break;
    default: onOtherCommand.emit(body);
    }
    return false;
}

void GameFrameEngine::onSocketLogonEvent(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GR_LOGON_FAILURE: onSocketLogonFailure(read_netdata<CMD_GR_LogonFailure>(body)); break;
    case SUB_GR_LOGON_FINISH: onSocketLogonFinish(); break;
    case SUB_GR_UPDATE_NOTIFY: fail(tr("game_info_tip2")); break;
    default: break;
    }
}

void GameFrameEngine::onSocketLogonFailure(const CMD_GR_LogonFailure& failure) {
    onCloseSocket();
    // Being seated in another room is the one refusal that is not reported as a failure: the
    // player is asked instead whether to go there. Without a scene there is nobody to ask, and
    // nothing is reported.
    if (failure.lErrorCode != CMD_GR_LogonFailure::seatedElsewhere) {
        fail(tr("game_info_tip6") + ":" + getGameLanguage(failure.szDescribeString));
        return;
    }
    RoomHost* lobby = scene();
    if (!lobby) {
        return;
    }
    lobby->dismissPopWait();
    const auto onAnswer = [lobby, failure, &login = login_](bool confirmed) {
        // Only a yes touches the login. The kind and the locked server are written before the
        // call, which takes the lobby to that server.
        if (confirmed) {
            login.nCurGameKind = failure.wKindID;
            login.tabAccountInfo.dwLockServerID = failure.wServerID;
            lobby->logonRoomByLockServerID();
        }
    };
    scene_->addChild(create<QueryDialog>(failure.szDescribeString, onAnswer), yl::ZORDER::Z_INVITE_DLG)
        ->setCanTouchOutside(false);
}

std::optional<tagMobileUserInfoHead> GameFrameEngine::tableUser(std::uint16_t table, std::uint16_t chair) const {
    const auto seated = getTableUserItem(table, chair);
    return seated ? std::optional<tagMobileUserInfoHead>(*seated) : std::nullopt;
}

void GameFrameEngine::onSocketLogonFinish() {
    // The own record is still on its way, so its absence must not be taken for the failure below.
    if (room_.delayEnter) {
        return;
    }
    if (!GetMeUserItem()) {
        fail(tr("game_info_tip1"));
        return;
    }
    // Reported before the seat is announced. `tellEnterTable` looks up the view afresh, so it
    // reaches whichever view is set after the report.
    report(SessionReady{});
    // A private room leaves the next step to `PriRoom`. Elsewhere only a player who already has a
    // table goes straight into the game; without one, the session stays in the room.
    if (login_.bPrivateRoom) {
        PriRoom::getInstance().onLoginPriRoomFinish();
    } else if (hasTable()) {
        tellEnterTable();
        SendGameOption();
    }
    // The early returns above leave the lock in place, so it is dropped only once the logon has
    // succeeded.
    login_.tabAccountInfo.dwLockServerID = 0;
    login_.tabAccountInfo.dwLockKindID = 0;
}

void GameFrameEngine::onSocketConfigEvent(std::uint16_t sub, InputStream& body) {
    if (sub == SUB_GR_CONFIG_SERVER) {
        // Has to be stored before the two lines below, which read the rule bits out of it.
        room_.config = read_netdata<CMD_GR_ConfigServer>(body);
        login_.dwServerRule = GetServerRule();
        room_.antiCheat = IsAllowAvertCheatMode();
    }
}

void GameFrameEngine::onSocketStatusEvent(std::uint16_t sub, InputStream& body) {
    if (sub == SUB_GR_TABLE_INFO) {
        int table = 0;
        // The packet carries no ids: a status's position is its table id, starting at 0.
        for (const tabTableStatus& status : read_netdata<CMD_GR_TableInfo>(body).TableStatus) {
            room_.tables[table++] = status;
        }
        if (auto* game = view()) {
            game->onGetTableInfo();
        }
    } else if (sub == SUB_GR_TABLE_STATUS) {
        const auto status = read_netdata<CMD_GR_TableStatus>(body);
        room_.tables[status.wTableID] = status.TableStatus;
        if (auto* game = view()) {
            // The game counts tables from 1, as `getTableInfo` does: table id 4 is passed as 5.
            game->upDataTableStatus(status.wTableID + 1);
        }
    }
}

// Outside a game the error ends in a failure text. Inside one the game is told that the link is
// lost, and the reconnect display is started unless a reconnect is already running.
void GameFrameEngine::onSocketError(const SocketError& error) {
    const std::string& message = error.message;
    // A reconnect in progress keeps its waiting display.
    if (scene() && !scene()->isReconnecting()) {
        scene()->dismissPopWait();
    }
    onCloseSocket();
    RoomHost* lobby = scene();
    if (!lobby || lobby->getCurrentTag() != yl::SCENE_GAME) {
        fail(message.empty() ? tr("network_error3") : message);
        recordFailedEntry(message.empty() ? tr("network_error3") : "");
        return;
    }
    recordFailedEntry("");
    // During a new logon the view is the scene again, while the game is still on the screen.
    if (auto* game = dynamic_cast<RoomView*>(lobby->getCurrentLayer())) {
        game->onLinkLost();
    }
    if (!lobby->isReconnecting()) {
        lobby->showReConnect();
    }
}

} // namespace zandrel
