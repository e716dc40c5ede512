/*
 * Shows the applications to the session's current club as rows and sends the player's approvals
 * and refusals. A snapshot of the session's messages is taken in ctor and again on each
 * club::ApplyMessageList outcome, and drawList rebuilds the rows from it. A row's button or one of
 * the two bulk buttons leads to answer, which only sends: applications_ and the rows stay as they
 * are until that outcome arrives. VT_CULB_MEMBER_NOTIFY goes out after each such refresh and when
 * the popup starts to close.
 */
#include "features/club/ClubApplyMsgLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"

#include <fmt/format.h>
#include <ranges>

namespace zandrel {
namespace {

constexpr float faceSize = 80;
/// How far the finger may travel between press and release, along each axis, for a row's button to act.
constexpr float tapSlack = 30;

} // namespace

ClubApplyMsgLayer::ClubApplyMsgLayer(Node* scene, int level) : ClubPopup(scene, level) {}

// Copies the matching messages, so applications_ does not follow later changes to
// m_tabApplyRespondMsg; onSubApplyMessageList has to call this again to pick them up. No match
// gives an empty vector, for which drawList shows txt_empty.
std::vector<tagIMApplyMessage> ClubApplyMsgLayer::applicationsToCurrentClub() {
    std::vector<tagIMApplyMessage> shown;
    for (const tagIMApplyMessage& message : clubFrame().m_tabApplyRespondMsg) {
        if (message.dwGroupID == clubFrame().m_nCurrentClub) {
            shown.push_back(message);
        }
    }
    return shown;
}

void ClubApplyMsgLayer::ctor() {
    setName("ClubApplyMsgLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::ClubApplyMsgLayer, *this);
    list_ = root_->require<ListView>("content");
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root_, {{"btn_close", control(BTN_CLOSE)},
                         {"sp_bg", control(IMAGE_BG)},
                         {"panel_mask", control(TAG_MASK)},
                         {"btn_passAll", control(BTN_PASSALL)},
                         {"btn_deleteAll", control(BTN_DELETEALL)}});
    applications_ = applicationsToCurrentClub();
    drawList();
    registerEventListenr();
    open(root_->require("sp_bg"));
}

void ClubApplyMsgLayer::onTransitionOutBegin() {
    ClubPopup::onTransitionOutBegin();
    sendUserInfo(yl::VT_CULB_MEMBER_NOTIFY);
}

void ClubApplyMsgLayer::onButtonClickedEvent(Control control) {
    switch (control) {
    case BTN_CLOSE:
    case TAG_MASK: return close();
    case BTN_PASSALL:
    case BTN_DELETEALL:
        // Each answer goes out at once; the rows go as the server's answers come.
        for (const tagIMApplyMessage& message : std::vector(applications_)) {
            // The loop walks a copy of applications_, so it stays valid even if a refresh replaces
            // the member while answers are being sent.
            answer(message, control == BTN_PASSALL ? APPLY_STATUS_AGREE : APPLY_STATUS_REFUSE);
        }
        return;
    case BTN_PASS:
    case BTN_DELETE:
    case IMAGE_BG: return;
    }
}

void ClubApplyMsgLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (std::holds_alternative<club::ApplyMessageList>(outcome)) {
        onSubApplyMessageList();
    }
}

void ClubApplyMsgLayer::onSubApplyMessageList() {
    clubFrame().dismissPopWait();
    applications_ = applicationsToCurrentClub();
    drawList();
    sendUserInfo(yl::VT_CULB_MEMBER_NOTIFY);
}

void ClubApplyMsgLayer::drawList() {
    list_->removeAllItems();
    // The list fills from the bottom up: the first application is the lowest row.
    for (const tagIMApplyMessage& message : std::views::reverse(applications_)) {
        Widget* row = list_->addItem();
        row->setName(fmt::format("apply_{}", message.dwMessageID));
        row->require<Label>("txt_ID")->setText(std::to_string(message.dwApplyerGameID));
        row->require<Label>("txt_nick")->setText(message.szApplyerNickName);
        row->require<Label>("txt_time")->setText(club::shortTime(message.ApplyDateTime));
        club::showProfileHead(*row->require("faceBg"), message.dwApplyerID, {.size = faceSize - 1});
        auto* pass = row->require<Widget>("btn_pass");
        auto* refuse = row->require<Widget>("btn_delete");
        pass->setTag(BTN_PASS);
        refuse->setTag(BTN_DELETE);
        // One handler body serves both buttons. Each keeps its own copy of the message and its
        // status, so a tap needs neither applications_ nor the row's position.
        for (auto [button, status] : {std::pair{pass, APPLY_STATUS_AGREE}, std::pair{refuse, APPLY_STATUS_REFUSE}}) {
            button->onClick([this, button, message, status] {
                if (isTap(*button)) {
                    ExternalFun::playClickEffect();
                    answer(message, status);
                }
            });
        }
    }
    root_->require("txt_empty")->setVisible(applications_.empty());
}

bool ClubApplyMsgLayer::isTap(const Widget& button) const {
    // A touch that travelled was a drag, and one that ended where the list no longer shows the button was not aimed
    // at it.
    const Touch& touch = button.touch();
    const Vec2 moved = touch.location - touch.start;
    // Both limits are inclusive and apply per axis: a move of (30, -30) still counts as a tap
    // although it is about 42 units long, while (31, 0) does not.
    return std::abs(moved.x) <= tapSlack && std::abs(moved.y) <= tapSlack && list_->containsWorldPoint(touch.location);
}

// The wait popup raised here is dismissed in onSubApplyMessageList, when the new list arrives.
void ClubApplyMsgLayer::answer(const tagIMApplyMessage& message, std::uint8_t status) {
    clubFrame().showPopWait();
    claimView();
    clubFrame().sendApplyRespond(message.dwMessageID, message.dwGroupID, message.dwApplyerID, status);
}

} // namespace zandrel
