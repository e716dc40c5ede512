// What the manager does with the messages of a private table, and the ways to quit or dismiss one.

#include "account/GlobalUserItem.h"
#include "account/PriRoom.h"
#include "engine/scene/Node.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "presentation/Toast.h"

#include <algorithm>
#include <limits>

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;

} // namespace

// Groups the records by state, in the order of the state values, newest first within a group. The
// sort is stable, so records that tie keep their places.
void PriRoom::sortCreateRecords(std::vector<PriCreateRecord>& records) {
    std::ranges::stable_sort(records, [](const PriCreateRecord& a, const PriCreateRecord& b) {
        if (a.cbIsDisssumRoom != b.cbIsDisssumRoom) {
            return a.cbIsDisssumRoom < b.cbIsDisssumRoom;
        }
        // The states are equal here, so testing a covers b too. Free rooms compare by creation
        // time and the others by sortTimeStmp: free rooms created at 100 and 200 come out as 200,
        // 100.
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
        // A dwDrawCountLimit of 0 marks a configuration limited by time. As false sorts before
        // true, draw limits 10 and 5 and a time limit of 60 get the keys (false, 10), (false, 5)
        // and (true, 60), and end up as 5, 10, 60.
        const bool byTime = config.dwDrawCountLimit == 0;
        return std::tuple(byTime, byTime ? config.dwDrawTimeLimit : config.dwDrawCountLimit);
    });
}

void PriRoom::forgetLeftRoom() {
    m_tabJoinGameRecord.erase(user().nCurGameKind);
}

// Moves the dialog into the bound view and returns a pointer that the caller does not own. It is
// null when there is no view, no dialog maker or no dialog made, and answer is then not called
// from here.
Node* PriRoom::addDialog(const std::string& text, bool confirmOnly, std::function<void(bool)> answer, int zOrder) {
    Node* parent = view_.get();
    if (!parent || !dialogs_) {
        return nullptr;
    }
    auto dialog = dialogs_->makeQuery(text, confirmOnly, std::move(answer));
    return dialog ? parent->addChild(std::move(dialog), zOrder) : nullptr;
}

