#pragma once

#include "account/PayOrders.h"

#include <functional>

namespace zandrel {

class Node;

/// An order, and the steps in which its offer differs from a plain deposit. The callbacks may run after the offer's
/// pop-up has closed, except `onSend`: guard any that touch it.
struct Purchase {
    /// The hand-off fills in `deeplink`.
    PayOrderRequest request;
    /// No UPI link is asked for, and whatever link comes goes to the browser.
    bool browserOnly = false;
    bool announcesOrder = true; ///< A created order raises `VT_MSG_REFRESHBTN`.
    bool followsLinksOfRefusal = false;
    /// Without a UPI app, order again only when this order asked for a UPI link; else once in any case.
    bool repeatsOnlyUpiOrders = false;

    /// Before the order is sent, and before its repeat.
    std::function<void()> onSend{};
    /// Any reply, created or refused, before the rest of it is followed.
    std::function<void()> onReply{};
    std::function<void()> onCreated{};
    /// The reply has links, which are about to be followed.
    std::function<void()> onLinks{};
    std::function<void(bool opened)> onBrowser{};
};

/// Orders `purchase` and hands the player to a UPI app or the pay page. It credits nothing: the server pushes the new
/// balance. The order goes on when `popup` closes; `scene`, if it is a WaitHost, is covered while a reply is awaited.
void handOffPayment(Purchase purchase, Node& popup, Node* scene);

} // namespace zandrel
