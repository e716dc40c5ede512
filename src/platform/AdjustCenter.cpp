#include "platform/AdjustCenter.h"

#include "foundation/ClientConfig.h"
#include "platform/Bridge_android.h"
#include "platform/PlatformUser.h"

namespace zandrel::AdjustCenter {

bool isSupport() {
    return clientConfig().AdjustEnable && Bridge_android::current();
}

std::string getAttribution() {
    return isSupport() ? Bridge_android::getInstance().getAttribution() : "";
}

void report(Type type, const std::string& amount) {
    if (isSupport()) {
        Bridge_android::getInstance().uploadEvent(static_cast<int>(type), amount);
    }
}

bool checkJunior() {
    const auto account = PlatformUser::currentAccount();
    const auto today = wallClock().localTime();
    return account && account->RegisterDate == std::chrono::year(today.year) / today.month / today.day;
}

} // namespace zandrel::AdjustCenter