// A failure shows its text and then runs on like any other outcome, so the wait popup closes for
// it too. bound and panel are looked up once, before the handlers, and either may be null.
void PriRoom::onPrivateGameServerMessage(const pri::Outcome& outcome) {
    if (const auto* failed = std::get_if<pri::Failed>(&outcome)) {
        popMessage(failed->text);
    }
    dismissPopWait();
    PriRoomView* bound = view();
    PriDismissPanel* panel = overlay() ? overlay()->dismissLayer() : nullptr;
    const auto findUser = [this](std::uint32_t userId) -> const tagMobileUserInfoHead* {
        const PriGameTable* game = table();
        return game ? game->roomUser(userId) : nullptr;
    };
    std::visit(Overloaded{
                   [&](const pri::CreateSuccess&) {
                       if (bound) {
                           bound->onRoomCreateSuccess();
                       }
                       // The join record goes before the notification, so a listener that
                       // refreshes on it no longer finds the old entry.
                       forgetLeftRoom();
                       sendClientNotify(yl::CLIENT_MSG_PRIVATEROOM_REFRESH);
                   },
                   [&](const pri::TableCancelled& cancelled) {
                       user().bWaitQuit = true;
                       // From here on queryQuitGame and queryDismissRoom return at once.
                       m_bCancelTable = true;
                       forgetLeftRoom();
                       Node* parent = view_.get();
                       // When TableEnd came first, m_bRoomEnd is true and a toast with the same
                       // text replaces the dialog; so it does when the dialog is already open,
                       // which its name tells. The flag is cleared below either way, so one
                       // TableEnd affects one cancellation.
                       if (inGame() && !m_bRoomEnd && parent && !parent->childByName(CANCEL_DIALOG_NAME)) {
                           // One below the private layer: a layer at 10 gives a dialog at 9.
                           // Without a view or an order it is 0.
                           const int below = bound && bound->priLayerZorder() ? *bound->priLayerZorder() - 1 : 0;
                           // Both answers leave the room, as the argument is ignored. The view is
                           // looked up when the answer comes, because the one bound now may be
                           // gone by then.
                           const auto leave = [](bool) {
                               user().bWaitQuit = false;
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
                       m_bRoomEnd = false;
                   },
                   [&](const pri::DismissAsked& asked) {
                       const auto* requester = findUser(asked.record.dwUserID);
                       if (requester && inGame() && panel) {
                           panel->requestDismissRoom(*requester, asked.record.wCancelTime);
                       }
                   },
                   [&](const pri::DismissAnswered& answered) {
                       const auto* player = findUser(answered.record.dwUserID);
                       // The view gets the answer first; when onCancellApply returns true, the
                       // panel is not told.
                       if (!player || (bound && bound->onCancellApply(*player, answered.record))) {
                           return;
                       }
                       if (inGame() && panel) {
                           panel->requestReply(*player, answered.record.cbAgree != 0);
                       }
                   },
                   [&](const pri::DismissVoted& voted) {
                       if (inGame()) {
                           if (panel) {
                               panel->hideLayer();
                           }
                           // A result of 0 is a failed vote. Returning here leaves m_bCancelTable
                           // untouched, so this vote does not block later requests to quit or
                           // dismiss.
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
                       // Looked up again instead of using bound, which would dangle if
                       // dismissResult had closed the view.
                       if (PriRoomView* again = view()) {
                           again->onCancelResult(voted.record);
                       }
                   },
                   [&](const pri::DismissWaiting& waiting) {
                       const auto* player = findUser(waiting.record.dwUserID);
                       if (!player || !inGame()) {
                           return;
                       }
                       const auto answer = [](bool keepWaiting) {
                           if (PriFrame* session = PriRoom::getInstance().getNetFrame()) {
                               // The argument is inverted on the wire: keepWaiting true sends 0, a
                               // refusal to wait sends 1.
                               session->sendRequestReply(keepWaiting ? 0 : 1);
                           }
                       };
                       addDialog(player->szNickName + tr("Dissmiss waiting timeout, continue to wait?"), false, answer);
                   },
                   [&](const pri::TableTip&) {
                       if (PriOverlay* layer = overlay()) {
                           layer->onRefreshInfo();
                       }
                   },
                   [&](const pri::TableEnd& end) {
                       user().bWaitQuit = true;
                       user().bAutoConnect = false;
                       forgetLeftRoom();
                       if (PriOverlay* layer = overlay()) {
                           layer->onPriGameEnd(end.record, end.special);
                       }
                       // Remembered for a TableCancelled that follows, which then shows a toast
                       // instead of the leave dialog.
                       m_bRoomEnd = true;
                   },
                   [&](const pri::HostDismissed& dismissed) {
                       if (dismissed.record.cbIsDissumSuccess == 1) {
                           if (PriGameTable* game = table()) {
                               game->standUpFrom(true);
                           }
                           showToast(tr("Successful dissmiss"), toastSeconds);
                       }
                       // The room ends in the list whatever the answer: the link to its table closes after it
                       // either way, and the answer carries the time to sort it by.
                       const auto room = std::ranges::find(m_tabCreateRecord, dismissed.record.dwPersonalRoomID,
                                                           &PriCreateRecord::dwPersonalRoomID);
                       // An ended room is ordered by sortTimeStmp, so the stamp must be set before
                       // the sort. When the room is not in the list, the list is still sorted and
                       // the view reloaded.
                       if (room != m_tabCreateRecord.end()) {
                           room->cbIsDisssumRoom = ROOM_STATE::END_STATE;
                           room->sysDissumeTime = dismissed.record.sysDissumeTime;
                           room->sortTimeStmp = localStamp(dismissed.record.sysDissumeTime);
                       }
                       sortCreateRecords(m_tabCreateRecord);
                       if (PriRoomView* again = view()) {
                           again->onReloadRecordList(false);
                       }
                   },
                   [&](const pri::RoomMessage& message) {
                       // With no view there is nothing to hang a dialog on, so a player in a game
                       // is sent back at once.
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
                   },
                   [&](const pri::WealthAfterDismiss&) {
                       if (bound) {
                           bound->onRefreshInfo();
                       }
                   },
                   [&](const pri::DismissState& state) {
                       if (!inGame() || !panel) {
                           return;
                       }
                       if (state.record.cbIsDeal == 1) {
                           // dwRemainTime is unsigned, so it is capped before the cast: 4294967295
                           // becomes 2147483647 instead of a negative number, and 30 stays 30.
                           panel->reStartDismissRoom(state.record.cbRequestUser, state.record.cbUserDealInfo,
                                                     static_cast<int>(std::min<std::uint32_t>(
                                                         state.record.dwRemainTime, std::numeric_limits<int>::max())));
                       } else {
                           panel->setPanelVisible(false);
                       }
                   },
                   [](const auto&) {},
               },
               outcome);
}

// Chooses between asking and leaving at once. An owner with cbIsJoinGame 1 is asked whatever the
// play count. Anyone else leaves straight away while dwPlayCount and gameStatus are both 0; with a
// dwPlayCount of 1 they are asked too. Nothing happens after a cancellation or while queryDialog_
// is set.
void PriRoom::queryQuitGame(int gameStatus) {
    if (m_bCancelTable || queryDialog_) {
        return;
    }
    const auto askDismiss = [this](const std::string& text) {
        queryDialog_ = addDialog(tr(text), false, [](bool confirmed) {
            PriRoom& rooms = PriRoom::getInstance();
            rooms.queryDialog_.reset();
            if (confirmed && rooms.getNetFrame()) {
                rooms.getNetFrame()->sendRequestDissumeGame();
            }
        });
    };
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

// Asks regardless of owner, play count or game status, and sends the request only after a yes. The
// session is looked up at that moment, since it may have closed while the dialog was open.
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
