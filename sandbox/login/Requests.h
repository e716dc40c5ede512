#pragma once

#include "protocol/CommonRecords.h"
#include "sandbox/core/Sandbox.h"

// What the modules share in serving a logged-in player.
namespace zandrel::sandbox {

/// The generic replies to the request `requestSub`. The client ignores one without a text.
void sendSuccess(Link& link, std::uint16_t requestSub, std::string text = "Operation succeeded");
void sendFailure(Link& link, std::uint16_t requestSub, std::string text = "Operation failed", std::int32_t code = 1);

/// The account that sends a request, which the link is then known to serve. For an unknown user, or a credential that
/// is given and wrong, the request is refused and the result is null.
Account* identify(Link& link, std::uint16_t requestSub, std::uint32_t userId, const std::string* credential);

/// Serves a request of the login server that names its user in `dwUserID`. A `szDynamicPass` in it is checked.
template <typename Request>
void serve(Sandbox& sandbox, std::uint16_t main, std::uint16_t sub,
           std::function<void(Link&, Account&, const Request&)> handler) {
    sandbox.login().on<Request>(main, sub, [sub, handler = std::move(handler)](Link& link, const Request& request) {
        const std::string* credential = nullptr;
        if constexpr (requires { request.szDynamicPass; }) {
            credential = &request.szDynamicPass;
        }
        if (Account* account = identify(link, sub, request.dwUserID, credential)) {
            handler(link, *account, request);
        }
    });
}

/// Sends `packet` on the player's login links. There is none while the player is at a table.
void pushTo(Sandbox& sandbox, const Account& account, const OutPutStream& packet);

using AccountAction = std::function<Json(Account&, const WebCall&)>;

/// Serves a web action that proves its caller with `userid` and `dypass`.
void serveWithCredential(Sandbox& sandbox, const std::string& action, AccountAction handler);
/// Serves a web action that proves its caller with `userid`, `time` and `sign`.
void serveSignedByUser(Sandbox& sandbox, const std::string& action, AccountAction handler);
/// Serves a web action that is signed with `time` and `sign`, and has no user.
void serveSigned(Sandbox& sandbox, const std::string& action, WebServer::Action handler);
/// The account that a call names in `userid`, unchecked: for extensions of an action that has checked it.
Account* accountOf(Sandbox& sandbox, const WebCall& call);

/// A moment, in seconds since the epoch, as the local date that records carry.
SYSTEMTIME wireDate(const Clock& clock, std::int64_t seconds);

} // namespace zandrel::sandbox
