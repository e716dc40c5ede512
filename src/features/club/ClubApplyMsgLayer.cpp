#include "features/club/ClubApplyMsgLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr float faceSize = 80;

} // namespace

ClubApplyMsgLayer::ClubApplyMsgLayer(Node* scene, int level) : ClubPopup(scene, level) {}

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
    for (const tagIMApplyMessage& message : applications_) {
        Widget* row = list_->addItem();
        row->setName(fmt::format("apply_{}", message.dwMessageID));
        row->require<Label>("txt_ID")->setText(fmt::format("ID:{}", message.dwApplyerGameID));
        row->require<Label>("txt_nick")->setText(message.szApplyerNickName);
        row->require<Label>("txt_time")->setText(club::shortTime(message.ApplyDateTime));
        club::showProfileHead(*row->require("faceBg"), message.dwApplyerID, {.size = faceSize - 1});
        auto* pass = row->require<Widget>("btn_pass");
        auto* refuse = row->require<Widget>("btn_delete");
        pass->setTag(BTN_PASS);
        refuse->setTag(BTN_DELETE);
        bindButton(*pass, [this, message] { answer(message, APPLY_STATUS_AGREE); });
        bindButton(*refuse, [this, message] { answer(message, APPLY_STATUS_REFUSE); });
    }
    root_->require("txt_empty")->setVisible(applications_.empty());
}

void ClubApplyMsgLayer::answer(const tagIMApplyMessage& message, std::uint8_t status) {
    clubFrame().showPopWait();
    claimView();
    clubFrame().sendApplyRespond(message.dwMessageID, message.dwGroupID, message.dwApplyerID, status);
}

} // namespace zandrel
