/*
 * Shows a running vote on dismissing the room, one row per seated player with the requester in row
 * 1. A vote opens either through requestDismissRoom, when it is new, or through
 * reStartDismissRoom, which rebuilds it from the states already given. Both clear the rows, fill
 * them in chair order, record each voter's row in nOrder and then start the countdown.
 * requestReply uses nOrder to find the row to update, for answers from others and for the player's
 * own button alike.
 */
#include "games/rummy/play/privateroom/DismissLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/Widget.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/privateroom/PriGameLayer.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "table/privateroom/PriRoom.h"
#include "ui/BackKeyStep.h"
#include "ui/avatar/PopupInfoHead.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

constexpr const char* clockKey = "dismiss_clock";
constexpr float headSize = 88;

const char* stateOfDeal(std::uint8_t code) {
    switch (code) {
    case Define_Private::NO_DEAL: return "Selecting..";
    case Define_Private::AGREE: return "Agree";
    case Define_Private::DISAGREE: return "Disagree";
    default: return "";
    }
}

} // namespace

DismissLayer::DismissLayer(PriGameLayer* scene) : TransitionLayer(scene), scene_(scene) {}

void DismissLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    setName(nodeName);
    board_ = root->require("sp_bg");
    countdown_ = board_->require<Label>("txt_time");
    countdown_->setText("(0)");
    countdown_->setVisible(false);
    requester_ = board_->require<Label>("_txt_request");
    for (std::size_t index = 0; index < rowCount; ++index) {
        // The layout names its rows from user_node1, while rows_ is indexed from 0.
        Node* node = board_->require(fmt::format("user_node{}", index + 1));
        rows_[index] = {node, node->require<Label>("txt_nick"), node->require("head"),
                        node->require<Label>("txt_state")};
    }
    agree_ = board_->require<Widget>("btn_agree");
    agree_->setTag(BTN_AGREE);
    disagree_ = board_->require<Widget>("btn_disagree");
    disagree_->setTag(BTN_DISAGREE);
    bindButton(*agree_, [this] { onButtonClickedEvent(BTN_AGREE); });
    bindButton(*disagree_, [this] { onButtonClickedEvent(BTN_DISAGREE); });
    clearRows();
    // Built hidden; showLayer brings it up when a vote opens.
    setVisible(false);
    // The vote is answered by its buttons alone: while it shows, the back key neither closes it nor leaves the table.
    attach(BackKeyStep{[] { return true; }});
}

void DismissLayer::onExit() {
    // The tick calls back into this dialog, so it is cancelled as the dialog leaves the scene.
    stopClock();
    TransitionLayer::onExit();
}

bool DismissLayer::ticking() const {
    return isScheduled(clockKey);
}

const tagMobileUserInfoHead* DismissLayer::seatUser(std::uint16_t chair) const {
    const GameLayer* game = scene_ ? scene_->gameLayer() : nullptr;
    return game ? game->getUserInfoByChairID(chair) : nullptr;
}

std::optional<std::uint16_t> DismissLayer::ownChair() const {
    const GameLayer* game = scene_ ? scene_->gameLayer() : nullptr;
    return game ? std::optional(game->GetMeChairID()) : std::nullopt;
}

void DismissLayer::clearRows() {
    // The rows are about to be dealt out anew; an old entry would send a reply to another player's
    // row.
    nOrder.clear();
    for (const Row& row : rows_) {
        row.nick->setText("");
        row.state->setText("");
        row.head->removeAllChildren();
        row.head->setVisible(false);
    }
}

void DismissLayer::fillRow(std::size_t row, const tagMobileUserInfoHead& user, const std::string& state) {
    // Rows count from 1. A row of 0 would wrap to a huge index, and at() would throw.
    const Row& shown = rows_.at(row - 1);
    // The label cuts a name only where it does not fit.
    shown.nick->setText(user.szNickName);
    // The old head goes first, since a row is refilled with each answer and the heads would pile
    // up.
    shown.head->removeAllChildren();
    auto head = PopupInfoHead::createNormal(HeadInfo::of(user), headSize);
    head->setPosition({shown.head->width() / 2, shown.head->height() / 2});
    shown.head->addChild(std::move(head));
    shown.head->setVisible(true);
    shown.state->setText(state);
}

