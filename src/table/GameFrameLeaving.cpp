// The room session's ways back to the lobby.

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/ZOrders.h"
#include "platform/EventClientTrack.h"
#include "presentation/Sounds.h"
#include "protocol/CMD_Game.h"
#include "table/BackFromGame.h"
#include "table/GameFrameEngine.h"
#include "table/ThreeCardGames.h"
#include "ui/QueryDialog.h"
#include "ui/RoomHost.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

constexpr float offerTextSize = 40;

// The three listed kinds get the text about a full room, and any other kind gets the one about the
// amount. Kind 58, for example, reads as a full room.
const char* switchText(int kindId) {
    const bool sharedTable = kindId == 58 || kindId == 59 || kindId == 65;
    return sharedTable
               ? "The room is full,so we will change the room for you"
               : "Your amount is higher than the current game limit, please go to a higher game to get more amount";
}

} // namespace

// The callback is set before `onKeyBack`, so that it is in place when the lobby returns. Kind and
// level are captured by value for the same reason. Without a scene only the music changes.
void GameFrameEngine::BackToLobby() {
    ExternalFun::setBgMusicName(ExternalFun::lobbyMusic);
    if (RoomHost* lobby = scene()) {
        // The lobby forgets the kind on its return.
        lobby->setBackToLobbyGetUserResultSuccCallback(
            [kind = login_.nCurGameKind, level = login_.nCurRoomLevel] { decideAfterGame(kind, level); });
        lobby->onKeyBack();
    }
}

void GameFrameEngine::onSocketBankruptcy(std::optional<yl::Guid_Type> guidType) {
    ExternalFun::setBgMusicName(ExternalFun::lobbyMusic);
    // The stand-up has to go out while the connection is still open. An empty `guidType` skips
    // both steps and leaves the link as it is.
    if (guidType == yl::Guid_Type::Bankruptcy) {
        StandUp();
        onCloseSocket();
    }
    RoomHost* lobby = scene();
    if (!lobby) {
        return;
    }
    // For these kinds the offer comes while the game is still shown, and the way back runs as its
    // callback. The other kinds go back at once and show the bankruptcy display from the lobby's
    // callback.
    if (login_.nCurGameKind == rummy::KIND_ID || isThreeCardKind(login_.nCurGameKind)) {
        // The shared pointer keeps the session alive until the offer's callback has run.
        requestBankruptcyOffer(
            [self = std::static_pointer_cast<GameFrameEngine>(shared_from_this())] { self->BackToLobby(); });
    } else {
        lobby->setBackToLobbyGetUserResultSuccCallback([] { showBankruptcy(); });
        lobby->onKeyBack();
    }
}

void GameFrameEngine::ShowSwitchNext(int kindId, std::optional<int> serverLevel) {
    EventClientTrack::record(ClientPoint::UP_ROOM_DIALOG);
    if (!scene()) {
        return;
    }
    const auto self = std::static_pointer_cast<GameFrameEngine>(shared_from_this());
    const auto onAnswer = [self, serverLevel](bool confirmed) {
        // The scene is looked up again because it may have gone while the dialog was open; in that
        // case the answer does nothing.
        RoomHost* lobby = self->scene();
        if (lobby && confirmed) {
            const LoginState& login = self->login_;
            // The kind being left is 0 when no server was entered, and a missing level is recorded
            // as 0 as well: leaving kind 65 without a level gives "65|0". The lobby itself still
            // receives the empty level.
            const int kindLeft = login.m_enterServerInfo ? login.m_enterServerInfo->wKindID : 0;
            EventClientTrack::record(ClientPoint::UP_ROOM_DIALOG_OK,
                                     fmt::format("{}|{}", kindLeft, serverLevel.value_or(0)));
            lobby->logonRoomByServerLevel(serverLevel);
        } else if (lobby) {
            EventClientTrack::record(ClientPoint::UP_ROOM_DIALOG_CANCEL);
            lobby->onKeyBack();
        }
    };
    auto* dialog =
        scene_->addChild(create<QueryDialog>(switchText(kindId), onAnswer, offerTextSize), yl::ZORDER::Z_INVITE_DLG);
    // A touch beside the dialog does not close it, so the player has to choose between moving on
    // and going back.
    dialog->setCanTouchOutside(false).setName("TipsGoNextLayer");
}

void GameFrameEngine::TakeBaseEnsure() {
    if (RoomHost* lobby = scene()) {
        lobby->TakeBaseEnsure();
    }
}

void GameFrameEngine::CompleteWatchTask(int taskId) {
    sendClientNotify(notice::WatchTask{.TaskID = taskId});
}

} // namespace zandrel
