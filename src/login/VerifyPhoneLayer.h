#pragma once

// Nothing in this build opens the phone verification. What would is a control that calls the lobby scene's
// openVerifyFacebook, for a guest's phone binding.

#include "account/ModifyFrame.h"
#include "ui/TransitionLayer.h"

#include <memory>

namespace zandrel {

class Button;
class CodeButton;
class TextInput;

/// Binds a phone to the player's account with a one-time code (show type 2), or logs in by phone and code (any other
/// show type, on the login scene). A binding makes the phone the device's saved account.
class VerifyPhoneLayer : public TransitionLayer {
public:
    static constexpr int SHOWTYPE_VIRIFY = 2;
    static constexpr int LOGINTYPE_OTP = 1;
    static constexpr int LOGINTYPE_PASSWORD = 2;

    VerifyPhoneLayer(Node* scene, int showType, int level = SECOND_LEVEL);
    ~VerifyPhoneLayer() override;

    void onGetPhoneCode();
    void onBtnSure();
    void onModifyCallBack(const ProfileOutcome& outcome);
    /// The password panel, which no control of this build shows.
    void changePasswordPanel();
    void showPasswordEdit(bool show);
    /// What the forget and register buttons would do, were they shown: the password reset or the registration,
    /// above this pop-up.
    void openChangePass();
    void openRegister();

    void animationRemove() override { close(); }

private:
    void ctor() override;
    void initInputs();
    void applyMode();
    void liftFor(TextInput& input);
    void lift(bool up);
    void close();
    void onBound(const CMD_GP_VerifyPhoneResult& result);
    [[nodiscard]] bool bindMode() const { return showType_ == SHOWTYPE_VIRIFY; }

    int showType_;
    int loginType_ = LOGINTYPE_OTP;
    std::shared_ptr<ModifyFrame> profile_;
    Node* panel_ = nullptr;
    std::optional<Vec2> restingPlace_;
    TextInput* phone_ = nullptr;
    TextInput* code_ = nullptr;
    TextInput* passwordPhone_ = nullptr;
    std::unique_ptr<CodeButton> codeButton_;
    /// The number that the last binding request named: the one that is saved when the server agrees.
    std::string requestedPhone_;
    bool closed_ = false;
};

} // namespace zandrel
