#include "platform/ErrorReport.h"

#include "engine/io/Encoding.h"
#include "engine/io/HttpClient.h"
#include "foundation/ClientConfig.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "platform/PlatformUser.h"

namespace zandrel::ExternalFun {
namespace {

constexpr double reportTimeout = 8;

std::string reporterId() {
    if (const auto account = PlatformUser::currentAccount()) {
        return std::to_string(account->dwUserID);
    }
    const auto* user = PlatformUser::current();
    const auto machine = user ? user->platformMachineCode() : "";
    return machine.empty() ? "0" : machine;
}

HttpCall reportCall() {
    const auto endpoint = settings().URL_REPORT.empty() ? yl::webApiUrl() : settings().URL_REPORT;
    HttpCall call;
    call.url = fmt::format("{}?action=addapperrlog&ClientType={}&userid={}", endpoint, clientConfig().ClientType,
                           reporterId());
    call.timeout = reportTimeout;
    return call;
}

std::string errorField(std::string_view message) {
    return "err=" + percentEncode(base64Encode(message));
}

} // namespace

void reportCash(std::string_view message) {
    auto call = reportCall();
    call.url += '&' + errorField(message);
    http().send(std::move(call));
}

void reportCashByPost(std::string_view message) {
    auto call = reportCall();
    call.method = "POST";
    call.body = errorField(message);
    http().send(std::move(call));
}

} // namespace zandrel::ExternalFun
