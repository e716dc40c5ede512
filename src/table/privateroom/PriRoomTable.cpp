// What the manager does with the messages of a private table, and the ways to quit or dismiss one.

#include "account/GlobalUserItem.h"
#include "engine/scene/Node.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/BackKeyStep.h"

#include <algorithm>
#include <limits>

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;

} // namespace

// Groups the records by the value of their state and puts the newest first within a group. Records
// with the same state and time keep their order, as the sort is stable.
void PriRoom::sortCreateRecords(std::vector<PriCreateRecord>& records) {
    std::ranges::stable_sort(records, [](const PriCreateRecord& a, const PriCreateRecord& b) {
        if (a.cbIsDisssumRoom != b.cbIsDisssumRoom) {
            return a.cbIsDisssumRoom < b.cbIsDisssumRoom;
        }
        // Both records have the same state here, so testing one of them picks the same time field
        // for both. Free rooms go by their creation, the others by sortTimeStmp.
        if (a.cbIsDisssumRoom == ROOM_STATE::FREE_STATE) {
            return a.createTimeStmp > b.createTimeStmp;
        }
        return a.sortTimeStmp > b.sortTimeStmp;
    });
}

void PriRoom::sortFeeConfigs(std::vector<tagPersonalTableParameter>& configs) {
    // Round limits first, smallest first; then the configurations limited by time alone, by time. One key for both,
    // so that a list that mixes them has a strict weak order.
    std::ranges::stable_sort(configs, {}, [](const tagPersonalTableParameter& config) {
        // Limits of 8 rounds, 60 by time alone and 4 rounds give the keys (false, 8), (true, 60)
        // and (false, 4), so the order becomes 4 rounds, 8 rounds, 60 by time.
        const bool byTime = config.dwDrawCountLimit == 0;
        return std::tuple(byTime, byTime ? config.dwDrawTimeLimit : config.dwDrawCountLimit);
    });
}

// Erases only what is kept under the current game kind; the records of other kinds stay.
void PriRoom::forgetLeftRoom() {
    m_tabJoinGameRecord.erase(login_.nCurGameKind);
}

// Returns null without a view, without a dialog factory, or when the factory makes nothing, so a
// caller must test the result before using it. The parent takes the dialog over and the returned
// pointer is only borrowed.
Node* PriRoom::addDialog(const std::string& text, bool confirmOnly, std::function<void(bool)> answer, int zOrder) {
    Node* parent = view_.get();
    if (!parent || !dialogs_) {
        return nullptr;
    }
    auto dialog = dialogs_->makeQuery(text, confirmOnly, std::move(answer));
    return dialog ? parent->addChild(std::move(dialog), zOrder) : nullptr;
}

void PriRoom::onPrivateGameServerMessage(const pri::Outcome& outcome) {
    // A failure shows its text and then goes on like the other outcomes: the wait is dismissed and
    // its own onTableMessage overload is called.
    if (const auto* failed = std::get_if<pri::Failed>(&outcome)) {
        popMessage(failed->text);
    }
    dismissPopWait();
    std::visit([this](const auto& message) { onTableMessage(message); }, outcome);
}

const tagMobileUserInfoHead* PriRoom::roomUser(std::uint32_t userId) const {
    const PriGameTable* game = table();
    return game ? game->roomUser(userId) : nullptr;
}

PriDismissPanel* PriRoom::dismissPanel() const {
    return overlay() ? overlay()->dismissLayer() : nullptr;
}

void PriRoom::onTableMessage(const pri::CreateSuccess& /*created*/) {
    if (PriRoomView* bound = view()) {
        bound->onRoomCreateSuccess();
    }
    forgetLeftRoom();
    sendClientNotify(yl::CLIENT_MSG_PRIVATEROOM_REFRESH);
}

