/*
 * Shows one club and lets its owner change it. The screen works on club_, a copy taken from
 * clubFrame when it opens, and keeps the owner's pay mode apart in bPayMode until it is saved.
 * Changes leave as update requests built from a copy of the club's record with one field replaced.
 * The reply comes back through onClubOutcome, which takes the club's record from clubFrame again.
 * Sharing and copying the id do not go through clubFrame.
 */
#include "features/club/ClubInfoLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextInput.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "foundation/Text.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/QueryDialog.h"

#include <fmt/format.h>

namespace zandrel {
namespace club {

std::uint8_t togglePayMode(std::uint8_t mode) {
    switch (mode) {
    case GROUP_PAY_OWNER: return GROUP_PAY_PLAYERS;
    case GROUP_PAY_PLAYERS: return GROUP_PAY_OWNER;
    default: return mode;
    }
}

// The id is padded with zeros to six digits and a longer one is not cut: 1234 gives 001234,
// 1234567 stays as it is.
std::string clubShareTitle(std::uint32_t groupId) {
    return fmt::format("【亲友圈ID: {:06}】", groupId);
}

} // namespace club

namespace {

constexpr double refusalSeconds = 3;

SUB_GA_UpdateGroup updateHead(std::uint32_t groupId) {
    return {.dwGroupID = groupId, .dwUserID = club::playerId(), .szPassword = loginState().md5Passwd};
}

} // namespace

ClubInfoLayer::ClubInfoLayer(Node* scene, std::uint32_t groupId, int level)
    : ClubPopup(scene, level), groupId_(groupId) {}

void ClubInfoLayer::ctor() {
    setName("ClubInfoLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::ClubInfoLayer, *this);
    introduction_ = root_->require<Label>("txt_des");
    edit_ = root_->require<TextInput>("edit_des");
    // The entry may be missing or may hold no groupItem; club_ then keeps its default values and
    // the labels below show those.
    if (const ClubGroupEntry* entry = clubFrame().findGroupItem(groupId_); entry && entry->groupItem) {
        club_ = *entry->groupItem;
    }
    const tagIMGroupProperty& property = club_.GroupProperty;
    owner_ = club::isOwner(property);
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root_, {{"btn_close", control(BTN_CLOSE)},
                         {"sp_bg", control(IMAGE_BG)},
                         {"panel_mask", control(TAG_MASK)},
                         {"btn_dismiss", control(BTN_DISMISS)},
                         {"btn_share", control(BTN_SHARE)},
                         {"btn_paymode", control(BTN_PAYMODE)},
                         {"btn_copy", control(BTN_COPY)},
                         {"btn_save", control(BTN_SAVE)},
                         {"btn_edit", control(BTN_EDIT)}});
    // Members see the club without the owner's controls. For them txt_paymode stands in for
    // btn_paymode, which is why showPayMode writes both.
    for (const char* name : {"btn_dismiss", "btn_save", "btn_paymode", "btn_edit", "edit_des"}) {
        root_->require(name)->setVisible(owner_);
    }
    root_->require("txt_paymode")->setVisible(!owner_);
    // The pay mode starts locked, matching isBtnEdit being true; editOrSave unlocks it.
    root_->require<Widget>("btn_paymode")->setEnabled(false);
    bPayMode = club_.GroupBattleRule.cbPayTypeMask;
    showPayMode();

    root_->require<Label>("txt_name")->setText(property.szGroupName);
    root_->require<Label>("txt_memberNum")
        ->setText(fmt::format("({}/{})", property.wMemberCount, property.wMaxMemberCount));
    root_->require<Label>("txt_holder")->setText(property.szCreaterNickName);
    root_->require<Label>("txt_ID")->setText(fmt::format("ID:{}", property.dwGroupID));
    introduction_->setText(property.szGroupIntroduce);
    edit_->setMaxLength(LEN_GROUP_INTRODUCE);
    edit_->onEvent([this](InputEvent event) { onIntroductionEvent(event); });
    registerEventListenr();
    open(root_->require("sp_bg"));
}

void ClubInfoLayer::onButtonClickedEvent(Control control) {
    switch (control) {
    case BTN_CLOSE:
    case TAG_MASK:
        // Once an edit has begun, the first tap on close or on the mask ends the editing and
        // leaves the screen open. The exchange clears the flag in the same step, so the next tap
        // closes.
        if (std::exchange(m_bBeginEdit, false)) {
            edit_->endEditing();
            return;
        }
        return close();
    case BTN_DISMISS: return dismissClub();
    case BTN_SHARE: return share();
    // The press changes the draft and its caption; nothing is sent until editOrSave saves.
    case BTN_PAYMODE: bPayMode = club::togglePayMode(bPayMode); return showPayMode();
    // Copies the bare number, without the zeros that clubShareTitle adds.
    case BTN_COPY: MultiPlatform::getInstance().copyToClipboard(std::to_string(club_.GroupProperty.dwGroupID)); return;
    case BTN_SAVE: return editOrSave();
    case BTN_EDIT: edit_->beginEditing(); return;
    case IMAGE_BG: return;
    }
}

void ClubInfoLayer::showPayMode() {
    auto* button = root_->require<Widget>("btn_paymode");
    auto* text = root_->require<Label>("txt_paymode");
    if (bPayMode == GROUP_PAY_OWNER || bPayMode == GROUP_PAY_PLAYERS) {
        const char* name = bPayMode == GROUP_PAY_OWNER ? club::ownerPaysText : club::playersPayText;
        dynamic_cast<Button&>(*button).setTitle(name);
        text->setText(name);
    }
}

void ClubInfoLayer::editOrSave() {
    auto* save = root_->require<Button>("btn_save");
    auto* payMode = root_->require<Widget>("btn_paymode");
    // isBtnEdit is true while the button offers to edit. The first press unlocks the pay mode and
    // turns the button into save; the second locks it again, turns the button back and sends the
    // draft.
    if (isBtnEdit) {
        isBtnEdit = false;
        payMode->setEnabled(true);
        save->setTitle("保存");
        save->setIcon("icon:save");
        return;
    }
    isBtnEdit = true;
    payMode->setEnabled(false);
    save->setTitle("编辑");
    save->setIcon("icon:edit");
    // The club's records change only when the server sends them again.
    tagIMGroupBattleRule rule = club_.GroupBattleRule;
    // The rule is a copy in which the pay mode alone is replaced, so the other battle rules go
    // back to the server as they came.
    rule.cbPayTypeMask = bPayMode;
    const OutPutStream request = makeUpdateGroup(updateHead(groupId_), rule);
    claimView();
    clubFrame().sendUpdateGroup(&request);
}

void ClubInfoLayer::onIntroductionEvent(InputEvent event) {
    if (event == InputEvent::Began) {
        m_bBeginEdit = true;
        // Return and Ended can both arrive for one edit. The first finds typing_ true and clears
        // it, the second finds it false and stops, so an introduction is sent once.
        typing_ = true;
        introduction_->setText({});
        edit_->setOpacity(255);
        return;
    }
    // Return is followed by the end of editing; a keyboard closed any other way ends it too.
    if ((event != InputEvent::Return && event != InputEvent::Ended) || !std::exchange(typing_, false)) {
        return;
    }
    const std::string typed = edit_->text();
    edit_->setText({});
    // The box shows only while it is typed in; the label shows the club's introduction.
    edit_->setOpacity(0);
    introduction_->setText(typed);
    // An empty entry brings up the prompt and sends nothing, so the club's introduction on the
    // server stays as it was.
    if (typed.empty()) {
        introduction_->setText("请输入亲友圈描述");
        return;
    }
    if (ExternalFun::isContainBadWords(typed)) {
        showToast("亲友圈介绍包含敏感词汇!", refusalSeconds);
        return;
    }
    sendIntroduction(typed);
}

// Sends the whole property record with the introduction replaced. club_ itself is left alone, so a
// request that fails leaves no unsaved text in it.
void ClubInfoLayer::sendIntroduction(const std::string& introduction) {
    tagIMGroupProperty property = club_.GroupProperty;
    property.szGroupIntroduce = introduction;
    const OutPutStream request = makeUpdateGroup(updateHead(groupId_), property);
    claimView();
    clubFrame().sendUpdateGroup(&request);
}

void ClubInfoLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (const auto* update = std::get_if<club::UpdateGroup>(&outcome); update && update->groupId == groupId_) {
        onSubUpdateGroup();
    }
}

