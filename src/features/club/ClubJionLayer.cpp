/*
 * Lets the player find clubs and apply to them. Opening the screen asks for the recommended clubs;
 * the keypad builds an id in m_inputNum, and search sends it. Results return through
 * onClubOutcome, are sorted and then drawn as rows, each with a button that applies. The keypad
 * and the list take turns on the panel, and in choosing what to show, a typed number of 0 counts
 * as nothing typed.
 */
#include "features/club/ClubJionLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "presentation/TypedKeypad.h"

#include <fmt/format.h>

namespace zandrel {
namespace club {

void TypedClubId::push(int digit) {
    // The limit is checked before the digit is added, so the number can reach seven digits: 100000
    // still takes a 9 and becomes 1000009, which takes no more. That also keeps it within 32 bits
    // for the cast in the search.
    if (value_ <= largestGrowing) {
        value_ = value_ * 10 + static_cast<std::uint64_t>(digit);
    }
}

bool isClubHaveApply(const std::vector<tagIMApplyMessage>& applications, std::uint32_t groupId) {
    return std::ranges::any_of(applications, [groupId](const tagIMApplyMessage& message) {
        return message.dwGroupID == groupId &&
               (message.cbMessageStatus == APPLY_STATUS_NONE || message.cbMessageStatus == APPLY_STATUS_AGREE);
    });
}

// The sort is stable, so clubs equal on both counts keep the order they came in. With A (30
// members), B (50, applied) and C (10) the result is B, C, A.
void sortForJoining(std::vector<tagIMGroupProperty>& clubs, const std::vector<tagIMApplyMessage>& applications) {
    std::ranges::stable_sort(clubs, [&](const tagIMGroupProperty& a, const tagIMGroupProperty& b) {
        const bool appliedA = isClubHaveApply(applications, a.dwGroupID);
        const bool appliedB = isClubHaveApply(applications, b.dwGroupID);
        if (appliedA != appliedB) {
            return appliedA;
        }
        return a.wMemberCount < b.wMemberCount;
    });
}

} // namespace club

ClubJionLayer::ClubJionLayer(Node* scene, int level) : ClubPopup(scene, level) {}

void ClubJionLayer::ctor() {
    setName("ClubJionLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::ClubAddClub, *this);
    list_ = root_->require<ListView>("list_club");
    tips_ = root_->require<Label>("txt_tips");
    // Clubs the player owns do not count as joined, so a player who has only created clubs still
    // gets the longer text. The answer is taken once, at opening.
    bIsHaveJoin = std::ranges::any_of(clubFrame().m_tabGroupList,
                                      [](const tagIMGroupProperty& club) { return !club::isOwner(club); });
    tips_->setText(joinedTips());
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root_, {{"btn_close", control(BTN_CLOSE)},
                         {"sp_bg", control(IMAGE_BG)},
                         {"panel_mask", control(TAG_MASK)},
                         {"btn_input", control(IMAGE_EDIT)},
                         {"btn_search", control(BTN_SERCH)},
                         {"btn_back", control(BTN_BACK)},
                         {"btn_delete", control(BTN_DELETE)},
                         {"btn_arrow", control(BTN_ARROW)}});
    for (int digit = 0; digit <= 9; ++digit) {
        auto* key = root_->require<Widget>(fmt::format("btn_num_{}", digit));
        key->setTag(digit);
        bindButton(*key, [this, digit] { onDigit(digit); });
    }
    showTyped();
    search(recommended);
    registerEventListenr();
    open(root_->require("sp_bg"));
}

std::string ClubJionLayer::joinedTips() const {
    return bIsHaveJoin ? "系统为您推荐!" : "您还没加入亲友圈，系统为您推荐!";
}

void ClubJionLayer::onButtonClickedEvent(Control control) {
    switch (control) {
    case IMAGE_EDIT:
        showKeypad(true);
        root_->require("txt_hint")->setVisible(false);
        root_->require("tips_bar")->setVisible(false);
        return;
    case BTN_SERCH: return search(static_cast<std::uint32_t>(m_inputNum.value()));
    case BTN_BACK: m_inputNum.removeLast(); return showTyped();
    case BTN_DELETE: m_inputNum.clear(); return showTyped();
    case BTN_ARROW:
    case IMAGE_BG:
        showKeypad(false);
        // With nothing typed the player gets the recommended clubs again; otherwise the list found
        // before comes back with its tips bar.
        if (m_inputNum.value() == 0) {
            search(recommended);
        } else {
            root_->require("tips_bar")->setVisible(true);
        }
        return;
    case BTN_CLOSE:
    case TAG_MASK:
        // While the keypad shows, close and the mask lead back to the list instead of leaving.
        if (!bIsShowKeyBoard) {
            return removeAtOnce();
        }
        if (m_inputNum.value() == 0) {
            // The keypad is not hidden here: onSubSerchGroupResult hides it once clubs are found.
            search(recommended);
        } else {
            showKeypad(false);
        }
        root_->require("tips_bar")->setVisible(!m_tabClubList.empty());
        return;
    }
}

// Unlike showTyped, this shows the number even when it is 0, so a first press of 0 is seen.
// Leading zeros are not kept: 0, 0, 7 gives 7.
void ClubJionLayer::onDigit(int digit) {
    m_inputNum.push(digit);
    root_->require("sp_placeholder")->setVisible(false);
    root_->require("txt_input")->setVisible(true);
    root_->require<Label>("txt_input")->setText(std::to_string(m_inputNum.value()));
}

void ClubJionLayer::showTyped() {
    const bool empty = m_inputNum.value() == 0;
    root_->require("sp_placeholder")->setVisible(empty);
    root_->require("txt_input")->setVisible(!empty);
    root_->require<Label>("txt_input")->setText(empty ? std::string() : std::to_string(m_inputNum.value()));
}

// The value of recommended goes through the same request as a typed id; the two cannot be
// confused, as a typed one ends at 1000009.
void ClubJionLayer::search(std::uint32_t groupId) {
    claimView();
    clubFrame().sendSearchGroup(groupId);
}

void ClubJionLayer::showKeypad(bool shown) {
    bIsShowKeyBoard = shown;
    root_->require("node_keypad")->setVisible(shown);
    root_->require("node_list")->setVisible(!shown);
    // While the keypad shows, the computer's keyboard types into it as well.
    Node& panel = *root_->require("sp_bg");
    if (!shown) {
        stopTypingInto(panel);
        return;
    }
    // The handlers are the ones behind the on-screen keys, so both ways of typing follow the same
    // rules.
    typeIntoKeypad(panel, {.digit = [this](int digit) { onDigit(digit); },
                           .erase = [this] { onButtonClickedEvent(BTN_BACK); },
                           .confirm = [this] { onButtonClickedEvent(BTN_SERCH); }});
}

void ClubJionLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (const auto* result = std::get_if<club::SerchGroupResult>(&outcome)) {
        onSubSerchGroupResult(result->groups);
    } else if (std::holds_alternative<club::ApplyMessageList>(outcome)) {
        club::sortForJoining(m_tabClubList, clubFrame().m_tabApplyMsg);
        drawList();
    }
}

