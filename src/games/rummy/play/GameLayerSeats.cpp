// The rummy controller's seats, and its ways of leaving the table.

#include "account/Offers.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/Text.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/view/GameViewLayer.h"
#include "games/rummy/rules/Verdict.h"
#include "table/GameFrameEngine.h"
#include "table/Marquee.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"

namespace zandrel::rummy {

namespace {

// Seconds to wait for the stand-up to take effect before leaving the room anyway.
constexpr double standUpPatience = 10;
constexpr int privateLayerZOrder = 3;
constexpr float marqueeDrop = 1.4F;

} // namespace

int GameLayer::onGetSitUserNum() const {
    return static_cast<int>(std::ranges::count_if(seatRecords_, [](const auto& record) { return record.has_value(); }));
}

// The pointer leads into seatRecords_ and is good only until that record is next replaced or
// reset; copy the user if it has to last longer.
const UserItem* GameLayer::getUserInfoByChairID(std::uint16_t chair) const {
    return isChair(chair) && seatRecords_[chair] ? &*seatRecords_[chair] : nullptr;
}

const UserItem* GameLayer::getSaveUserInfos(std::uint16_t chair) const {
    const auto found =
        std::ranges::find_if(seatRecords_, [chair](const auto& record) { return record && record->wChairID == chair; });
    return found == seatRecords_.end() ? getUserInfoByChairID(chair) : &**found;
}

std::string GameLayer::GetUserNickName(std::uint16_t chair) const {
    // An empty chair yields the name of a default UserItem instead of an error.
    return gameFrame().getTableUserItem(GetMeTableID(), chair).value_or(UserItem()).szNickName;
}

void GameLayer::storeUser(const UserItem& seated) {
    if (isChair(seated.wChairID)) {
        seatRecords_[seated.wChairID] = seated;
    }
}

void GameLayer::forgetUser(std::uint32_t userId) {
    // The loop does not stop at the first match: a player who moves from chair 1 to 3 is stored
    // under 3 without being removed from 1, so two records can carry the same id.
    for (auto& record : seatRecords_) {
        if (record && record->dwUserID == userId) {
            record.reset();
        }
    }
}

// Unlike showChair, this keeps the stored record when the user is null or belongs to another
// table; only the view is told.
void GameLayer::OnUpdateUser(int seat, const UserItem* shown) {
    view_->OnUpdateUser(seat, shown);
    if (shown && shown->wTableID == GetMeTableID()) {
        storeUser(*shown);
    }
}

// An empty user clears the record as well as the seat. The chair indexes the array unchecked, so
// it must be below GAME_PLAYER.
void GameLayer::showChair(std::uint16_t chair, const std::optional<UserItem>& seated) {
    view_->OnUpdateUser(SwitchViewChairID(chair), seated ? &*seated : nullptr);
    seatRecords_[chair] = seated;
}

// Takes the frame's table as the truth for every chair, which also removes records left behind by
// players who have moved or gone.
void GameLayer::UpdateUserNode() {
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        showChair(chair, gameFrame().getTableUserItem(GetMeTableID(), chair));
    }
}

void GameLayer::onEventUserEnter(std::uint16_t table, std::uint16_t chair, const UserItem& entered) {
    GameModel::onEventUserEnter(table, chair, entered);
    // The base class has been told by now; only the records here stay frozen after a series, and
    // onlookers never enter them.
    if (isPriOver || entered.cbUserStatus == yl::US_LOOKON) {
        return;
    }
    // With bVideo set, a differing table number is let through and the user is stored all the
    // same.
    if (table != GetMeTableID() && !loginPart().bVideo) {
        forgetUser(entered.dwUserID);
        return;
    }
    storeUser(entered);
    if (loginPart().bPrivateRoom) {
        refreshPrivateLayer();
    }
}

void GameLayer::onEventUserStatus(const UserItem& moved, const tagUserStatus& now, const tagUserStatus& before) {
    GameModel::onEventUserStatus(moved, now, before);
    if (isPriOver || now.cbUserStatus == yl::US_LOOKON) {
        return;
    }
    const bool seatedHere = now.cbUserStatus > yl::US_FREE && now.wTableID == GetMeTableID();
    if (seatedHere) {
        storeUser(moved);
    } else {
        forgetUser(moved.dwUserID);
    }
    // Skips the refresh only for moves between other tables. Seen from table 5, a move from 4 to 7
    // changes nothing here, while one from 5 to 7 empties a chair.
    if (seatedHere || now.cbUserStatus <= yl::US_FREE || before.wTableID == GetMeTableID()) {
        UpdateUserNode();
    }
}

void GameLayer::onEventUserPropAction(std::uint32_t fromUserId, std::uint32_t toUserId, int propId) {
    view_->onEventUserPropAction(fromUserId, toUserId, propId);
}

void GameLayer::onUserChat(const ChatRecord& record, std::uint16_t chair) {
    if (const int seat = SwitchViewChairID(chair); seat != INVALID_VIEWID) {
        view_->ShowUserChat(seat, record.szChatString);
    }
}

void GameLayer::onUserExpression(const ChatRecord& record, std::uint16_t chair) {
    // The test is whether an index is present, not its value, so expression 0 is shown too.
    if (const int seat = SwitchViewChairID(chair); seat != INVALID_VIEWID && record.wItemIndex) {
        view_->ShowUserExpression(seat, *record.wItemIndex);
    }
}

