// The room session's handlers of MDM_GR_USER.

#include "account/GlobalUserItem.h"
#include "account/QueryQueueFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ZOrders.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "protocol/Codec.h"
#include "protocol/RecordJson.h"
#include "table/GameFrameEngine.h"
#include "table/privateroom/PriRoom.h"
#include "ui/JinbiAnimaLayer.h"
#include "ui/RoomHost.h"

namespace zandrel {

namespace {

std::uint32_t ownId(const LoginState& login) {
    return login.tabAccountInfo.dwUserID;
}

Money balance(const LoginState& login) {
    return login.tabAccountInfo.lUserScore;
}

/// How far `newBalance` is above the balance. A server's number may be anything, so this cannot overflow.
Money gainTo(const LoginState& login, Money newBalance) {
    // A lower balance gives a negative gain: from 100 to 250 is 150, and from 100 to 40 is -60.
    // Only an overflow is turned into 0, which showGain treats as nothing to show.
    Money gain = 0;
    return __builtin_sub_overflow(newBalance, balance(login), &gain) ? 0 : gain;
}

void noteDeposit(LoginState& login, Money amount) {
    login.tabAccountInfo.bRechargeFlag = true;
    store().setInteger(lastDepositTimeKey, wallClock().now());
    sendClientNotify(notice::BankruptcyLottery{.score = amount});
    // The charge event is left out on the test channel, while the flag, the deposit time and the
    // notice apply on every channel.
    if (clientConfig().ClientType != ClientConfig::testChannel) {
        MultiPlatform::getInstance().reqChargeAndSendAfEvent();
    }
}

} // namespace

void GameFrameEngine::onSocketUserEvent(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GR_USER_ENTER:
        // Records are read only when the body divides evenly into them. A body with a partial
        // record at its end is dropped whole, so no user is built from a cut-off record.
        if (body.remaining() % wireSize<tagMobileUserInfoHead> == 0) {
            for (const auto& record : readRecords<tagMobileUserInfoHead>(body)) {
                onSocketUserEnter(UserItem{record});
            }
        }
        break;
    case SUB_GR_USER_SCORE: onSocketUserScore(read_netdata<CMD_GR_MobileUserScore>(body)); break;
    case SUB_GR_USER_STATUS: onSocketUserStatus(read_netdata<CMD_GR_UserStatus>(body)); break;
    case SUB_GR_REQUEST_FAILURE: onSocketReQuestFailure(read_netdata<CMD_GR_RequestFailure>(body)); break;
    case SUB_GR_USER_REFRESH_SCORE: onSocketRefreshScoreResult(read_netdata<CMD_GR_RefreshScore>(body)); break;
    case SUB_GR_USER_GET_COUPON:
        // Without a game view the coupon message is left unread, as nothing else here uses it.
        if (auto* game = view()) {
            game->onEventGetCoupon(read_netdata<CMD_GR_GET_COUPON>(body));
        }
        break;
    default: break;
    }
}

// The outcome depends on whether the record is the player's own and whether the own record is
// already listed. Others that come before the own record are only stored, the first own record
// takes the seat, a repeated one only refreshes the score, and others after it are placed at their
// table and shown.
void GameFrameEngine::onSocketUserEnter(const UserItem& received) {
    const bool isOwn = received.dwUserID == ownId(login_);
    const bool ownListed = users_.find(ownId(login_)) != nullptr;
    // Until the own record is here there is no own seat to place others around, so they are stored
    // without telling the view.
    if (!isOwn && !ownListed) {
        users_.store(received);
        return;
    }
    if (isOwn && ownListed) {
        onOwnRecordAgain(received);
        return;
    }
    if (UserItem* listed = users_.find(received.dwUserID)) {
        // A known user keeps the same entry. The status goes through move, and only the name,
        // score, face and custom id are copied, so the other fields keep their old values.
        users_.move(*listed, received.status());
        listed->szNickName = received.szNickName;
        listed->lScore = received.lScore;
        listed->wFaceID = received.wFaceID;
        listed->dwCustomID = received.dwCustomID;
    } else {
        users_.store(received);
    }
    // Only the first own record gets here. The seat must be set before the view hears of the user,
    // because GameModel compares tables with the own one and counts seats from the own chair. It
    // also ends the wait that onSocketUserStatus began.
    if (isOwn) {
        setOwnSeat(received.wTableID, received.wChairID);
        room_.delayEnter = false;
    }
    // Users without a table and onlookers stay in the list but take no chair.
    if (received.wTableID != yl::INVALID_TABLE && received.cbUserStatus != yl::US_LOOKON) {
        users_.onUpDataTableUser(received.wTableID, received.wChairID, &received);
        if (auto* game = view()) {
            game->onEventUserEnter(received.wTableID, received.wChairID, received);
        }
    }
}

