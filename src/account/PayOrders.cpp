#include "account/PayOrders.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Encoding.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "platform/MultiPlatform.h"

namespace zandrel::ExternalFun {
namespace {

constexpr std::int64_t secondsPerMinute = 60;
constexpr std::int64_t orderKeptSeconds = 3600;
constexpr double timeoutSeconds = 8;
constexpr int httpOk = 200;
/// The pay channel whose pay page answers with the address to open.
constexpr int redirectingChannel = 5010;

Path orderFile() {
    return files().writablePath() + "orders.json";
}

Json toJson(const PayOrderRequest& order) {
    Json body = Json::object({
        {"Amount", order.Amount},
        {"UserId", loginState().tabAccountInfo.dwUserID},
        {"PayIdentity", order.PayIdentity},
        {"DiscountId", order.DiscountId},
        {"SchemeUrl", ""},
    });
    if (order.withContactKeys) {
        body.set("pay_email", "").set("pay_mobile", "").set("pay_name", "");
    }
    if (order.deeplink) {
        body.set("deeplink", *order.deeplink);
    }
    if (order.GatewayId) {
        body.set("GatewayId", *order.GatewayId);
    }
    return body;
}

PayOrderReply orderReplyOf(const Json& reply) {
    const Json& data = reply["data"];
    PayOrderReply order{
        reply["code"].integer() == 1, reply["msg"].text(), data["orderId"], {}, data["PayPrice"].number()};
    for (const auto& [app, link] : data["links"].members()) {
        if (const auto address = link.text()) {
            order.links.emplace(app, *address);
        }
    }
    return order;
}

/// Only an answer with status 200 and a body reaches `onBody`.
void callPayServer(HttpCall call, std::function<void(const std::string&)> onBody) {
    call.timeout = timeoutSeconds;
    http().send(std::move(call), [onBody = std::move(onBody)](const HttpResponse& response) {
        if (response.status == httpOk && !response.body.empty()) {
            onBody(response.body);
        }
    });
}

} // namespace

std::vector<LocalOrder> getLocalOrder() {
    const Path file = orderFile();
    const Json stored = isFile(file) ? Json::parse(readFile(file).value_or("")).value_or(Json()) : Json();
    std::vector<LocalOrder> orders;
    for (const Json& item : stored.items()) {
        if (const auto created = item["createTime"].integer()) {
            orders.push_back({item["orderNo"], item["state"].smallInteger().value_or(0), *created});
        }
    }
    std::ranges::stable_sort(orders, std::greater(), &LocalOrder::createTime);
    return orders;
}

void setLocalOrder(const std::vector<LocalOrder>& pOrderList) {
    Json list = Json::array();
    for (const LocalOrder& order : pOrderList) {
        list.push(Json::object({{"orderNo", order.orderNo}, {"state", order.state}, {"createTime", order.createTime}}));
    }
    writeFile(orderFile(), list.dump());
}

void insertLocalOrder(LocalOrder pItem) {
    const std::int64_t oldest = wallClock().now() - orderKeptSeconds;
    std::vector<LocalOrder> orders = getLocalOrder();
    std::erase_if(orders, [oldest](const LocalOrder& order) { return order.createTime < oldest; });
    orders.push_back(std::move(pItem));
    setLocalOrder(orders);
}

int LocalOrderCountLastMins(int pMins) {
    const std::int64_t oldest = wallClock().now() - secondsPerMinute * pMins;
    return static_cast<int>(std::ranges::count_if(
        getLocalOrder(), [oldest](const LocalOrder& order) { return order.createTime >= oldest; }));
}

void post(std::string url, std::string param, std::function<void(const Json&)> callback) {
    HttpCall call;
    call.method = "POST";
    call.url = std::move(url);
    call.body = std::move(param);
    call.headers = {"Content-Type: application/json"};
    callPayServer(std::move(call), [callback = std::move(callback)](const std::string& body) {
        if (callback) {
            callback(Json::parse(body).value_or(Json()));
        }
    });
}

void requestOrder(const PayOrderRequest& param, std::function<void(const PayOrderReply&)> callback) {
    post(yl::servers().HTTP_URL_PHP + "/v1/payin", toJson(param).dump(),
         [callback = std::move(callback)](const Json& reply) { callback(orderReplyOf(reply)); });
}

void noticeType(const Json& orderId, const std::string& appType, std::function<void(const Json&)> callback) {
    const Json notice = Json::object({{"orderId", orderId}, {"appType", appType}});
    post(yl::servers().HTTP_URL_PHP + "/v1/payin/appType", notice.dump(), std::move(callback));
}

void sychPhpPayChannel(std::function<void()> callback) {
    const auto onReply = [callback = std::move(callback)](const std::optional<Json>& reply, const auto&) {
        if (reply && reply->has("data")) {
            processState().tabSystemConfig.PayChannel = (*reply)["data"].smallInteger();
        }
        if (callback) {
            callback();
        }
    };
    appdf::onHttpJsionTable(yl::servers().HTTP_URL_PHP + "/v1/gateway", "GET", "mode=channel", onReply);
}

void goToPay(const std::string& params, const std::string& appType) {
    const SystemConfig& config = processState().tabSystemConfig;
    const std::string page = yl::servers().HTTP_URL + config.PayUrl + "?" + params;
    if (config.PayChannel != redirectingChannel) {
        MultiPlatform::getInstance().openBrowser(page);
        return;
    }
    HttpCall call;
    call.url = page + "&isnew=1&apptype=" + percentEncode(appType);
    callPayServer(std::move(call),
                  [](const std::string& address) { MultiPlatform::getInstance().openBrowser(address); });
}

} // namespace zandrel::ExternalFun
