#pragma once

// Nothing in this build opens the know-your-customer form. What would is a withdrawal that asks for the player's
// details first, handing the form the withdrawal information that it fills in and shares.

#include "account/ModifyFrame.h"
#include "engine/widgets/TextInput.h"
#include "protocol/ShopRecords.h"
#include "ui/TransitionLayer.h"

#include <memory>

namespace zandrel {

class Button;
class TextInput;

/// The know-your-customer form: a phone verified with a one-time code, an e-mail and ten details, each saved on its
/// own. It writes what it saves into the withdrawal information that it was given, which its creator shares.
class CompleteKycLayer : public TransitionLayer {
public:
    static constexpr std::size_t INFO_NUMBER = 10;

    /// Before the withdrawal information has arrived: every field starts empty.
    CompleteKycLayer(Node* scene, int level);
    CompleteKycLayer(Node* scene, std::shared_ptr<CMD_GP_C_GetWithdrawInfoResult> param, int level);

    /// Shows a newer withdrawal information.
    void UpdateInfo(std::shared_ptr<CMD_GP_C_GetWithdrawInfoResult> param);
    bool onKeyBack() override { return true; }

private:
    void ctor() override;
    void onTransitionOutFinish() override;
    void initShowInfo();
    void initBankInfo();
    void showVerifiedPhone();
    void showPage(bool details);

    void requestCode();
    void backToPhone();
    void verifyPhone();
    void saveEmail();
    void saveInfo(std::size_t index);
    void onEditBoxClickedEvent(TextInput& box, InputEvent event, bool digitsOnly);
    void checkBtnEnabled();
    void countDown();
    void onCodeReply(RequestState state, const Json& reply);
    void onModifyCallBack(const ProfileOutcome& outcome);

    std::shared_ptr<CMD_GP_C_GetWithdrawInfoResult> param_;
    std::shared_ptr<ModifyFrame> modifyFrame_;
    Node* panel_ = nullptr;
    Node* phoneEntry_ = nullptr;
    Node* phoneCheck_ = nullptr;
    TextInput* phone_ = nullptr;
    TextInput* code_ = nullptr;
    TextInput* email_ = nullptr;
    Button* otpButton_ = nullptr;
    std::array<TextInput*, INFO_NUMBER> infos_{};
    bool raised_ = false;
};

} // namespace zandrel
