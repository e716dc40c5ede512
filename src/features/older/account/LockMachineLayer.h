#pragma once

// Nothing in this build opens the device lock. What would is a control that opens popups::LockMachineLayer through the
// lobby scene.

#include "account/ModifyFrame.h"
#include "engine/widgets/TextInput.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class TextInput;
class Widget;

namespace yl::csbName {
inline constexpr const char* LockMachineLayer = "option/LockMachineLayer.csb";
} // namespace yl::csbName

/// Locks the account to this device with a password, or unlocks it. Its texts are fixed: it does not relabel.
class LockMachineLayer final : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    /// What the button does now: lock while the account is unlocked, unlock while it is locked.
    enum class Action { Lock, Unlock };
    [[nodiscard]] Action action() const { return action_; }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onExit() override;

    void onModifyCallBack(const ProfileOutcome& outcome);
    void onEditEvent(InputEvent event);
    /// False for the first press after typing on a phone, which only puts its keyboard away.
    bool takePress();
    void press();
    void showAction();

    std::shared_ptr<ModifyFrame> session_;
    Widget* button_ = nullptr;
    TextInput* password_ = nullptr;
    Action action_ = Action::Lock;
    bool typing_ = false;
};

} // namespace zandrel
