/*
 * Sends a password with a flag that locks or unlocks the account's device, and turns the button to
 * the opposite action once the server agrees. action_ starts from the account record, and after
 * that only a MachineBound reply changes it. The password field is made when the opening
 * transition ends. Presses on the button, the close button and the mask all pass through
 * takePress(), which shares typing_ with the field's events.
 */
#include "features/older/account/LockMachineLayer.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/TextInput.h"
#include "foundation/ResourceNames.h"
#include "foundation/Settings.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

namespace zandrel {
namespace {

constexpr std::size_t passwordLength = 32;
constexpr float fieldInset = 10;
constexpr float fieldFontSize = 30;
constexpr double toastSeconds = 2;
constexpr std::uint8_t locked = 1;

struct ActionPictures {
    const char* normal;
    const char* disabled;
    const char* pressed;
};

constexpr ActionPictures lockPictures{"option/option_btn_lock_0.png", "option/option_btn_lock_0.png",
                                      "option/option_btn_lock_1.png"};
constexpr ActionPictures unlockPictures{"option/option_btn_unlock_0.png", "option/option_btn_unlock_0.png",
                                        "option/option_btn_unlock_1.png"};

// Whatever is not 1 counts as unlocked: 1 gives Unlock, 0 gives Lock.
LockMachineLayer::Action actionFor(std::uint8_t moorMachine) {
    return moorMachine == locked ? LockMachineLayer::Action::Unlock : LockMachineLayer::Action::Lock;
}

} // namespace

void LockMachineLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::LockMachineLayer, *this);
    session_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        std::bind_front(&LockMachineLayer::onModifyCallBack, this), this);
    auto* panel = root->require("sp_bg");
    button_ = panel->require<Widget>("btn_lock");
    action_ = actionFor(loginState().tabAccountInfo.cbMoorMachine);
    showAction();
    // There is no password field to read yet; onTransitionInFinish() creates it and then enables
    // the button.
    button_->setEnabled(false);
    // A press counts when its touch ends, and the first after typing on a phone only hides the keyboard.
    for (Widget* widget : {panel->require<Widget>("btn_close"), root->require<Widget>("panel_mask")}) {
        widget->onClick([this] {
            if (takePress()) {
                close();
            }
        });
    }
    button_->onClick([this] {
        if (takePress()) {
            press();
        }
    });
    setPanel(panel);
    scaleShakeTransitionIn(panel);
}

void LockMachineLayer::onTransitionInFinish() {
    auto* place = require("option_sp_lockeditpw");
    auto input = zandrel::create<TextInput>();
    input->setName("edit_password");
    input->setSize({place->width() - fieldInset, place->height() - fieldInset});
    input->setMaxLength(passwordLength);
    input->setMasked(true);
    input->setPlaceholder("请输入密码");
    input->textLabel().setFontSize(fieldFontSize);
    input->placeholderLabel().setFontSize(fieldFontSize);
    input->onEvent([this](InputEvent event) { onEditEvent(event); });
    // Taken before the move, which leaves `input` empty. From then on the node tree owns the
    // field, and password_ only points to it.
    password_ = input.get();
    place->addChild(std::move(input));
    button_->setEnabled(true);
}

void LockMachineLayer::onExit() {
    if (session_ && session_->isSocketServer()) {
        session_->onCloseSocket();
    }
}

void LockMachineLayer::onEditEvent(InputEvent event) {
    // Other events leave typing_ alone, so that leaving the field does not clear the mark before
    // takePress() has used it up. A field that has been emptied clears it, and the next press
    // counts at once.
    if (event == InputEvent::Began || event == InputEvent::Changed) {
        typing_ = !password_->text().empty();
    }
}

bool LockMachineLayer::takePress() {
    // Only a phone's keyboard needs the extra press; the desktop's is its own.
    if (settings().platform != Platform::Desktop && typing_) {
        // One swallowed press uses up the mark: after typing on a phone, the first press gives
        // false and the second true, unless the field reports another edit in between.
        typing_ = false;
        return false;
    }
    return true;
}

void LockMachineLayer::press() {
    if (!password_) {
        return;
    }
    if (password_->text().empty()) {
        showToast("密码不能为空!", toastSeconds);
        return;
    }
    // The flag uses the values of cbMoorMachine, 1 for locked and 0 for unlocked, so that the
    // reply's cbBind can go straight into the record and into actionFor().
    session_->onBindingMachine(action_ == Action::Lock ? 1 : 0, password_->text());
}

void LockMachineLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    std::string text;
    if (const auto* bound = std::get_if<MachineBound>(&outcome)) {
        text = bound->text;
        // The record keeps the state that the server agreed to, which is the flag that was sent.
        loginState().tabAccountInfo.cbMoorMachine = bound->cbBind;
        // cbBind 1 makes Unlock the next action, 0 makes it Lock. The other outcomes leave action_
        // as it was, so the button still offers the same request.
        action_ = actionFor(bound->cbBind);
    } else if (const auto* other = std::get_if<OperateOutcome>(&outcome)) {
        text = other->text;
    } else if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        text = failed->text;
    }
    if (!text.empty()) {
        showToast(text, toastSeconds);
    }
    showAction();
}

void LockMachineLayer::showAction() {
    const ActionPictures& pictures = action_ == Action::Lock ? lockPictures : unlockPictures;
    // The closure holds its own copy of the pictures. Pressed is tested before disabled and wins
    // if both are set. The cast is unchecked, so btn_lock must be a Panel in the layout.
    button_->attach(StateLook{[pictures](Node& node, WidgetState state) {
        auto& panel = static_cast<Panel&>(node);
        panel.setImage(state.pressed ? pictures.pressed : state.disabled ? pictures.disabled : pictures.normal);
    }});
    Widget::restyle(*button_);
}

} // namespace zandrel