void GameLayer::onUserVoiceStart(const UserItem& user, const std::string&) {
    if (const int seat = SwitchViewChairID(user.wChairID); seat != INVALID_VIEWID) {
        view_->ShowUserVoice(seat, true);
    }
}

void GameLayer::onUserVoiceEnded(const UserItem& user, const std::string&) {
    if (const int seat = SwitchViewChairID(user.wChairID); seat != INVALID_VIEWID) {
        view_->ShowUserVoice(seat, false);
    }
}

// While the low-balance dialog is open, leaving waits for its answer, which calls this again. A
// seated player first asks to stand up; if the table is still here after standUpPatience, the room
// is left regardless.
void GameLayer::onExitTable(bool) {
    if (lowBalanceDialog_) {
        return;
    }
    stopAllClock();
    if (const UserItem* me = GetMeUserItem(); me && me->cbUserStatus > yl::US_FREE) {
        showPopWait();
        gameFrame().StandUp();
        runAction(act::after(standUpPatience, [this] { onExitRoom(); }));
    } else {
        onExitRoom();
    }
}

// A seat whose player has gone plays on: it misses its turns and is dropped after three, or, when somebody shows
// first, its cards are declared for it when the time runs out. The question says which, and what it costs.
std::string GameLayer::leaveHandQuestion() const {
    // Comes first because somebody else's show also sets hand_.shower, and a player who is out has
    // nothing left to lose by it.
    if (!isPlaying(GetMeChairID())) {
        return tr("rummy_leave_out");
    }
    if (hand_.hasDeclared) {
        return tr("rummy_leave_declared");
    }
    const auto text = tr(isChair(hand_.shower) ? "rummy_leave_declare" : "rummy_leave_playing");
    const auto pointsWorth = [this](int points) { return rupeeText(points * hand_.cellScore); };
    return ExternalFun::replaceAll(ExternalFun::replaceAll(text, "{drop}", pointsWorth(MIDDLE_DROP_POINTS)), "{most}",
                                   pointsWorth(MAX_DEADWOOD));
}

void GameLayer::onExitRoom() {
    // Once the table has gone, a step back would ask to quit the lobby.
    if (host() && lifetime().isAlive()) {
        dismissPopWait();
        host()->onKeyBack();
    }
}

void GameLayer::onStandUp() {
    view_->QueryExit();
    requestPopLayer(offers().needShowFirstCharge() ? yl::POP_LAYER::SURPRISE : yl::POP_LAYER::BANKRUPTCY);
}

void GameLayer::onSystemMessage(std::uint16_t type, const std::string& text) {
    if (type == CMD_GF_SystemMessage::lowBalance || type == CMD_GF_SystemMessage::lowBalanceShown) {
        // Stops the clocks so that no countdown acts for the player behind the dialog.
        stopAllClock();
        loginPart().bWaitQuit = true;
        onSubNoticeAddScore(text.empty() ? "insufficient game coins" : text);
    }
}

void GameLayer::onSubNoticeAddScore(const std::string& text) {
    // A repeated notice does not stack a second dialog.
    if (lowBalanceDialog_) {
        return;
    }
    const auto onAnswer = [this](bool confirmed) {
        // Must precede onExitTable, which returns at once while the dialog is still set.
        lowBalanceDialog_.reset();
        if (confirmed) {
            // The return to the lobby closes every pop-up, so this one has to wait for it.
            on(NodeEvent::Cleanup, [this] {
                if (LobbyHost* scene = lobby()) {
                    // Put on the scene's node because this one is being cleaned up; the callback
                    // captures the scene and not this.
                    sceneNode()->after(0, [scene] { scene->popShopLayer(LobbyHost::ADDCASH_TYPE); });
                }
            });
        }
        // Both answers leave the table; confirming only adds the shop afterwards.
        onExitTable();
    };
    const std::string question = ExternalFun::getGameLanguage(text) + "," + tr("shop_info1");
    lowBalanceDialog_ = add<QueryDialog>(question, onAnswer)->setCanTouchOutside(false);
}

void GameLayer::refreshPrivateLayer() {
    // Does nothing if there is no private layer or it is of another type, so callers need not
    // check.
    if (auto* overlay = dynamic_cast<PriOverlay*>(privateLayer())) {
        overlay->onRefreshInfo();
    }
}

void GameLayer::placePrivateLayer(std::shared_ptr<Node> layer) {
    layer->setName("PrivateGameLayer");
    view_->addToRootLayer(std::move(layer), privateLayerZOrder);
}

int GameLayer::priGameLayerZorder() const {
    return view_->priGameLayerZorder();
}

std::optional<GameModel::VideoLayerConfig> GameLayer::getVideoLayerConfig() const {
    return VideoLayerConfig{.pos = {667, 50}, .wChairCount = gameFrame().GetChairCount(), .maskOpacity = 50};
}

std::shared_ptr<Marquee> GameLayer::createMarquee() const {
    // The second argument grows with the screen: a visible width twice the design width gives 2.
    return create<Marquee>(marqueeDrop, stage().visibleSize().width / Stage::designSize.width);
}

} // namespace zandrel::rummy
