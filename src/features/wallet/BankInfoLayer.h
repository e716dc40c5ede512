#pragma once

// Nothing in this build opens the safe box. What would is the safe-box button of "My Balance" (TurnoverInfoLayer),
// through the lobby's popBankLayer, once a control opens that screen.

#include "account/BankFrame.h"
#include "account/UserParts.h"
#include "ui/TransitionLayer.h"

#include <array>

namespace zandrel {

class Button;
class TextInput;

/// The safe box: opens it with a six-digit password, moves money in and out of it, gives it to another player and
/// resets its password with a one-time code. Its texts are English in every language.
class BankInfoLayer : public TransitionLayer {
public:
    /// Works on the login's part of the user record, which the pop-up that the registry makes takes from the record.
    BankInfoLayer(Node* scene, int level) : BankInfoLayer(scene, level, loginState()) {}
    BankInfoLayer(Node* scene, int level, LoginState& login) : TransitionLayer(scene, level), login_(login) {}

    /// Back to the save panel with empty inputs, once the safe box is open.
    void onRefreshInfo() override;
    void animationRemove() override { close(); }

private:
    /// The transfer's four fields, each the layout's own.
    struct TransferFields {
        TextInput* target = nullptr;
        TextInput* amount = nullptr;
        TextInput* password = nullptr;
        TextInput* remark = nullptr;
    };

    void ctor() override;
    void onTransitionInFinish() override;
    void bindControls();
    void makeEditBoxes();
    void close();

    void onBankCallBack(const BankOutcome& outcome);
    void onBankInfo(const CMD_GP_UserInsureInfo& info);
    void onEnabled();
    void onMoved();
    void confirmTransfer(const CMD_GP_UserTransferUserInfo& target);

    void enable();
    void addQuickAmount(Money amount);
    void clearAmount();
    void save();
    void take();
    void transfer();
    void openPasswordReset();
    void requestCode();
    void onCodeReply(RequestState state, const Json& reply);
    void changePassword();

    void showPanel(Node* panel);
    void showBalances();
    /// Hides the password rows once the remembered password may stand in for a typed one.
    void armPassword();
    void hidePasswordRows();
    [[nodiscard]] static bool passwordArmed();
    void clearInputs();
    void checkBtnEnabled();
    void countDown();
    void raisePanel(bool raised);
    void keepDigitsOnly(TextInput& field);

    /// The account: whether the safe box is open, the balance and what the box holds.
    LoginState& login_;
    std::shared_ptr<BankFrame> bank_;
    Node* panel_ = nullptr;
    Node* enablePanel_ = nullptr;
    Node* savePanel_ = nullptr;
    Node* transferPanel_ = nullptr;
    Node* resetPanel_ = nullptr;
    TextInput* amount_ = nullptr;
    TextInput* takePassword_ = nullptr;
    TransferFields transferFields_;
    Button* codeButton_ = nullptr;
    Money quickSum_ = 0;
    std::optional<CMD_GP_UserInsureInfo> info_;
};

/// A balance as the safe box shows it: rupees with only the decimals needed, no sign and no separators.
std::string bankAmountText(Money amount);

} // namespace zandrel