void PriRoom::onTableMessage(const pri::TableCancelled& cancelled) {
    PriRoomView* bound = view();
    login_.bWaitQuit = true;
    // From here on queryQuitGame and queryDismissRoom ask nothing, and onEventUserState leaves the
    // invite button alone.
    m_bCancelTable = true;
    forgetLeftRoom();
    Node* parent = view_.get();
    // The dialog opens only in a game whose end has not been announced, and only once: a repeated
    // cancellation finds the named dialog and becomes a toast. After a TableEnd the text is a
    // toast too.
    if (inGame() && !m_bRoomEnd && parent && !parent->childByName(CANCEL_DIALOG_NAME)) {
        // One below the private layer, so that layer stays in front: an order of 10 gives 9.
        // Without such an order the dialog gets 0.
        const int below = bound && bound->priLayerZorder() ? *bound->priLayerZorder() - 1 : 0;
        // Either answer leaves the room. The view is looked up when the answer comes, because it
        // may have gone while the dialog was open.
        const auto leave = [&login = login_](bool) {
            login.bWaitQuit = false;
            if (auto* game = PriRoom::getInstance().view()) {
                game->onExitRoom();
            }
        };
        if (Node* dialog = addDialog(cancelled.record.szDescribeString, false, leave, below)) {
            dialog->setName(CANCEL_DIALOG_NAME);
        }
    } else if (parent) {
        showToast(cancelled.record.szDescribeString, toastSeconds);
    }
    // The end of the room has been used up by the test above; left set, it would turn the next
    // table's cancellation into a toast.
    m_bRoomEnd = false;
}

void PriRoom::onTableMessage(const pri::DismissAsked& asked) {
    PriDismissPanel* panel = dismissPanel();
    const auto* requester = roomUser(asked.record.dwUserID);
    if (requester && inGame() && panel) {
        panel->requestDismissRoom(*requester, asked.record.wCancelTime);
    }
}

void PriRoom::onTableMessage(const pri::DismissAnswered& answered) {
    PriRoomView* bound = view();
    PriDismissPanel* panel = dismissPanel();
    const auto* player = roomUser(answered.record.dwUserID);
    // The view has the first say: when onCancellApply returns true it has dealt with the answer,
    // and the panel is not told. An answer from a user the table does not know is dropped.
    if (!player || (bound && bound->onCancellApply(*player, answered.record))) {
        return;
    }
    if (inGame() && panel) {
        panel->requestReply(*player, answered.record.cbAgree != 0);
    }
}

void PriRoom::onTableMessage(const pri::DismissVoted& voted) {
    PriRoomView* bound = view();
    if (inGame()) {
        if (PriDismissPanel* panel = dismissPanel()) {
            panel->hideLayer();
        }
        // A result of 0 in a game means the vote failed. Returning here keeps m_bCancelTable as it
        // was, so a player can still ask to quit or dismiss.
        if (voted.record.cbResult == 0) {
            if (bound) {
                showToast(tr("The request to dissmiss the room failed"), toastSeconds);
            }
            return;
        }
    }
    if (bound) {
        bound->dismissResult();
    }
    m_bCancelTable = true;
    // The view is fetched again, so nothing here relies on it outliving dismissResult.
    if (PriRoomView* again = view()) {
        again->onCancelResult(voted.record);
    }
}

void PriRoom::onTableMessage(const pri::DismissWaiting& waiting) {
    const auto* player = roomUser(waiting.record.dwUserID);
    if (!player || !inGame()) {
        return;
    }
    const auto answer = [](bool keepWaiting) {
        if (PriFrame* session = PriRoom::getInstance().getNetFrame()) {
            // The dialog asks whether to go on waiting while the reply says whether to dismiss, so
            // the answer is turned round: yes sends 0, no sends 1.
            session->sendRequestReply(keepWaiting ? 0 : 1);
        }
    };
    if (Node* dialog =
            addDialog(player->szNickName + tr("Dissmiss waiting timeout, continue to wait?"), false, answer)) {
        // Its cancel is an answer that ends the wait, which the back key must not give.
        dialog->attach(BackKeyStep{[] { return true; }});
    }
}

void PriRoom::onTableMessage(const pri::TableTip& /*tip*/) {
    if (PriOverlay* layer = overlay()) {
        layer->onRefreshInfo();
    }
}

void PriRoom::onTableMessage(const pri::TableEnd& end) {
    login_.bWaitQuit = true;
    login_.bAutoConnect = false;
    forgetLeftRoom();
    if (PriOverlay* layer = overlay()) {
        layer->onPriGameEnd(end.record, end.special);
    }
    // Read by the handler of TableCancelled, which then shows a toast in place of its dialog.
    m_bRoomEnd = true;
}

