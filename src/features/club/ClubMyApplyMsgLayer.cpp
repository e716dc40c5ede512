/*
 * Lists the player's applications to clubs and withdraws or clears them through the club frame.
 * The layer draws from its own copy of the frame's application list, taken when it opens and again
 * when an outcome reports a deletion or a fresh list. Row buttons and bulk buttons both end in
 * deleteMessage, which sends a request and leaves the rows alone; they change once the outcome
 * leads to refresh.
 */
#include "features/club/ClubMyApplyMsgLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <fmt/format.h>

namespace zandrel {

ClubMyApplyMsgLayer::ClubMyApplyMsgLayer(Node* scene, int level) : ClubPopup(scene, level) {}

void ClubMyApplyMsgLayer::ctor() {
    setName("ClubMyApplyMsgLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::ClubMyApplyMsgLayer, *this);
    list_ = root_->require<ListView>("list_msg");
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root_, {{"btn_close", control(BTN_CLOSE)},
                         {"sp_bg", control(IMAGE_BG)},
                         {"panel_mask", control(TAG_MASK)},
                         {"btn_returnAll", control(BTN_RETURNALL)},
                         {"btn_removeAll", control(BTN_REMOVEALL)}});
    claimView();
    m_tabMsg = clubFrame().m_tabApplyMsg;
    drawList();
    registerEventListenr();
    open(root_->require("sp_bg"));
}

// The bulk buttons split the list by status: one picks the pending applications, the other the
// agreed and refused ones. An application with some other status is picked by neither and goes
// through the button on its own row. BTN_RETURN and BTN_REMOVE do nothing here because the row
// buttons are bound straight to deleteMessage.
void ClubMyApplyMsgLayer::onButtonClickedEvent(Control control) {
    switch (control) {
    case BTN_CLOSE:
    case TAG_MASK: return removeAtOnce();
    case BTN_RETURNALL:
        return deleteEach(
            [](const tagIMApplyMessage& message) { return message.cbMessageStatus == APPLY_STATUS_NONE; });
    case BTN_REMOVEALL:
        return deleteEach([](const tagIMApplyMessage& message) {
            return message.cbMessageStatus == APPLY_STATUS_AGREE || message.cbMessageStatus == APPLY_STATUS_REFUSE;
        });
    case BTN_RETURN:
    case BTN_REMOVE:
    case IMAGE_BG: return;
    }
}

void ClubMyApplyMsgLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (std::holds_alternative<club::DeleteMessage>(outcome) ||
        std::holds_alternative<club::ApplyMessageList>(outcome)) {
        refresh();
    }
}

// Takes down the wait that deleteMessage put up. The copy has to be renewed before drawList, which
// reads m_tabMsg and not the frame's list.
void ClubMyApplyMsgLayer::refresh() {
    clubFrame().dismissPopWait();
    m_tabMsg = clubFrame().m_tabApplyMsg;
    drawList();
}

void ClubMyApplyMsgLayer::drawList() {
    list_->removeAllItems();
    for (const tagIMApplyMessage& message : m_tabMsg) {
        Widget* row = list_->addItem();
        row->setName(fmt::format("msg_{}", message.dwMessageID));
        row->require<Label>("txt_id")->setText(fmt::format("ID:{}", message.dwGroupID));
        row->require<Label>("txt_name")->setText(message.szGroupName);
        row->require<Label>("txt_time")->setText(club::shortTime(message.ApplyDateTime));
        const std::uint8_t status = message.cbMessageStatus;
        // A status outside the three known ones still gets a row: it shows sp_state_other and, not
        // being pending, the remove button.
        const bool known = status == APPLY_STATUS_NONE || status == APPLY_STATUS_AGREE || status == APPLY_STATUS_REFUSE;
        row->require("sp_state_wait")->setVisible(status == APPLY_STATUS_NONE);
        row->require("sp_state_agree")->setVisible(status == APPLY_STATUS_AGREE);
        row->require("sp_state_refuse")->setVisible(status == APPLY_STATUS_REFUSE);
        row->require("sp_state_other")->setVisible(!known);
        auto* revoke = row->require<Widget>("btn_return");
        auto* remove = row->require<Widget>("btn_remove");
        revoke->setVisible(status == APPLY_STATUS_NONE);
        remove->setVisible(status != APPLY_STATUS_NONE);
        revoke->setTag(BTN_RETURN);
        remove->setTag(BTN_REMOVE);
        // The id is captured by value because `message` refers to an element of m_tabMsg, which
        // refresh replaces while the layer is open.
        bindButton(*revoke, [this, id = message.dwMessageID] { deleteMessage(id); });
        bindButton(*remove, [this, id = message.dwMessageID] { deleteMessage(id); });
    }
    root_->require<Label>("txt_count")->setText(std::to_string(m_tabMsg.size()));
}

void ClubMyApplyMsgLayer::deleteEach(const std::function<bool(const tagIMApplyMessage&)>& wanted) {
    for (const tagIMApplyMessage& message : m_tabMsg) {
        if (wanted(message)) {
            deleteMessage(message.dwMessageID);
        }
    }
}

void ClubMyApplyMsgLayer::deleteMessage(std::uint32_t messageId) {
    clubFrame().showPopWait();
    claimView();
    clubFrame().sendApplyDelete(messageId, APPLY_MSG_TYPE_REQUEST);
}

} // namespace zandrel
