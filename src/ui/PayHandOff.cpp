/*
 * Sends a payment order and follows the link in its reply to a UPI app or the browser. send()
 * requests the order, onReply() runs the callbacks and takes the "h5" link, and follow() chooses
 * between the app picker and the browser. onAppPicked() then starts the payment or, without a UPI
 * app, may go back to send(). The purchase lives in one shared object across these steps, while
 * the pop-up and the scene are held weakly because they may go first.
 */
#include "ui/PayHandOff.h"

#include "engine/scene/Node.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "platform/MultiPlatform.h"
#include "ui/WaitHost.h"

namespace zandrel {
namespace {

// The answers of the UPI app picker that name no app.
constexpr std::string_view pickerCancelled = "1";
constexpr std::string_view noUpiApp = "-1";

template <typename... Args>
void callIfSet(const std::function<void(Args...)>& callback, Args... args) {
    if (callback) {
        callback(args...);
    }
}

/// Kept alive by the reply or the answer that it waits for.
class PayHandOff : public std::enable_shared_from_this<PayHandOff> {
public:
    PayHandOff(Purchase purchase, Node& popup, Node* scene)
        : purchase_(std::move(purchase)), popup_(popup), scene_(scene) {}

    void send() {
        // The pop-up may be gone by the time of a repeat: the order still goes out, but without
        // the wait overlay and onSend.
        if (popup_) {
            if (auto* host = waitHost()) {
                host->showPopWait();
            }
            callIfSet(purchase_.onSend);
        }
        // Read afresh at each send, so that a repeat carries the 0 that onAppPicked() has stored.
        // With browserOnly the request keeps the value it came with.
        if (!purchase_.browserOnly) {
            purchase_.request.deeplink = clientConfig().useDeeplink;
        }
        ExternalFun::requestOrder(purchase_.request, std::bind_front(&PayHandOff::onReply, shared_from_this()));
    }

private:
    [[nodiscard]] WaitHost* waitHost() const { return dynamic_cast<WaitHost*>(scene_.get()); }

    void onReply(const PayOrderReply& reply) {
        if (auto* host = waitHost()) {
            host->dismissPopWait();
        }
        callIfSet(purchase_.onReply);
        if (reply.created) {
            callIfSet(purchase_.onCreated);
            if (purchase_.announcesOrder) {
                sendUserInfo(yl::VT_MSG_REFRESHBTN);
            }
        }
        if (reply.links.empty() || !(reply.created || purchase_.followsLinksOfRefusal)) {
            return;
        }
        callIfSet(purchase_.onLinks);
        if (const auto link = reply.links.find("h5"); link != reply.links.end() && !link->second.empty()) {
            follow(link->second);
        }
    }

    void follow(const std::string& link) {
        const auto& platform = MultiPlatform::getInstance();
        if (link.starts_with("upi") && !purchase_.browserOnly) {
            platform.jumpPayActivity(std::bind_front(&PayHandOff::onAppPicked, shared_from_this(), link));
        } else {
            callIfSet(purchase_.onBrowser, platform.openBrowser(link));
        }
    }

    void onAppPicked(const std::string& link, const std::string& answer) {
        if (answer == noUpiApp) {
            // With repeatsOnlyUpiOrders, an order sent with deeplink 1 is repeated, and the
            // repeat, sent with 0, is not. Otherwise repeated_ allows a single repeat: the
            // exchange gives false the first time and true from then on.
            const bool askedForUpi = purchase_.request.deeplink.value_or(0) != 0;
            clientConfig().useDeeplink = 0;
            // A server that goes on sending UPI links must not get orders without end.
            if (purchase_.repeatsOnlyUpiOrders ? askedForUpi : !std::exchange(repeated_, true)) {
                send();
            }
        } else if (answer != pickerCancelled) {
            // Any answer but the two constants above is passed on as the chosen app.
            MultiPlatform::getInstance().startUpiPay(link, answer);
        }
    }

    Purchase purchase_;
    Weak<Node> popup_;
    Weak<Node> scene_;
    bool repeated_ = false;
};

} // namespace

void handOffPayment(Purchase purchase, Node& popup, Node* scene) {
    std::make_shared<PayHandOff>(std::move(purchase), popup, scene)->send();
}

} // namespace zandrel
