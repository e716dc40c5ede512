/*
 * Holds the text boxes for the UPI and bank details and keeps one of the two modes chosen. The
 * server's withdrawal info comes in through `show`, which picks the mode and fills the boxes; what
 * the player then types stays in the boxes until `details` reads it out. `setMode` is the one
 * place that changes the mode, so the flag, the two buttons and the two sub-panels agree.
 */
#include "features/wallet/PayoutForm.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"

namespace zandrel {
namespace {

// The bits of `cbWithDrawTransferMode`.
constexpr std::uint8_t upiOpen = 1;
constexpr std::uint8_t bankOpen = 2;
constexpr std::uint8_t bothOpen = upiOpen | bankOpen;

/// A box that keeps only what a payout service takes. Without `maxLen` the layout's limit holds.
TextInput* plainBox(Node& panel, std::string_view name, std::optional<std::size_t> maxLen = {}) {
    auto* box = ExternalFun::replaceEditBox(*panel.require<TextInput>(name), {.maxLen = maxLen});
    box->onEvent([box](InputEvent event) {
        const auto plain = ExternalFun::RejectChinese(box->text());
        // Writing back only on a difference leaves plain input alone. Should `setText` raise
        // Changed again, the next pass finds nothing to strip and stops.
        if ((event == InputEvent::Changed || event == InputEvent::Ended) && plain != box->text()) {
            box->setText(plain);
        }
    });
    return box;
}

// Takes out inner spaces too, so "12 34" reads as "1234". The box itself keeps what was typed.
std::string typed(const TextInput* box) {
    return ExternalFun::replaceAll(box->text(), " ", "");
}

} // namespace

void markChoice(Widget& button, bool chosen) {
    button.setSelected(chosen);
    button.setTouchEnabled(!chosen);
}

PayoutForm::PayoutForm(Node& panel)
    : panel_(panel), upiButton_(panel.require<Widget>("btnUPI")), bankButton_(panel.require<Widget>("btnBank")),
      upi_(plainBox(panel, "edit_upi", yl::LEN_EMAIL)), name_(plainBox(panel, "edit_name", yl::LEN_EMAIL)),
      ifsc_(plainBox(panel, "edit_ifsc")), account_(plainBox(panel, "edit_account")),
      email_(plainBox(panel, "edit_email", yl::LEN_EMAIL)), phone_(plainBox(panel, "edit_phone")) {
    // The handlers hold `this`, so the form must stay at one address while its buttons can be
    // tapped. With copying deleted it cannot be moved either.
    bindButton(*upiButton_, [this] { setMode(true); });
    bindButton(*bankButton_, [this] { setMode(false); });
    setMode(false);
}

void PayoutForm::show(const CMD_GP_C_GetWithdrawInfoResult& info) {
    offerModes(info);
    upi_->setText(info.szWithdrawUPI);
    name_->setText(info.szWithdrawBankName);
    ifsc_->setText(info.szWithdrawIfscCode);
    account_->setText(info.szWithdrawAccountNumber);
    // Without a binding the phone box keeps what it already holds.
    if (standing().GetIsWithdrawBinding()) {
        phone_->setText(localNumber(loginState().WithdrawMobile));
    }
    email_->setText(loginState().WithdrawEmail);
}

PayoutDetails PayoutForm::details() const {
    return {.bModeUpi = bModeUpi_,
            .upi = typed(upi_),
            .name = typed(name_),
            .ifsc = typed(ifsc_),
            .account = typed(account_),
            .email = typed(email_),
            .phone = typed(phone_)};
}

void PayoutForm::offerModes(const CMD_GP_C_GetWithdrawInfoResult& info) {
    const auto open = info.cbWithDrawTransferMode;
    // Only 1, 2 and 3 name open modes. Any other value leaves the buttons and the mode as they
    // were.
    if (open < upiOpen || open > bothOpen) {
        return;
    }
    upiButton_->setVisible((open & upiOpen) != 0);
    bankButton_->setVisible((open & bankOpen) != 0);
    // With both open (3) the method in the server's info decides. With one open that one is taken:
    // 2 is not `upiOpen`, so it gives bank mode.
    setMode(open == bothOpen ? info.byPaymentMethod == yl::enDrawMode_upi : open == upiOpen);
}

void PayoutForm::setMode(bool upi) {
    bModeUpi_ = upi;
    markChoice(*upiButton_, upi);
    markChoice(*bankButton_, !upi);
    panel_.require("PanelUpi")->setVisible(upi);
    panel_.require("PanelBank")->setVisible(!upi);
}

} // namespace zandrel
