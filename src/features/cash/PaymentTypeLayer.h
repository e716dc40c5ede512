#pragma once

// Nothing in this build opens the payment-app chooser. What would is a purchase in the surprise offer (SurpriseLayer),
// once a lobby step opens that offer.

#include "account/PayOrders.h"
#include "platform/TrackExternal.h"
#include "ui/TransitionLayer.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace zandrel {

/// One way to pay an order, by the key of its link in the order's reply.
struct PaymentApp {
    std::string_view linkKey;
    std::string_view button;
    std::string_view package; ///< Empty for the pay page, which needs no app.
    TrackExternal tapEvent;
};

inline constexpr std::array paymentApps{
    PaymentApp{"paytmmp", "btnPayTm", "net.one97.paytm", TrackExternal::PAYMENT_TYPE_CLICK_1},
    PaymentApp{"gpay", "btnGooglePay", "com.google.android.apps.nbu.paisa.user", TrackExternal::PAYMENT_TYPE_CLICK_2},
    PaymentApp{"phonepe", "btnPhonePe", "com.phonepe.app", TrackExternal::PAYMENT_TYPE_CLICK_3},
    PaymentApp{"upi", "btnUPI", "in.org.npci.upiapp", TrackExternal::PAYMENT_TYPE_CLICK_4},
    PaymentApp{"h5", "btnH5", "", TrackExternal::PAYMENT_TYPE_CLICK_5},
};

struct PaymentChoice {
    const PaymentApp* app;
    bool installed;
};

/// The apps that the order's links name, those installed first and otherwise in the table's order. `offered` says
/// whether a link can be followed here at all; `installed` is asked only of apps with a package.
std::vector<PaymentChoice> chooserRows(const std::map<std::string, std::string>& links,
                                       const std::function<bool(const PaymentApp&, const std::string& link)>& offered,
                                       const std::function<bool(std::string_view package)>& installed);
/// Where the centre of the `number`th of `count` buttons goes, from 1, on a line whose centre is `centre`.
float chooserButtonX(std::size_t number, std::size_t count, float centre);

/// Lets the player choose how to pay an order that the pay server has made, tells the server, and follows the
/// order's link for that choice. It shows itself only when there is more than the pay page to choose.
class PaymentTypeLayer : public TransitionLayer {
public:
    PaymentTypeLayer(Node* scene, PayOrderReply order, int level)
        : TransitionLayer(scene, level), order_(std::move(order)) {}

    /// Called with true once a link has been opened; not when the chooser closes without one.
    void setCallback(std::function<void(bool paid)> callback) { callback_ = std::move(callback); }

private:
    void ctor() override;
    void onEnter() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }

    void placeButtons();
    void choose(const PaymentChoice& choice, Node& button);
    void offerStore(const PaymentApp& app);
    void follow(const std::string& linkKey);

    PayOrderReply order_;
    std::function<void(bool)> callback_;
    Node* panel_ = nullptr;
    std::vector<PaymentChoice> rows_;
    std::optional<std::int64_t> lastTap_;
    bool started_ = false;
};

} // namespace zandrel
