// The room session's handlers of MDM_GF_FRAME and MDM_GR_PROPERTY.

#include "account/DailyGates.h"
#include "account/DeviceSettings.h"
#include "account/LoginDataManager.h"
#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Files.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "platform/EventClientTrack.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "protocol/Codec.h"
#include "protocol/LobbyRecords.h"
#include "protocol/RoomServiceRecords.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "table/Marquee.h"
#include "ui/RoomHost.h"

#include <fmt/format.h>

namespace zandrel {

using ExternalFun::getGameLanguage;

namespace {

// A push's `cbSendMessageType`. Any other is a marquee notice.
constexpr std::uint8_t loggedInElsewhere = 4;
constexpr std::uint8_t shopChanged = 5;

constexpr double forcedMoveDelay = 3;
constexpr int forcedMoveLevels = 2;

// One of the three bits is enough, whatever other bits the type carries.
bool closes(std::uint16_t messageType) {
    return (messageType & (yl::SMT_CLOSE_ROOM | yl::SMT_CLOSE_GAME | yl::SMT_CLOSE_LINK)) != 0;
}

// Adds to the list the session already has. A prop id that is present keeps its entry and its
// count, so receiving the same list twice changes nothing.
void listProps(std::vector<PropertyItem>& list, const std::vector<tagPropertyInfo>& props) {
    for (const tagPropertyInfo& prop : props) {
        // Only interactive props of platform kinds 0 and 1 are taken.
        if (prop.cbPlatformKind > 1 || prop.wKind != yl::PROP_INTERACT) {
            continue;
        }
        if (std::ranges::count(list, prop.dwPropID, &PropertyItem::dwPropID) == 0) {
            list.push_back({prop});
        }
        // Highest sort id first; props with equal ids keep the order in which they came.
        std::ranges::stable_sort(list, std::greater(), &PropertyItem::dwSortID);
    }
}

// An id that is not listed is ignored, so the props have to be listed before their counts arrive.
void setPropCount(std::vector<PropertyItem>& list, std::uint32_t propId, int count) {
    for (PropertyItem& prop : list) {
        if (prop.dwPropID == propId) {
            prop.cbPropCount = count;
        }
    }
}

/// When the prop's flight ends.
double propSoundDelay(std::uint32_t propId) {
    switch (propId) {
    case 3: return 0.45;
    case 4: return 1;
    default: return 0.7;
    }
}

} // namespace

void GameFrameEngine::onSocketFrameEvent(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    // Kept for the scene packet, which is handed to the game together with this status. The status
    // therefore has to arrive first.
    case SUB_GF_GAME_STATUS: room_.gameStatus = read_netdata<CMD_GF_GameStatus>(body).cbGameStatus; break;
    case SUB_GF_GAME_SCENE:
        if (auto* game = view()) {
            game->onEventGameScene(room_.gameStatus, body);
            // The scene of the new table ends a change of table. Without a game view the scene is
            // not delivered and the flag stays set.
            room_.changingDesk = false;
        }
        break;
    case SUB_GF_PAOMADENG_SYSTEM_MESSAGE: onSocketPush(body); break;
    case SUB_GF_SYSTEM_MESSAGE: onSocketSystemMessage(read_netdata<CMD_GF_SystemMessage>(body)); break;
    case SUB_GF_ACTION_MESSAGE:
        // Only the closing bits of an action message matter here; other types are ignored.
        if (closes(read_netdata<CMD_GF_ActionMessage>(body).wType)) {
            onRoomClosed();
        }
        break;
    case SUB_GF_USER_CHAT: {
        const auto chat = read_netdata<CMD_GF_S_UserChat>(body);
        onSocketChat({chat.dwSendUserID, {}, chat.szChatString, {}});
        break;
    }
    case SUB_GF_USER_EXPRESSION: {
        const auto expression = read_netdata<CMD_GF_S_UserExpression>(body);
        onSocketChat({expression.dwSendUserID, {}, {}, expression.wItemIndex});
        break;
    }
    case SUB_GF_USER_VOICE: voice_.receive(body); break;
    case SUB_GF_NOTICE_READ:
        if (auto* game = view()) {
            game->onGetNoticeReady();
        }
        break;
    case SUB_GF_FORCED_CONTROL: onSocketForcedControl(read_netdata<CMD_GF_ForcedControl>(body)); break;
    case SUB_GF_BANKRUPTCY: onSocketBankruptcy(yl::Guid_Type::Bankruptcy); break;
    case SUB_GF_BANKRUPTCY_LOTTERY: onSocketBankruptcyLottery(body); break;
    default: break;
    }
}

