#pragma once

#include "engine/io/Json.h"

#include <functional>
#include <map>

namespace zandrel {

struct PayOrderRequest {
    double Amount = 0;   ///< Rupees.
    int PayIdentity = 0; ///< A `PayKind`.
    std::int64_t DiscountId = 0;
    std::optional<int> deeplink{}; ///< 1 asks for a UPI link in place of a web page.
    std::optional<int> GatewayId{};
    bool withContactKeys = false; ///< The add-cash screen's orders carry three more keys, all empty.
};

struct PayOrderReply {
    bool created = false;
    std::optional<std::string> msg;
    Json orderId; ///< Goes back to the pay server as it came.
    /// By payment app; "h5" is the web page. They come from the server: check one before opening it.
    std::map<std::string, std::string> links;
    std::optional<double> PayPrice; ///< Rupees.
};

/// An order that this device has started.
struct LocalOrder {
    Json orderNo{};
    int state = 0;
    std::int64_t createTime = 0; ///< Seconds since the epoch.
};

namespace ExternalFun {

/// Newest first. A missing or damaged file gives none.
std::vector<LocalOrder> getLocalOrder();
void setLocalOrder(const std::vector<LocalOrder>& pOrderList);
/// Also drops the orders that are over an hour old.
void insertLocalOrder(LocalOrder pItem);
int LocalOrderCountLastMins(int pMins = 5);

// No request below is bound to a screen, so guard its callback with `whileAlive`.

/// Posts JSON. The callback runs only for status 200 with a body, and gets null when that is not JSON.
void post(std::string url, std::string param, std::function<void(const Json&)> callback);
/// Orders for the player who is logged in. When no answer comes, the callback never runs.
void requestOrder(const PayOrderRequest& param, std::function<void(const PayOrderReply&)> callback);
/// Tells the pay server which of an order's links the player chose.
void noticeType(const Json& orderId, const std::string& appType, std::function<void(const Json&)> callback = {});

/// Refreshes `PayChannel` of the system configuration. The callback runs whatever the outcome.
void sychPhpPayChannel(std::function<void()> callback);
/// Opens the pay page of the order that the query `params` describes.
void goToPay(const std::string& params, const std::string& appType = {});

} // namespace ExternalFun
} // namespace zandrel
