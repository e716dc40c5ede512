/*
 * Fetches the player's balance and account data over HTTP and writes them to the user record. The
 * request functions turn a successful reply into a client notice; the apply functions take such a
 * reply, update the record and then announce the change. Sending and applying meet only through
 * that notice.
 */
#include "lobby/UserRefresh.h"

#include "account/GlobalUserItem.h"
#include "account/JsonFields.h"
#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "foundation/Servers.h"
#include "lobby/ClientScene.h"
#include "net/HttpUtils.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using namespace json_fields;

void request(Node& scene, std::string query, HttpRequest::Handler handler) {
    const AccountInfo& account = loginState().tabAccountInfo;
    // Without a login or with an empty dynamic pass the handler is dropped uncalled, so nothing
    // may depend on its running.
    if (account.isLoggedIn() && !account.szDynamicPass.empty()) {
        HttpUtils::getInstance()
            .newRequest("GET", yl::webApiUrl(), std::move(query))
            ->bind(scene)
            .subscribe(std::move(handler));
    }
}

} // namespace

void requestWealth(ClientScene& scene, std::function<void()> onApplied) {
    request(scene, "action=getuserwealth&" + requestSigner().urlUserIdSignParam(),
            [&scene, onApplied = std::move(onApplied)](RequestState state, const Json& reply, const std::string&) {
                // The wait overlay goes on failure too, hence before the state is checked. The
                // callback travels inside the notice and is not called here.
                scene.dismissPopWait();
                if (state == RequestState::Success) {
                    sendClientNotify(notice::HttpWealth{.jstable = reply, .queryCallBack = onApplied});
                }
            });
}

void requestUserInfo(ClientScene& scene) {
    request(scene,
            fmt::format("action=getuserinfo&{}&ClientType={}", requestSigner().urlUserIdSignParam(),
                        clientConfig().ClientType),
            [](RequestState state, const Json& reply, const std::string&) {
                if (state == RequestState::Success) {
                    sendClientNotify(notice::HttpUserInfo{.jstable = reply});
                }
            });
}

void applyWealth(const Json& reply) {
    const Json& data = reply["data"];
    if (!data.isObject()) {
        return;
    }
    AccountInfo& account = loginState().tabAccountInfo;
    account.lDiamond = longOf(data["diamond"]);
    // A missing score is replaced by the current one, while a missing bound score is passed on as
    // an empty optional.
    user().setUserScore(data["score"].integer().value_or(account.lUserScore), data["boundScore"].integer());
    if (!clientConfig().MODE_SHENHE) {
        account.lUserBeans = realOf(data["beans"]);
    }
    // Sent last, so that whoever reacts reads the new values.
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

void applyUserInfo(const Json& reply) {
    if (reply["data"].isObject() && reply["code"].integer() == 1) {
        loginState().applyUserInfo(reply["data"]);
        sendUserInfo(yl::VT_MSG_REFRESHBTN);
    }
}

} // namespace zandrel