void GameFrameEngine::onSocketSystemMessage(const CMD_GF_SystemMessage& message) {
    const std::uint16_t type = message.wType;
    // The toast depends on the close-game bit alone and is shown in addition to whatever follows,
    // so the player still sees the reason after the game has gone.
    if ((type & yl::SMT_CLOSE_GAME) != 0) {
        showToast(getGameLanguage(message.szString), 3);
    }
    // The two low-balance types are compared as whole values, so they go to the game as messages
    // even when they carry a closing bit.
    if (closes(type) && type != CMD_GF_SystemMessage::lowBalance && type != CMD_GF_SystemMessage::lowBalanceShown) {
        onRoomClosed();
    } else if (auto* game = view()) {
        game->onSystemMessage(type, message.szString);
    }
}

void GameFrameEngine::onRoomClosed() {
    // Cleared first, because an own stand-up in an anti-cheat room only resets the game.
    setEnterAntiCheatRoom(false);
    // A game on the screen is told to leave by itself. If there is none, or the player is already
    // waiting to quit, the connection is closed directly.
    if (auto* game = view(); game && !login_.bWaitQuit) {
        game->onExitRoom();
    } else {
        onCloseSocket();
    }
}

void GameFrameEngine::onSocketPush(InputStream& body) {
    const auto push = read_netdata<CMD_GR_SendMessage>(body);
    RoomHost* lobby = scene();
    if (push.cbSendMessageType == loggedInElsewhere) {
        EventClientTrack::record(ClientPoint::GAME_LOGIN_ELSEWHERE);
        if (lobby) {
            lobby->exitPlaza(true, true);
        }
    } else if (push.cbSendMessageType == shopChanged) {
        // Needs no scene, unlike the other two branches.
        LoginDataManager::getInstance().refreshShopConfig();
    } else if (lobby && !clientConfig().MODE_SHENHE && clientConfig().isOpenGoldMode == 1) {
        // The marquee goes to the layer on the screen, not to the session's view, and is dropped
        // if that layer is not a `GameModel`. The current time in milliseconds serves as its id.
        if (auto* game = dynamic_cast<GameModel*>(lobby->getCurrentLayer())) {
            game->onAddGameTrumpet(
                {.marqueetitle = push.szSystemMessage, .id = std::to_string(wallClock().nowMillis())});
        }
    }
}

bool GameFrameEngine::isTableMate(std::uint32_t userId) const {
    const UserItem* listed = users_.find(userId);
    // Without the `hasTable` test, a player with no seat would match other users with no seat,
    // since both would hold the invalid table number.
    return listed && hasTable() && listed->wTableID == room_.table;
}

void GameFrameEngine::onSocketChat(ChatRecord record) {
    if (!isTableMate(record.dwSendUserID)) {
        return;
    }
    // Copied rather than referenced, because the panel and the game are called below and the user
    // list may change meanwhile. The lookup cannot fail here, as `isTableMate` has just found the
    // user.
    const UserItem sender = *users_.find(record.dwSendUserID);
    record.szNick = sender.szNickName;
    if (chatPanel_) {
        chatPanel_->addChatRecordWith(record);
    }
    if (auto* game = view()) {
        game->addChatRecordWithGame(record);
    }
    // Asked for again, since the call above may have changed the view or closed it.
    auto* game = view();
    if (!game) {
        return;
    }
    // Tests whether there is an index, not its value, so expression 0 counts too. An expression
    // ends here and never reaches the phrase lookup.
    if (record.wItemIndex) {
        game->onUserExpression(record, sender.wChairID);
        return;
    }
    if (const auto phrase = chatPanel_ ? chatPanel_->compareWithText(record.szChatString) : std::nullopt) {
        // The gender comes from the server and the phrases from an update: a tune that was never made is skipped.
        const std::string tune = fmt::format("sound/{}_{}.mp3", sender.cbGender, *phrase);
        if (files().exists(tune) || files().exists(Path(tune).replace_extension(".wav").string())) {
            ExternalFun::playSoundEffect(tune);
        }
    }
    game->onUserChat(record, sender.wChairID);
}

