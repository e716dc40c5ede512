/*
 * Requests the mobile login data from the web API and copies parts of the reply into the shared
 * process state and the offers. Both entry points send the same query and apply the same test to
 * the reply.
 */
#include "account/LoginDataManager.h"

#include "account/Offers.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/Screen.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "net/HttpUtils.h"

namespace zandrel {
namespace {

constexpr std::int64_t noUser = -1;

std::string loginDataQuery() {
    std::string query = fmt::format("action=getmobilelogindata&ClientType={}", clientConfig().ClientType);
    // The id is left out until a login has stored one on this device.
    if (const auto userId = store().getInteger(lastUserIdKey, noUser); userId != noUser) {
        query += fmt::format("&userid={}", userId);
    }
    return query + fmt::format("&t={}", wallClock().nowMillis());
}

// A request that went through is not enough: the body must carry code 1 and an object as its data.
bool succeeded(const Json& reply) {
    return reply["code"].integer() == 1 && reply["data"].isObject();
}

void storeLoginData(const Json& data) {
    // A reply without systemConfig leaves the previous configuration in place, whereas payconfig
    // is passed on even when it is absent.
    if (const Json& config = data["systemConfig"]; config.isObject()) {
        processState().tabSystemConfig = SystemConfig::fromJson(config);
        processState().tabServiceCache = processState().tabSystemConfig.kefu;
    }
    offers().setRechargeData(data["payconfig"]);
}

} // namespace

// A reply that arrives but does not pass succeeded shows no toast and does not run onSuccess.
void LoginDataManager::getLoginData(Anchor& delegate, std::function<void()> onSuccess) {
    const auto onReply = [onSuccess = std::move(onSuccess)](RequestState state, const Json& reply, const std::string&) {
        if (state != RequestState::Success) {
            // The system's own words, in either language.
            toast("network request failed!", 1);
        } else if (succeeded(reply)) {
            storeLoginData(reply["data"]);
            if (onSuccess) {
                onSuccess();
            }
        }
    };
    HttpUtils::getInstance().newRequest("GET", yl::webApiUrl(), loginDataQuery())->bind(delegate).subscribe(onReply);
}

void LoginDataManager::refreshShopConfig(std::function<void()> onSuccess) {
    const auto onReply = [onSuccess = std::move(onSuccess)](const std::optional<Json>& reply, const auto&) {
        if (!reply || !succeeded(*reply)) {
            return;
        }
        // Stored before the callback and the announcement, so both find the new packages.
        offers().setRechargeData((*reply)["data"]["payconfig"]);
        if (onSuccess) {
            onSuccess();
        }
        sendUserInfo(yl::VT_MSG_REFRESHBTN);
    };
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", loginDataQuery(), onReply);
}

} // namespace zandrel