void PriRoom::onTableMessage(const pri::HostDismissed& dismissed) {
    if (dismissed.record.cbIsDissumSuccess == 1) {
        if (PriGameTable* game = table()) {
            game->standUpFrom(true);
        }
        showToast(tr("Successful dissmiss"), toastSeconds);
    }
    // The room ends in the list whatever the answer: the link to its table closes after it either way, and the
    // answer carries the time to sort it by.
    const auto room =
        std::ranges::find(m_tabCreateRecord, dismissed.record.dwPersonalRoomID, &PriCreateRecord::dwPersonalRoomID);
    if (room != m_tabCreateRecord.end()) {
        room->cbIsDisssumRoom = ROOM_STATE::END_STATE;
        room->sysDissumeTime = dismissed.record.sysDissumeTime;
        // An ended room is sorted by this stamp and no longer by its creation, so it has to be set
        // before the sort below.
        room->sortTimeStmp = localStamp(dismissed.record.sysDissumeTime);
    }
    sortCreateRecords(m_tabCreateRecord);
    if (PriRoomView* again = view()) {
        again->onReloadRecordList(false);
    }
}

void PriRoom::onTableMessage(const pri::RoomMessage& message) {
    // Without a view there is nothing to hang the dialog on, so a player in a game is taken out at
    // once.
    if (!view_) {
        if (inGame()) {
            scene()->leaveByBackKey();
        }
        return;
    }
    addDialog(message.record.szMessage, true, [](bool) {
        if (auto* game = PriRoom::getInstance().view()) {
            game->onExitRoom();
        }
    });
}

void PriRoom::onTableMessage(const pri::WealthAfterDismiss& /*wealth*/) {
    if (PriRoomView* bound = view()) {
        bound->onRefreshInfo();
    }
}

void PriRoom::onTableMessage(const pri::DismissState& state) {
    PriDismissPanel* panel = dismissPanel();
    if (!inGame() || !panel) {
        return;
    }
    if (state.record.cbIsDeal == 1) {
        // The remaining time is unsigned and is capped before the cast: 3000000000 becomes
        // 2147483647, where a plain cast would give a negative time.
        panel->reStartDismissRoom(
            state.record.cbRequestUser, state.record.cbUserDealInfo,
            static_cast<int>(std::min<std::uint32_t>(state.record.dwRemainTime, std::numeric_limits<int>::max())));
    } else {
        panel->setPanelVisible(false);
    }
}

// Does nothing once the table is cancelled or while its own question is still open, so repeated
// presses do not stack dialogs.
void PriRoom::queryQuitGame(int gameStatus) {
    if (m_bCancelTable || queryDialog_) {
        return;
    }
    const auto askDismiss = [this](const std::string& text) {
        queryDialog_ = addDialog(tr(text), false, [](bool confirmed) {
            PriRoom& rooms = PriRoom::getInstance();
            // Cleared on either answer, or the next attempt to quit would be ignored.
            rooms.queryDialog_.reset();
            if (confirmed && rooms.getNetFrame()) {
                rooms.getNetFrame()->sendRequestDissumeGame();
            }
        });
    };
    // An owner who has joined is asked even before the first round. Another player leaves without
    // a question while dwPlayCount and gameStatus are both 0; with a dwPlayCount of 3 the same
    // player has to apply for a dismissal.
    if (cbIsJoinGame == 1 && m_bIsMyRoomOwner) {
        askDismiss("You are the owner, do you want to dissmiss the room?");
    } else if (m_tabPriData.dwPlayCount == 0 && gameStatus == 0) {
        if (PriGameTable* game = table()) {
            game->standUpFrom(true);
        }
        if (PriRoomScene* lobby = scene()) {
            lobby->leaveByBackKey();
        }
    } else {
        askDismiss("Do you want to apply for the dissmiss of the room?");
    }
}

// Asks the same of owner and guest, whatever has been played, and only sends the request: leaving
// is up to the messages that follow. The session is fetched when the answer comes, as it may have
// ended by then.
void PriRoom::queryDismissRoom() {
    if (m_bCancelTable) {
        return;
    }
    addDialog(tr("Do you want to apply for the dissmiss of the room?"), false, [](bool confirmed) {
        if (PriFrame* session = PriRoom::getInstance().getNetFrame(); confirmed && session) {
            session->sendRequestDissumeGame();
        }
    });
}

void PriRoom::onEventUserState(int viewChair, const tagMobileUserInfoHead* user, bool leaving) {
    if (PriOverlay* layer = overlay(); layer && !m_bCancelTable) {
        layer->onRefreshInviteBtn(viewChair, user, leaving);
    }
}

} // namespace zandrel
