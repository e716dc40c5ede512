#include "platform/ComponentChannel.h"

#include "foundation/ClientConfig.h"
#include "foundation/Screen.h"
#include "platform/Bridge_android.h"
#include "platform/PlatformUser.h"

namespace zandrel::ComponentChannel {
namespace {

Bridge_android& bridge() {
    return Bridge_android::getInstance();
}

bool canShowScreens() {
    if (!isSupport()) {
        toast("Only support Android!", 1);
    }
    return isSupport();
}

} // namespace

bool isEnabled() {
    return clientConfig().ComponentEnable;
}

bool isSupport() {
    return isEnabled() && Bridge_android::current();
}

bool getMode() {
    return isSupport() && bridge().componentMode();
}

void requestMode(std::function<void(bool)> callback) {
    if (!isSupport()) {
        callback(!clientConfig().MODE_SHENHE);
        return;
    }
    bridge().componentRequestMode(
        [callback = std::move(callback)](const std::string& mode) { callback(mode == "true" || mode == "1"); });
}

void setUID() {
    if (const auto account = PlatformUser::currentAccount(); account && isSupport()) {
        bridge().componentUID(std::to_string(account->dwUserID));
    }
}

void share(Share kind) {
    if (!canShowScreens()) {
        return;
    }
    if (kind == Share::Scene) {
        bridge().componentShare();
    } else if (kind == Share::ReferAndEarn) {
        bridge().componentShareWebView();
    }
}

void shareByType(int type) {
    if (canShowScreens()) {
        bridge().componentShareByType(type);
    }
}

void customer() {
    if (canShowScreens()) {
        bridge().componentCustomer();
    }
}

void report(Type type) {
    log::debug("partner event {}", static_cast<int>(type));
    if (isSupport()) {
        bridge().componentNormalReport(static_cast<int>(type));
    }
}

std::string getCommonInfo() {
    return isSupport() ? bridge().componentCommonInfo() : "";
}

} // namespace zandrel::ComponentChannel
