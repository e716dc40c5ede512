/*
 * Checks the club creation form, sends the request and closes the popup once success is reported.
 * The create button leads to createClub, which runs checkCreateForm and either shows the refusal
 * as a toast or sends the request. Sending does not close the popup; onSubCreateGroupSuccess does,
 * when the outcome arrives. The chosen pay type is read from ownerPays_, not from the check boxes.
 */
#include "features/club/ClubCreateLayer.h"

#include "engine/widgets/TextInput.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

namespace zandrel {
namespace club {
namespace {

constexpr double refusalSeconds = 3;

} // namespace

// The checks run in this order and the first that fails supplies the toast's text, so a name that
// is both too long and holds a banned word is refused for the word.
std::variant<CreateRefused, ClubCreateRequest> checkCreateForm(const std::string& name, const std::string& introduction,
                                                               bool ownerPays) {
    // The placeholder text counts as no name, so it is refused just like an empty field.
    if (name.empty() || name == namePlaceholder) {
        return CreateRefused{"亲友圈名字不能为空"};
    }
    if (ExternalFun::isContainBadWords(name)) {
        return CreateRefused{"亲友圈名字包含敏感词汇!"};
    }
    // Counts bytes, not characters: six Chinese characters of three UTF-8 bytes each make 18 and
    // pass, while seven make 21 and are refused although they fit the field's limit of 12
    // characters.
    if (name.size() > nameMaxBytes) {
        return CreateRefused{"最多输入6个汉字或12个字符"};
    }
    if (ExternalFun::isContainBadWords(introduction.empty() ? std::string(introductionPlaceholder) : introduction)) {
        return CreateRefused{"亲友圈介绍包含敏感词汇!"};
    }
    // An introduction that still equals the placeholder is sent as empty text.
    return ClubCreateRequest{.cbPayType = ownerPays ? GROUP_PAY_OWNER : GROUP_PAY_PLAYERS,
                             .szGroupName = name,
                             .szGroupIntroduce =
                                 introduction == introductionPlaceholder ? std::string() : introduction};
}

} // namespace club

ClubCreateLayer::ClubCreateLayer(Node* scene, int level) : ClubPopup(scene, level) {}

void ClubCreateLayer::ctor() {
    setName("ClubCreateLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::ClubCreateLayer, *this);
    name_ = root->require<TextInput>("edit_name");
    introduction_ = root->require<TextInput>("edit_des");
    name_->setPlaceholder(club::namePlaceholder);
    introduction_->setPlaceholder(club::introductionPlaceholder);
    name_->setMaxLength(club::nameMaxCharacters);
    introduction_->setMaxLength(club::introductionMaxCharacters);
    for (TextInput* field : {name_, introduction_}) {
        field->onEvent([this](InputEvent event) {
            if (event == InputEvent::Began) {
                editing_ = true;
            }
        });
    }
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root, {{"btn_close", control(BTN_CLOSE)},
                        {"sp_bg", control(IMAGE_BG)},
                        {"panel_mask", control(TAG_MASK)},
                        {"btn_create", control(BTN_CREATE)},
                        {"check_payHolder", control(CBT_PAYHOLDER)},
                        {"check_payAA", control(CBT_PAYAA)}});
    registerEventListenr();
    open(root->require("sp_bg"));
}

void ClubCreateLayer::onButtonClickedEvent(Control control) {
    switch (control) {
    case BTN_CLOSE:
    case TAG_MASK:
        // The first tap after a field began editing ends the editing in both fields and clears the
        // flag; the next one closes the popup.
        if (std::exchange(editing_, false)) {
            name_->endEditing();
            introduction_->endEditing();
            return;
        }
        return close();
    case BTN_CREATE: return createClub();
    case CBT_PAYHOLDER: return selectPayType(true);
    case CBT_PAYAA: return selectPayType(false);
    case IMAGE_BG: return;
    }
}

// Writes both boxes on each choice, so that one is selected and the other is not.
void ClubCreateLayer::selectPayType(bool ownerPays) {
    ownerPays_ = ownerPays;
    panel()->require<Widget>("check_payHolder")->setSelected(ownerPays);
    panel()->require<Widget>("check_payAA")->setSelected(!ownerPays);
}

void ClubCreateLayer::createClub() {
    const auto checked = club::checkCreateForm(name_->text(), introduction_->text(), ownerPays_);
    if (const auto* refused = std::get_if<club::CreateRefused>(&checked)) {
        showToast(refused->text, club::refusalSeconds);
        return;
    }
    claimView();
    clubFrame().sendCreateGroup(std::get<ClubCreateRequest>(checked));
}

void ClubCreateLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (std::holds_alternative<club::CreateGroupSuccess>(outcome)) {
        onSubCreateGroupSuccess();
    }
}

void ClubCreateLayer::onSubCreateGroupSuccess() {
    showToast("亲友圈创建成功！", club::toastSeconds);
    close();
    sendUserInfo(yl::VT_CULB_MEMBER_NOTIFY);
}

} // namespace zandrel