void GameFrameEngine::onSocketForcedControl(const CMD_GF_ForcedControl& control) {
    // Stands up before closing, because the request needs the open connection.
    StandUp();
    onCloseSocket();
    // Without a view that is a node there is nothing to carry the timer, and no dialog follows.
    if (auto* shown = dynamic_cast<Node*>(getViewFrame())) {
        const auto self = std::static_pointer_cast<GameFrameEngine>(shared_from_this());
        shown->after(forcedMoveDelay, [self, kind = control.wKindID] {
            // The preferred level is worked out when the delay ends, from the kind the login holds
            // then, while the dialog's text depends on the kind in the packet.
            self->ShowSwitchNext(kind,
                                 roomLookup().GetPreferredServerLevel(self->login_.nCurGameKind, forcedMoveLevels));
        });
    }
}

void GameFrameEngine::onSocketBankruptcyLottery(InputStream& body) {
    // Read before leaving, because the lobby forgets the game on its return. The entered server's
    // kind comes first, and the session's own kind stands in when there is none.
    const int kind = login_.m_enterServerInfo ? login_.m_enterServerInfo->wKindID : kindId_;
    StandUp();
    onCloseSocket();
    BackToLobby();
    // The player is back in the lobby either way; this decides only whether the offer is shown.
    // The body is not read otherwise.
    if (!dailyGates().isFirstPay()) {
        return;
    }
    const auto record = read_netdata<CMD_GF_BankruptcyLottery>(body);
    BankruptcyLotteryOffer offer{record.lLoseScore, record.lOrderScore, {}, record.discountID, kind};
    // The offer's array must have at least as many places as the packet's, since the copy does not
    // check the length.
    std::ranges::copy(record.wPresentMultiple, offer.wPresentMultiple.begin());
    requestPopLayer({.popLayer = yl::POP_LAYER::BANKRUPTCY_LOTTERY, .date = offer});
}

void GameFrameEngine::onSocketPropEvent(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GP_LIST_PROPERTY:
        // A body that does not divide into whole records is ignored altogether. With 2 bytes left
        // over, even the complete records before them are not listed.
        if (body.remaining() % wireSize<tagPropertyInfo> == 0) {
            listProps(login_.tabPropertyItem, readRecords<tagPropertyInfo>(body));
        }
        break;
    case SUB_GR_PROPERTY_BACKPACK_RESULT:
        for (const tagBagItem& item : read_netdata<CMD_GR_S_BackpackProperty>(body).items) {
            setPropCount(login_.tabPropertyItem, item._index, item._count);
        }
        break;
    case SUB_GR_GAME_PROPERTY_BUY_RESULT:
        // Ties a purchase to its target: the result names only the prop used here, and the user
        // comes from the session. One piece is used, however many were bought.
        if (propRecipient_) {
            SendUseProp(*propRecipient_, static_cast<int>(read_netdata<CMD_GR_S_PropertyBuyResult>(body).dwPropID), 1);
        }
        break;
    case SUB_GR_GAME_PROPERTY_FAILURE:
        if (getViewFrame()) {
            showToast(getGameLanguage(read_netdata<CMD_GR_PropertyFailure>(body).szDescribeString), 2);
        }
        break;
    case SUB_GR_PROPERTY_USE_RESULT: onPropUsed(body); break;
    default: break;
    }
}

void GameFrameEngine::onPropUsed(InputStream& body) {
    const auto use = read_netdata<CMD_GR_S_PropertyUse>(body);
    const auto propId = static_cast<int>(use.dwPropID);
    // The server's remaining count replaces the listed one, and only for the player's own use;
    // other users' props leave the list alone.
    if (use.dwUserID == login_.tabAccountInfo.dwUserID) {
        setPropCount(login_.tabPropertyItem, use.dwPropID, static_cast<int>(use.dwRemainderPropCount));
    }
    // The range test keeps the file name within the numbered sounds: prop 3 plays
    // "sound/expression_3.mp3" after 0.45 seconds. An id outside the range is silent but still
    // reaches the game below.
    if (auto* shown = dynamic_cast<Node*>(getViewFrame());
        shown && deviceSettings().bSoundAble && propId >= 1 && propId <= yl::PROP_COUNT) {
        shown->after(propSoundDelay(use.dwPropID),
                     [propId] { ExternalFun::playSoundEffect(fmt::format("sound/expression_{}.mp3", propId)); });
    }
    if (auto* game = view()) {
        game->onEventUserPropAction(use.dwUserID, use.dwRecvUserID, propId);
    }
}

} // namespace zandrel