void GameFrameEngine::onOwnRecordAgain(const UserItem& received) {
    // The comparison and showGain both measure against the balance held so far, so they come
    // before setUserScore. Only gold rooms show the gain.
    if (received.lScore > balance(login_) && login_.nCurGameServerType == yl::GAME_GENRE_GOLD) {
        showGain(received.lScore);
        sendClientNotify(yl::CLIENT_MSG_GAME_REFRESH_SCORE);
    }
    user().setUserScore(received.lScore, received.lBoundScore);
    tellScore(received);
}

void GameFrameEngine::showGain(Money newBalance) {
    // Nothing is shown when there is no view, when the view is not a Node, or when the balance did
    // not rise.
    if (auto* shown = dynamic_cast<Node*>(getViewFrame()); shown && gainTo(login_, newBalance) > 0) {
        shown->addChild(create<JinbiAnimaLayer>(scene_.get(), 0), yl::ZORDER::Z_INVITE_DLG)
            ->setGoldNum(gainTo(login_, newBalance));
    }
}

// Takes the user by value, so the view's handler cannot be left with a dead list entry if it
// causes the list to change.
void GameFrameEngine::tellScore(UserItem scored) {
    if (auto* game = view(); game && hasTable()) {
        game->onEventUserScore(scored);
    }
}

void GameFrameEngine::onSocketUserScore(const CMD_GR_MobileUserScore& score) {
    UserItem* listed = users_.find(score.dwUserID);
    if (!listed) {
        return;
    }
    listed->setScore(score.UserScore);
    const UserItem scored = *listed;
    // The listed score is updated in every case, but the account's own balance follows only when
    // IsAllowPlazzScoreChange permits it.
    if (scored.dwUserID == ownId(login_) && IsAllowPlazzScoreChange()) {
        login_.tabAccountInfo.lUserBeans = scored.dBeans;
        user().setUserScore(scored.lScore, scored.lBoundScore);
    }
    tellScore(scored);
}

void GameFrameEngine::onSocketUserStatus(const CMD_GR_UserStatus& message) {
    const tagUserStatus& now = message.UserStatus;
    const bool atTable = now.wTableID != yl::INVALID_TABLE;
    if (now.cbUserStatus == yl::US_LOOKON) {
        return;
    }
    // Statuses cannot be applied before the own record is listed. If the message names a table,
    // the record of that chair is requested and delayEnter marks the wait. If it names none, the
    // link is closed and the login fails with a message.
    if (!GetMeUserItem()) {
        if (atTable) {
            room_.delayEnter = true;
            QueryUserInfo(now.wTableID, now.wChairID);
        } else {
            onCloseSocket();
            fail(tr("game_info_tip1") + "," + tr("game_info_tip7"));
        }
        return;
    }
    UserItem* listed = users_.find(message.dwUserID);
    if (!listed) {
        return;
    }
    // Read before move, which puts the new status into the same entry. The old one is needed to
    // tell sitting down from standing up.
    const tagUserStatus before = listed->status();
    users_.move(*listed, now);
    if (atTable) {
        users_.onUpDataTableUser(now.wTableID, now.wChairID, listed);
    }
    // A copy, as the view may start a new logon, which empties the list.
    const UserItem moved = *listed;
    if (moved.dwUserID == ownId(login_)) {
        onOwnStatus(moved, before);
        return;
    }
    // The view hears of others who are at a table now or were at one before, so it can also clear
    // the chair they left.
    if (auto* game = view(); game && (atTable || before.wTableID != yl::INVALID_TABLE)) {
        game->onEventUserStatus(moved, now, before);
    }
    // Removal comes after the view has been told. The own entry never gets this far, as the branch
    // for it has returned.
    if (now.cbUserStatus <= yl::US_FREE) {
        users_.onRemoveUser(moved.dwUserID);
    }
}

// Compares the old and new status to choose one of four outcomes: leaving the room, standing up,
// arriving at a table, or moving while already seated. What remains is passed to the view as a
// plain status change.
void GameFrameEngine::onOwnStatus(const UserItem& me, const tagUserStatus& before) {
    const tagUserStatus now = me.status();
    // Stored first because onSocketReQuestFailure and GameModel::onQueryExitGame later decide by
    // this copy.
    login_.newstatus = now;
    setOwnSeat(now.wTableID, now.wChairID);
    if (now.cbUserStatus == yl::US_NULL) {
        if (auto* game = view(); game && !login_.bWaitQuit) {
            game->onExitRoom();
        }
        return;
    }
    if (now.cbUserStatus == yl::US_FREE && before.cbUserStatus > yl::US_FREE) {
        onOwnStandUp();
        return;
    }
    if (now.cbUserStatus > yl::US_FREE && before.cbUserStatus < yl::US_SIT) {
        tellEnterTable();
        // Arriving through a change of desk ends that change and notes the time, by which
        // onOwnStandUp ignores a stand-up that follows at once.
        if (std::exchange(room_.changingDesk, false)) {
            room_.changeTime = wallClock().now();
        }
        SendGameOption();
    } else if (hasTable() && room_.changingDesk) {
        tellEnterTable();
        OnResetGameEngine();
        SendGameOption();
    }
    if (auto* game = view()) {
        game->onEventUserStatus(me, now, before);
    }
}

