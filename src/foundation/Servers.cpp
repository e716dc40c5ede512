/*
 * Copies the servers' addresses out of the settings and picks the login host in use. The settings
 * have to be loaded before the first call of `servers()`, since later changes do not reach the
 * copies.
 */
#include "foundation/Servers.h"

#include "engine/core/Runtime.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"

namespace zandrel::yl {
namespace {

constexpr std::uint8_t deviceTypeIos = 0x40;

std::string orElse(const std::string& setting, const std::string& fallback) {
    return setting.empty() ? fallback : setting;
}

} // namespace

// Members initialise in the header's order: `HTTP_URL_PHP` comes before the fallbacks that read
// it, and `HTTP_URL_LIST` before `HTTP_URL` takes its front.
Servers::Servers()
    : SERVER_LIST(appdf::split(settings().URL_SERVER, ',')), LOGONPORT(settings().LOGONPORT),
      FRIENDPORT(settings().FRIENDPORT), CLUBPORT(settings().CLUBPORT),
      HTTP_URL_PHP(settings().URL_REQUEST_PHP), HTTP_URL_LIST{orElse(settings().HTTP_URL, HTTP_URL_PHP)},
      HTTP_URL(HTTP_URL_LIST.front()), HTTP_URL_SHARE(settings().URL_SHARE),
      HTTP_URL_PRIVACYPOLICY(
          orElse(settings().HTTP_URL_PRIVACYPOLICY, HTTP_URL_PHP + "/Privacypolicy/Privacypolicy.html")) {
    for (auto& host : SERVER_LIST) {
        std::erase(host, ' ');
    }
    if (!HTTP_URL_SHARE.empty()) {
        HTTP_URL_SHARE_LIST.push_back(HTTP_URL_SHARE);
    }
    // Follows the removal of spaces, because it copies the first host into `LOGONSERVER`.
    selectLogonServer(1);
}

void Servers::selectLogonServer(int index) {
    // With three hosts, moving on from 3 asks for 4, which becomes 1.
    CURRENT_INDEX = index >= 1 && index <= TOTAL_COUNT() ? index : 1;
    LOGONSERVER = SERVER_LIST[CURRENT_INDEX - 1];
}

Servers& servers() {
    return runtime().obtain<Servers>();
}

std::string webApiUrl() {
    return servers().HTTP_URL_PHP + WEB_API_PATH;
}

bool isNormal() {
    return clientConfig().ClientType != ClientConfig::testChannel;
}

std::uint8_t deviceType() {
    return settings().platform == Platform::Ios ? deviceTypeIos : DEVICE_TYPE;
}

} // namespace zandrel::yl
