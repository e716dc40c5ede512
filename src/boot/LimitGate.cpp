#include "boot/LimitGate.h"

#include "foundation/Settings.h"
#include "foundation/WebRequest.h"
#include "platform/Bridge_android.h"
#include "platform/EventTrack.h"
#include "platform/FunctionName.h"
#include "platform/MachineId.h"

#include <algorithm>
#include <array>

namespace zandrel {
namespace {

constexpr int maxAttempts = 3;
/// Spelt as the server spells them.
constexpr std::array<std::string_view, 7> refusedRegions{"Assam",          "Odisha",    "Nagaland", "Telangana",
                                                         "Andhra Pradesh", "Karnataka", "Gujrat"};

bool isSet(const Json& flag) {
    return flag.number() == 1;
}

bool isAddressRefused(const Json& rules) {
    const auto region = rules["subdivisions"].text().value_or("");
    const bool inRefusedRegion = clientConfig().isIndiaRegionLimit && std::ranges::count(refusedRegions, region) > 0;
    return isSet(rules["limit_ina_ip"]) && (!isSet(rules["is_india_ip"]) || inRefusedRegion);
}

/// In its text form a probe passes only with the token, so a failed call counts against the device.
bool passesProbe(std::string_view key, const Bridge_android::ProbeAnswer& answer, bool passing) {
    using Answer = Bridge_android::ProbeAnswer;
    const bool isText = FunctionName::getInstance().javaFunctionParameter(key).has_value();
    return answer == (isText ? Answer(limitGateToken()) : Answer(passing));
}

bool isPhoneRefused(const Json& rules) {
    auto* phone = Bridge_android::current();
    if (!phone) {
        return false;
    }
    const bool rooted =
        isSet(rules["limit_root_phone"]) && !passesProbe("getIsRootSystem", phone->getIsRootSystem(), false);
    const bool abroad =
        isSet(rules["limit_ina_timezone"]) && !passesProbe("getIsIndiaTime", phone->getIsIndiaTime(), true);
    const bool behindVpn = isSet(rules["limit_vpn"]) && !passesProbe("getIsVpn", phone->getIsVpn(), false);
    return rooted || abroad || behindVpn;
}

} // namespace

bool LimitGate::isOn() {
    return clientConfig().isNeedCheckLimit && settings().platform != Platform::Desktop;
}

void LimitGate::start() {
    if (clientConfig().AdjustEnable || clientConfig().isOfflinePackage) {
        reqLimitHttp();
        return;
    }
    attribution_.start([this](bool attributed) { attributed ? onVerdict_(Verdict::Pass) : reqLimitHttp(); });
}

bool LimitGate::checkLimit(const Json& rules) {
    if (isPhoneRefused(rules) || isAddressRefused(rules)) {
        clientConfig().isLimited = true;
    }
    return clientConfig().isLimited;
}

void LimitGate::reqLimitHttp() {
    if (!clientConfig().isNeedCheckLimit) {
        onVerdict_(Verdict::Pass);
        return;
    }
    ++attempts_;
    appdf::onHttpJsionTable(
        settings().URL_REQUEST_PHP + "/v1/bpagecheck", "GET",
        fmt::format("ClientType={}&Machine={}", clientConfig().ClientType, EventTrack::getMachineId()),
        whileAlive(lifetime_,
                   [this](const std::optional<Json>& reply, const auto&) { judge(reply.value_or(Json())); }));
}

void LimitGate::judge(const Json& reply) {
    if (const auto& rules = reply["data"]; reply["msg"].text() == "succ" && rules.isObject()) {
        onVerdict_(isSet(rules["is_white_machine"]) || !checkLimit(rules) ? Verdict::Pass : Verdict::Limited);
    } else if (attempts_ >= maxAttempts) {
        onVerdict_(Verdict::Unreachable);
    } else {
        reqLimitHttp();
    }
}

} // namespace zandrel
