/*
 * Shows the popup that moves diamonds between the player's stock and one club's. A button press
 * hands the typed amount to transfer_, which answers with a refusal to show or a packet that goes
 * out through clubFrame(). Labels and login state stay as they are until onClubOutcome() gets this
 * club's wealth update from the frame. The frame holds one view callback at a time, so transfer()
 * claims the view before it sends.
 */
#include "features/club/ClubDiamond.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

namespace zandrel {

ClubDiamond::ClubDiamond(Node* scene, std::uint32_t groupId, int level) : ClubPopup(scene, level), groupId_(groupId) {}

void ClubDiamond::ctor() {
    setName("ClubDiamond");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::ClubDiamondLayer, *this);
    clubDiamonds_ = root->require<Label>("allNum");
    playerDiamonds_ = root->require<Label>("curNum");
    amount_ = root->require<TextInput>("editNum");
    amount_->setText("0");
    // The preset 0 is emptied as editing begins, so it does not stay beside the typed digits.
    amount_->onEvent([this](InputEvent event) {
        if (event == InputEvent::Began) {
            amount_->setText({});
        }
    });
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root, {{"btn_close", control(BTN_CLOSE)},
                        {"sp_bg", control(IMAGE_BG)},
                        {"panel_mask", control(TAG_MASK)},
                        {"btn_cun", control(BTN_CUN)},
                        {"btn_qu", control(BTN_QU)}});
    // A club whose record the frame does not hold leaves the club label with the text of the
    // layout.
    if (const ClubGroupEntry* entry = clubFrame().findGroupItem(groupId_); entry && entry->groupItem) {
        clubDiamonds_->setText(std::to_string(entry->groupItem->GroupWealth.lIngot));
    }
    playerDiamonds_->setText(std::to_string(loginState().tabAccountInfo.lDiamond));
    registerEventListenr();
    open(root->require("sp_bg"));
}

void ClubDiamond::onButtonClickedEvent(Control control) {
    switch (control) {
    case BTN_CLOSE:
    case TAG_MASK: return close();
    case BTN_CUN: return transfer(ClubDiamondTransfer::Direction::Deposit);
    case BTN_QU: return transfer(ClubDiamondTransfer::Direction::Take);
    case IMAGE_BG: return;
    }
}

void ClubDiamond::transfer(ClubDiamondTransfer::Direction direction) {
    const ClubGroupEntry* entry = clubFrame().findGroupItem(groupId_);
    if (!entry || !entry->groupItem) {
        return;
    }
    auto request = transfer_.request(amount_->text(), direction, *entry->groupItem,
                                     loginState().tabAccountInfo.lDiamond, club::playerId(), loginState().md5Passwd);
    if (const auto* refused = std::get_if<ClubDiamondTransfer::Refused>(&request)) {
        showToast(refused->text, club::toastSeconds);
        return;
    }
    clubFrame().showPopWait();
    // Claimed before the send, so that this popup is the view when the answer comes.
    claimView();
    if (!clubFrame().sendUpdateGroup(&std::get<OutPutStream>(request))) {
        // Drops the waiting transfer, or a later wealth update of this club would pass for its
        // confirmation.
        transfer_.onRefused();
    }
}

void ClubDiamond::onClubOutcome(const ClubOutcome& outcome) {
    // The frame has shown the server's text already, so the transfer is just given up.
    if (std::holds_alternative<club::OperateFailure>(outcome)) {
        transfer_.onRefused();
        return;
    }
    if (std::holds_alternative<club::UpdateUnreadable>(outcome)) {
        // The change that came cannot be read, so it confirms nothing: the transfer is given up, not left waiting.
        if (transfer_.isPending()) {
            transfer_.onRefused();
            clubFrame().dismissPopWait();
            showToast(tr("club_request_failed"), club::toastSeconds);
        }
        return;
    }
    const auto* update = std::get_if<club::UpdateGroup>(&outcome);
    const ClubGroupEntry* entry = update ? clubFrame().findGroupItem(update->groupId) : nullptr;
    if (!entry || !entry->groupItem) {
        return;
    }
    // An update of another club, or one without wealth, gives nothing and leaves the transfer
    // waiting.
    const auto confirmed = transfer_.onUpdate(update->groupId, update->kindBits, *entry->groupItem);
    if (!confirmed) {
        return;
    }
    clubFrame().dismissPopWait();
    clubDiamonds_->setText(std::to_string(confirmed->clubDiamonds));
    playerDiamonds_->setText(std::to_string(confirmed->playerDiamonds));
    amount_->setText("0");
    showToast("操作成功！", club::toastSeconds);
    // The change is signed: a deposit of 30 takes 30 off, and a withdrawal, held as -30, adds 30.
    // The notice follows, once the new count stands.
    loginState().tabAccountInfo.lDiamond -= confirmed->change;
    sendUserInfo(yl::VT_CULB_DIAMOND_NOTIFY);
}

} // namespace zandrel