void ClubInfoLayer::onSubUpdateGroup() {
    // If the club can no longer be found, the earlier copy stays in use.
    if (const ClubGroupEntry* entry = clubFrame().findGroupItem(groupId_); entry && entry->groupItem) {
        club_ = *entry->groupItem;
    }
    showToast("亲友圈信息已修改！", club::toastSeconds);
}

void ClubInfoLayer::dismissClub() {
    dismissPopWait();
    // The club on show is the one dismissed, whatever the session entered last.
    const std::uint32_t groupId = groupId_;
    auto* lobby = sceneAs<LobbyHost>();
    // The dialog hangs on the lobby scene when there is one, else on this layer. Its answer comes
    // later and uses this, so the callback is wrapped in whileAlive.
    Node& host = lobby ? lobby->sceneNode() : static_cast<Node&>(*this);
    host.add<QueryDialog>("是否确认解散亲友圈?", whileAlive(*this,
                                                            [this, groupId](bool confirmed) {
                                                                if (confirmed) {
                                                                    // The popup closes right after the request, without
                                                                    // waiting for the server's answer.
                                                                    clubFrame().sendDeleteGroup(groupId, 0);
                                                                    close();
                                                                }
                                                            }))
        ->setCanTouchOutside(false);
}

void ClubInfoLayer::share() {
    // The lobby's share chooser spreads the referral link whoever asks, so the club's invitation goes straight to its
    // share target.
    MultiPlatform::getInstance().shareToTarget(
        yl::ThirdParty::SMS,
        [](const std::string& result) {
            if (result == "true") {
                showToast("分享成功", club::toastSeconds);
            }
        },
        club::clubShareTitle(club_.GroupProperty.dwGroupID), "我在亲友圈游戏，等你来参加！", yl::servers().HTTP_URL);
}

} // namespace zandrel
