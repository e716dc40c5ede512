#pragma once

#include "features/wallet/WithdrawRules.h"
#include "protocol/ShopRecords.h"

namespace zandrel {

class Node;
class TextInput;
class Widget;

/// The chosen one of several buttons is lit and takes no taps.
void markChoice(Widget& button, bool chosen);

/// Where a withdrawal goes: the UPI form, the bank form and the two buttons that choose between them.
class PayoutForm {
public:
    /// `panel` is the layout's "panel_withdrawinfo". The form starts in bank mode, with no mode buttons.
    explicit PayoutForm(Node& panel);
    PayoutForm(const PayoutForm&) = delete;
    PayoutForm& operator=(const PayoutForm&) = delete;

    /// Offers the modes that the server has open, and fills in the details last used.
    void show(const CMD_GP_C_GetWithdrawInfoResult& info);
    [[nodiscard]] PayoutDetails details() const;

private:
    void offerModes(const CMD_GP_C_GetWithdrawInfoResult& info);
    void setMode(bool upi);

    Node& panel_;
    Widget* upiButton_;
    Widget* bankButton_;
    TextInput* upi_;
    TextInput* name_;
    TextInput* ifsc_;
    TextInput* account_;
    TextInput* email_;
    TextInput* phone_;
    bool bModeUpi_ = false;
};

} // namespace zandrel