void ClubJionLayer::onSubSerchGroupResult(const std::vector<tagIMGroupProperty>& found) {
    // An empty result leaves the earlier clubs, the keypad and the typed number alone, so the
    // player can correct the id.
    if (found.empty()) {
        showToast("没有搜索到亲友圈！", club::toastSeconds);
        return;
    }
    m_tabClubList = found;
    showKeypad(false);
    club::sortForJoining(m_tabClubList, clubFrame().m_tabApplyMsg);
    root_->require("txt_hint")->setVisible(false);
    root_->require("tips_bar")->setVisible(true);
    // A single club found with no number typed keeps the tips text as it was.
    if (m_tabClubList.size() == 1 && m_inputNum.value() != 0) {
        tips_->setText(fmt::format("搜索ID {} 结果为:", m_inputNum.value()));
    } else if (m_tabClubList.size() > 1) {
        tips_->setText(joinedTips());
    }
    drawList();
}

void ClubJionLayer::drawList() {
    list_->removeAllItems();
    for (const tagIMGroupProperty& club : m_tabClubList) {
        Widget* row = list_->addItem();
        row->setName(fmt::format("club_{}", club.dwGroupID));
        row->require<Label>("txt_id")->setText(fmt::format("ID:{}", club.dwGroupID));
        row->require<Label>("txt_name")->setText(club.szGroupName);
        row->require<Label>("txt_member")->setText(fmt::format("{}/{}", club.wMemberCount, club.wMaxMemberCount));
        auto* apply = row->require<Widget>("btn_apply");
        // A row whose application is pending or agreed cannot apply again; with another status its
        // button works.
        apply->setEnabled(!club::isClubHaveApply(clubFrame().m_tabApplyMsg, club.dwGroupID));
        // The explicit this-> is needed because the local pointer apply hides the method of that
        // name. The id is copied, so the button does not depend on m_tabClubList.
        bindButton(*apply, [this, id = club.dwGroupID] { this->apply(id); });
    }
}

void ClubJionLayer::apply(std::uint32_t groupId) {
    claimView();
    // Only a request that went out is announced as sent.
    if (clubFrame().sendApplyRequest(groupId, 0)) {
        showToast("申请已发送！", club::toastSeconds);
    }
}

} // namespace zandrel
