#include "sandbox/login/Requests.h"

#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"
#include "protocol/CMD_LogonServer.h"
#include "sandbox/login/LoginService.h"

#include <algorithm>
#include <cctype>

namespace zandrel::sandbox {
namespace {

constexpr const char* badSign = "Invalid sign";
/// What an unproven link may have waiting; any more is refused, so that a link that never proves itself cannot pile
/// requests up.
constexpr std::size_t mostHeldRequests = 32;

bool isSigned(const Sandbox& sandbox, const WebCall& call, const std::string& prefix) {
    return call.text("sign") == md5Hex(prefix + sandbox.setting("webSignKey") + call.text("time"));
}

} // namespace

void sendSuccess(Link& link, std::uint16_t requestSub, std::string text) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, CMD_GP_OperateResult{0, requestSub, std::move(text)});
}

void sendFailure(Link& link, std::uint16_t requestSub, std::string text, std::int32_t code) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, CMD_GP_OperateResult{code, requestSub, std::move(text)});
}

namespace {

/// Keeps a request on a link that nothing has proven yet, until a proof or its deadline; past the most that may wait,
/// it is refused at once.
void hold(Link& link, std::function<void(bool proven)> handle) {
    if (link.heldUntilProven.size() >= mostHeldRequests) {
        return handle(false);
    }
    Sandbox& sandbox = link.server().sandbox();
    const double deadline = sandbox.clock().monotonic() + proofWaitSeconds;
    link.heldUntilProven.push_back({deadline, std::move(handle)});
    sandbox.after(proofWaitSeconds, [deadline, waiting = Weak<Link>(link)] {
        Link* held = waiting.get();
        // All wait as long, so that the first to come is the first to be due.
        while (held && !held->heldUntilProven.empty() && held->heldUntilProven.front().deadline <= deadline) {
            const auto handle = std::move(held->heldUntilProven.front().handle);
            held->heldUntilProven.pop_front();
            handle(false);
        }
    });
}

/// Whether the player lost a link proven theirs a moment ago, and this is its last request: the client's new link
/// repeats that request, which may carry no proof, before anything proves the link.
bool reconnects(const Link& link, std::uint32_t userId) {
    return link.server().sandbox().get<LoginService>().repeatsLostRequest(userId, link);
}

} // namespace

void identify(Link& link, std::uint16_t requestSub, std::uint32_t userId, Proof proof,
              std::function<void(Account&)> handler, Unproven unproven) {
    Accounts& accounts = link.server().sandbox().accounts();
    Account* account = accounts.find(userId);
    const bool anotherPlayer = link.userId != 0 && link.userId != userId;
    if (!account || anotherPlayer || link.retired) {
        return sendFailure(link, requestSub, loginExpired);
    }
    if (proof.credential) {
        if (!accounts.authenticate(userId, *proof.credential)) {
            return sendFailure(link, requestSub, loginExpired);
        }
    } else if (link.userId == 0 && proof.machineId) {
        if (proof.machineId->empty() || account->state["login"]["machine"] != Json(*proof.machineId)) {
            return sendFailure(link, requestSub, loginExpired);
        }
    } else if (link.userId == 0 && (unproven == Unproven::Served || reconnects(link, userId))) {
        return handler(*account);
    } else if (link.userId == 0) {
        // Once the link is proven, the link's player decides it; nothing more is proven by the request itself.
        return hold(link, [&link, requestSub, userId, handler = std::move(handler)](bool proven) {
            if (proven) {
                identify(link, requestSub, userId, {}, handler);
            } else {
                sendFailure(link, requestSub, loginExpired);
            }
        });
    }
    if (link.userId == 0) {
        prove(link, *account);
    }
    handler(*account);
}

void whenProven(Link& link, std::function<void()> then) {
    if (link.userId != 0 || link.retired) {
        return then();
    }
    hold(link, [then = std::move(then)](bool) { then(); });
}

void prove(Link& link, const Account& account) {
    link.retired = false;
    link.userId = account.userId;
    for (const auto& held : std::exchange(link.heldUntilProven, {})) {
        held.handle(true);
    }
    link.server().sandbox().get<LoginService>().onProven.emit(account);
}

void retire(Link& link) {
    link.userId = 0;
    link.retired = true;
    link.heldUntilProven.clear();
}

