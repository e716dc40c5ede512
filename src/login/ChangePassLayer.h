#pragma once

#include "account/ModifyFrame.h"
#include "ui/TransitionLayer.h"

#include <memory>

namespace zandrel {

class CodeButton;
class TextInput;

/// Sets a new login password for a phone account: the phone, a one-time code and the new password twice. The server's
/// agreement makes the phone and that password the saved login, which lives in the enciphered store alone.
class ChangePassLayer : public TransitionLayer {
public:
    /// `phone` is not used: the phone box starts empty.
    ChangePassLayer(Node* scene, std::string phone, int level = SECOND_LEVEL);
    ~ChangePassLayer() override;

    void onGetPhoneCode();
    void onChangePassCallBack(const ProfileOutcome& outcome);
    void animationRemove() override { close(); }

protected:
    void ctor() override;
    void onEnterTransitionFinish() override;
    /// Steps common to both forms: false, after a toast, unless all four inputs are there and agree. On success the
    /// password fields and the code box are emptied.
    struct Form {
        std::string mobile;
        std::string code;
        std::string password;
    };
    std::optional<Form> checkedForm();
    virtual void confirm();
    void close();
    [[nodiscard]] Node& panel() const { return *panel_; }
    [[nodiscard]] TextInput& phoneBox() const { return *phone_; }

private:
    void liftFor(TextInput& input);

    std::shared_ptr<ModifyFrame> profile_;
    Node* panel_ = nullptr;
    std::optional<Vec2> restingPlace_;
    TextInput* phone_ = nullptr;
    TextInput* code_ = nullptr;
    TextInput* password_ = nullptr;
    TextInput* repeated_ = nullptr;
    std::unique_ptr<CodeButton> codeButton_;
    bool closed_ = false;
};

/// Registers a phone account: the password screen with another title, a phone taken from its parameter, and the login
/// scene's registration as its confirm.
class RegisterLayer : public ChangePassLayer {
public:
    RegisterLayer(Node* scene, std::string phone, int level = SECOND_LEVEL)
        : ChangePassLayer(scene, {}, level), initialPhone_(std::move(phone)) {}

private:
    void ctor() override;
    void confirm() override;

    std::string initialPhone_;
};

} // namespace zandrel