void DismissLayer::requestDismissRoom(const tagMobileUserInfoHead& requester, std::optional<int> seconds) {
    _requestUser = requester;
    clearRows();
    requester_->setText(requester.szNickName);
    // Row 1 is kept for the requester, whichever chair that is. With the requester in chair 2 of a
    // full table, chairs 0, 1, 3, 4 and 5 take rows 2 to 6.
    std::size_t next = 2;
    for (std::uint16_t chair = 0; chair < rowCount; ++chair) {
        const auto* user = seatUser(chair);
        if (!user) {
            continue;
        }
        if (user->dwUserID == requester.dwUserID) {
            // The requester gets no entry in nOrder, so requestReply leaves this row alone.
            fillRow(1, *user, "Application");
            continue;
        }
        fillRow(next, *user, "Selecting...");
        nOrder[chair] = next;
        // Capped at the last row: if six users sat here and none matched the requester, the count
        // would reach 7 and fillRow would throw.
        next = std::min(next + 1, rowCount);
    }
    // Without a table ownChair() is empty and differs from any chair, so the buttons show.
    setButtonVisible(requester.wChairID != ownChair());
    // A time of 1 s or less shows no countdown at all.
    showLayer(seconds.value_or(MAX_TIME));
}

void DismissLayer::showLayer(int remainTime) {
    time_ = remainTime;
    // A countdown already running keeps its timer and just goes on from the new time_; a second
    // timer is not started.
    if (!ticking()) {
        countdown_->setVisible(true);
        every(
            1, [this] { onUpdateClock(); }, clockKey);
        // The first tick is made by hand, after scheduling, so the label shows at once and a time
        // of 1 s or less can cancel the timer just set.
        onUpdateClock();
    }
    setVisible(true);
    if (!isInTransition()) {
        scaleTransitionIn(board_);
    }
}

void DismissLayer::onUpdateClock() {
    // The label shows the value before the decrement: a start at 120 displays 120 and leaves time_
    // at 119. The tick that displays 1 brings it to 0, hides the label and stops the clock.
    countdown_->setText(fmt::format("( {} )", time_));
    --time_;
    if (time_ <= 0) {
        countdown_->setVisible(false);
        stopClock();
    }
}

void DismissLayer::stopClock() {
    unschedule(clockKey);
}

void DismissLayer::requestReply(const tagMobileUserInfoHead& user, bool agreed) {
    const auto row = nOrder.find(user.wChairID);
    // A chair that was not given a row when the vote opened is ignored.
    if (row == nOrder.end()) {
        return;
    }
    fillRow(row->second, user, agreed ? "Agree" : "Disagree");
}

void DismissLayer::setButtonVisible(bool visible) {
    agree_->setVisible(visible);
    disagree_->setVisible(visible);
}

void DismissLayer::onButtonClickedEvent(Control control) {
    ExternalFun::playClickEffect();
    const bool agreed = control == BTN_AGREE;
    if (PriFrame* session = PriRoom::getInstance().getNetFrame()) {
        session->sendRequestReply(agreed ? 1 : 0);
    }
    // The player's own row changes at once, without waiting for the server. A later reply for the
    // same chair would simply fill the row again.
    if (const auto chair = ownChair()) {
        if (const auto* own = seatUser(*chair)) {
            requestReply(*own, agreed);
        }
    }
    setButtonVisible(false);
}

void DismissLayer::hideLayer() {
    stopClock();
    setVisible(false);
    // The buttons are put back for the next vote, as answering this one hid them.
    setButtonVisible(true);
    countdown_->setVisible(false);
}

void DismissLayer::reStartDismissRoom(std::uint8_t requestChair, std::span<const std::uint8_t> states, int seconds) {
    requester_->setText("");
    clearRows();
    const auto own = ownChair();
    std::size_t next = 2;
    for (std::uint16_t chair = 0; chair < rowCount; ++chair) {
        const auto* user = seatUser(chair);
        if (!user) {
            continue;
        }
        if (chair == requestChair) {
            _requestUser = *user;
            requester_->setText(user->szNickName);
            fillRow(1, *user, "Application");
            continue;
        }
        // A chair beyond the end of states gets 0xff instead of a read outside the span.
        const std::uint8_t code = chair < states.size() ? states[chair] : 0xff;
        fillRow(next, *user, stateOfDeal(code));
        nOrder[chair] = next;
        next = std::min(next + 1, rowCount);
    }
    const bool asked = own == requestChair;
    // The size check comes before the index, so a short list of states counts as not agreed.
    const bool agreed = own && *own < states.size() && states[*own] == Define_Private::AGREE;
    setButtonVisible(!asked && !agreed);
    showLayer(seconds);
}

} // namespace zandrel::rummy