bool holdsProvenLogin(Sandbox& sandbox, std::uint32_t userId) {
    if (userId == 0) {
        return false;
    }
    // A login link's user is only ever one that a login or a proof made it serve; a room's, one whose credential the
    // room's logon took.
    return std::ranges::any_of(sandbox.servers(),
                               [userId](const auto& server) {
                                   return (server->name() == "login" || server->name() == "game") &&
                                          !server->linksOf(userId).empty();
                               }) ||
           sandbox.get<LoginService>().lostProvenLinkLately(userId);
}

void whenHoldsProvenLogin(Sandbox& sandbox, Link& waiting, std::uint32_t userId, double seconds,
                          std::function<void(bool)> then) {
    if (holdsProvenLogin(sandbox, userId)) {
        return then(true);
    }
    struct Wait {
        Weak<Link> link;
        std::function<void(bool)> then;
        Subscription proven;
        Subscription timeout;

        void end(bool holds) {
            proven.cancel();
            timeout.cancel();
            if (auto callback = std::exchange(then, nullptr); callback && link) {
                callback(holds);
            }
        }
    };
    auto wait = std::make_shared<Wait>(Wait{.link = Weak<Link>(waiting), .then = std::move(then)});
    wait->proven = sandbox.get<LoginService>().onProven.connect([wait, userId](const Account& account) {
        if (account.userId == userId) {
            wait->end(true);
        }
    });
    wait->timeout = sandbox.timers().after(seconds, [wait] { wait->end(false); });
}

void pushTo(Sandbox& sandbox, const Account& account, const OutPutStream& packet) {
    for (Link* link : sandbox.login().linksOf(account.userId)) {
        link->send(packet);
    }
}

Account* accountOf(Sandbox& sandbox, const WebCall& call) {
    return sandbox.accounts().find(call.params["userid"].smallInteger().value_or(0));
}

void serveWithCredential(Sandbox& sandbox, const std::string& action, AccountAction handler) {
    sandbox.web().action(action, [&sandbox, handler = std::move(handler)](const WebCall& call) {
        Account* account = accountOf(sandbox, call);
        const bool proven = account && sandbox.accounts().authenticate(account->userId, call.text("dypass"));
        return proven ? handler(*account, call) : failure(loginExpired);
    });
}

/// Whether a web call may act for `account`: by the credential when it carries one, else by a proven login.
bool isProvenCaller(Sandbox& sandbox, const Account& account, const WebCall& call) {
    if (call.params.has("dypass")) {
        return sandbox.accounts().authenticate(account.userId, call.text("dypass")) != nullptr;
    }
    return holdsProvenLogin(sandbox, account.userId);
}

void serveForLoggedIn(Sandbox& sandbox, const std::string& action, AccountAction handler) {
    sandbox.web().action(action, [&sandbox, handler = std::move(handler)](const WebCall& call) {
        Account* account = accountOf(sandbox, call);
        return account && isProvenCaller(sandbox, *account, call) ? handler(*account, call) : failure(loginExpired);
    });
}

void serveSignedByUser(Sandbox& sandbox, const std::string& action, AccountAction handler) {
    sandbox.web().action(action, [&sandbox, handler = std::move(handler)](const WebCall& call) {
        Account* account = accountOf(sandbox, call);
        return account && isSigned(sandbox, call, call.text("userid")) ? handler(*account, call) : failure(badSign);
    });
}

void serveSignedForLoggedIn(Sandbox& sandbox, const std::string& action, AccountAction handler) {
    serveSignedByUser(sandbox, action, [&sandbox, handler = std::move(handler)](Account& account, const WebCall& call) {
        return isProvenCaller(sandbox, account, call) ? handler(account, call) : failure(loginExpired);
    });
}

void serveSigned(Sandbox& sandbox, const std::string& action, WebServer::Action handler) {
    sandbox.web().action(action, [&sandbox, handler = std::move(handler)](const WebCall& call) {
        return isSigned(sandbox, call, "") ? handler(call) : failure(badSign);
    });
}

std::string secretHex(std::size_t bytes) {
    std::string hex = hexEncode(secureRandomBytes(bytes));
    std::ranges::transform(hex, hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

SYSTEMTIME wireDate(const Clock& clock, std::int64_t seconds) {
    const CalendarTime time = clock.localTime(seconds);
    const auto word = [](int value) { return static_cast<std::uint16_t>(value); };
    return {word(time.year), word(time.month),  word(time.weekday), word(time.day),
            word(time.hour), word(time.minute), word(time.second)};
}

} // namespace zandrel::sandbox
