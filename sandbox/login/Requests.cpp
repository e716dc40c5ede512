#include "sandbox/login/Requests.h"

#include "engine/io/Digest.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel::sandbox {
namespace {

constexpr const char* loginExpired = "Your login has expired. Please log in again.";
constexpr const char* badSign = "Invalid sign";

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

Account* identify(Link& link, std::uint16_t requestSub, std::uint32_t userId, const std::string* credential) {
    Accounts& accounts = link.server().sandbox().accounts();
    Account* account = credential ? accounts.authenticate(userId, *credential) : accounts.find(userId);
    if (account) {
        link.userId = userId;
    } else {
        sendFailure(link, requestSub, loginExpired);
    }
    return account;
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

void serveSignedByUser(Sandbox& sandbox, const std::string& action, AccountAction handler) {
    sandbox.web().action(action, [&sandbox, handler = std::move(handler)](const WebCall& call) {
        Account* account = accountOf(sandbox, call);
        return account && isSigned(sandbox, call, call.text("userid")) ? handler(*account, call) : failure(badSign);
    });
}

void serveSigned(Sandbox& sandbox, const std::string& action, WebServer::Action handler) {
    sandbox.web().action(action, [&sandbox, handler = std::move(handler)](const WebCall& call) {
        return isSigned(sandbox, call, "") ? handler(call) : failure(badSign);
    });
}

SYSTEMTIME wireDate(const Clock& clock, std::int64_t seconds) {
    const CalendarTime time = clock.localTime(seconds);
    const auto word = [](int value) { return static_cast<std::uint16_t>(value); };
    return {word(time.year), word(time.month),  word(time.weekday), word(time.day),
            word(time.hour), word(time.minute), word(time.second)};
}

} // namespace zandrel::sandbox