void GameFrameEngine::onOwnStandUp() {
    auto* game = view();
    if (!game || login_.bWaitQuit) {
        return;
    }
    // In these cases standing up is a step towards another table, so the game is emptied but stays
    // open.
    if (room_.antiCheat || room_.changingDesk) {
        game->OnResetGameEngine();
    } else if (wallClock().now() - 1 > room_.changeTime) {
        game->onExitTable(false);
    }
}

void GameFrameEngine::onSocketReQuestFailure(const CMD_GR_RequestFailure& failure) {
    // The lobby shows the failure when it has a view, and the game shows it only otherwise.
    if (auto* lobby = lobbyView()) {
        lobby->onReQueryFailure(failure.lErrorCode, failure.szDescribeString);
    } else if (auto* game = view()) {
        game->onReQueryFailure(failure.lErrorCode, failure.szDescribeString);
    }
    EventClientTrack::record(ClientPoint::ROOMLAYER_SELECT_GAME_FAILD, recordToJson(failure).dump());
    // A refused change of desk leaves the player without a new seat, so the table is left, unless
    // a hand is being played or the player is already quitting.
    if (std::exchange(room_.changingDesk, false)) {
        const bool playing = login_.newstatus && login_.newstatus->cbUserStatus == yl::US_PLAYING;
        if (auto* game = view(); game && !login_.bWaitQuit && !playing) {
            game->onExitTable(false);
        }
    }
    login_.tabAccountInfo.dwLockServerID = 0;
    login_.tabAccountInfo.dwLockKindID = 0;
    if (login_.bPrivateRoom) {
        PriRoom::getInstance().onSitDownRefused();
    }
}

void GameFrameEngine::onSocketRefreshScoreResult(const CMD_GR_RefreshScore& refresh) {
    if (refresh.dwUserID == ownId(login_)) {
        // The deposit is the difference from the old balance, so it must be worked out before
        // setUserScore below. The same holds for showGain.
        if (refresh.wRefreshType == CMD_GR_RefreshScore::deposit) {
            noteDeposit(login_, gainTo(login_, refresh.lScore));
        }
        showGain(refresh.lScore);
        user().setUserScore(refresh.lScore, refresh.lBoundScore);
    }
    if (UserItem* listed = users_.find(refresh.dwUserID)) {
        listed->lScore = refresh.lScore;
    }
    sendClientNotify(yl::CLIENT_MSG_GAME_REFRESH_SCORE);
    // Looked up afresh, since a listener of the notice may have changed the list.
    if (const UserItem* listed = users_.find(refresh.dwUserID)) {
        tellScore(*listed);
    }
}

void GameFrameEngine::setsenderEvent(double rupees) {
    const std::string currency = "INR";
    MultiPlatform::getInstance().sendAFEvent("af_purchase", NativeTable{{"af_revenue", rupees},
                                                                        {"af_content_type", std::string("money")},
                                                                        {"af_content_id", std::string("8888")},
                                                                        {"af_virtual_currency_name", currency},
                                                                        {"af_currency", currency}});
}

// Replaces the user list with the players of a recording, all put at one made-up table with the
// status of playing, so the view can treat a replay like a live table.
void GameFrameEngine::seatRecordedPlayers(const std::map<std::uint32_t, CMD_MB_S_QueryVideoInfoResult>& players,
                                          std::optional<std::uint16_t> ownChair) {
    constexpr std::uint16_t videoTable = 1;
    users_.clear();
    for (const auto& [id, player] : players) {
        UserItem recorded;
        recorded.dwGameID = player.dwGameID;
        recorded.dwUserID = player.dwUserID;
        recorded.wFaceID = player.wFaceID;
        recorded.dwCustomID = player.dwCustomID;
        recorded.cbGender = player.cbGender;
        recorded.szNickName = player.szNickName;
        recorded.wTableID = videoTable;
        recorded.wChairID = player.wChairID;
        recorded.cbUserStatus = yl::US_PLAYING;
        users_.store(recorded);
        users_.onUpDataTableUser(videoTable, player.wChairID, &recorded);
    }
    // Without a chair of its own, the replay keeps the one already held in room_.
    setOwnSeat(videoTable, ownChair.value_or(room_.chair));
    // The chair count is the number of players, so recorded chairs must run from 0 without gaps.
    // With 3 players, chair 3 would get no seat from GameModel::seatAmong.
    setChairCount(static_cast<std::uint16_t>(players.size()));
}

void GameFrameEngine::clearRecordedPlayers() {
    users_.clear();
    // Stops a later replay that names no own chair from taking over this one's.
    room_.chair = yl::INVALID_CHAIR;
    setChairCount(0);
}

} // namespace zandrel
