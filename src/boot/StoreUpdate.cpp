#include "boot/StoreUpdate.h"

#include "platform/AndroidCall.h"
#include "update/Version.h"

namespace zandrel {

bool isStoreUpdateOffered(std::optional<std::int64_t> version) {
    const bool hasAddress = settings().platform != Platform::Ios || !settings().iosStoreUrl.empty();
    return hasAddress && isNewer(version, clientConfig().BASE_VERSION);
}

void openStoreUpdate() {
    auto& native = Native::getInstance();
    if (settings().platform == Platform::Android) {
        auto call = android::describe<void>("openBrowser", settings().appDownloadUrl);
        call.className = settings().storeHostClass;
        if (native.call(call).ok()) {
            runtime().quit();
        }
    } else if (settings().platform == Platform::Ios) {
        const auto result =
            native.call({settings().iosHostClass, "updateBaseClient", {}, {{"url", settings().iosStoreUrl}}});
        if (!result.ok()) {
            log::warn("the store did not open: {}", *result.error);
        }
    }
}

} // namespace zandrel
