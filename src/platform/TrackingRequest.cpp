#include "platform/TrackingRequest.h"

#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Definitions.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/WebRequest.h"
#include "platform/MachineId.h"
#include "platform/PlatformUser.h"

namespace zandrel {

void TrackingRequest::send() const {
    const auto account = PlatformUser::currentAccount().value_or(PlatformAccount{});
    const auto version = store().getString("res_client", std::to_string(appdf::BASE_C_RESVERSION));
    const auto sign = md5Hex(fmt::format("{}0{}", id, settings().trackingSalt));
    // "domian_id" and "clent_version" are the server's spellings.
    const auto query =
        fmt::format("action=getddownloadlog&{}={}&{}={}&trigger_id={}&sign={}&domian_id={}&userid={}"
                    "&clent_version={}&triggerlog=1&scenes=0&page=0&page_type=0&consume_time={}"
                    "&event_info={}",
                    gameIdKey, account.dwGameID, machineKey, machine, id, sign, clientConfig().ClientType,
                    account.dwUserID, percentEncode(version), consumeTime, percentEncode(info));
    appdf::onHttpJsionTable(settings().URL_REQUEST_PHP + yl::WEB_API_PATH, "GET", query);
}

std::string trackedMachine() {
    const auto* user = PlatformUser::current();
    const auto code = user ? user->platformMachineCode() : "";
    return code.empty() ? machineIdOf(deviceUuid()) : code;
}

} // namespace zandrel
