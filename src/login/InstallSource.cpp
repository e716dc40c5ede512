#include "login/InstallSource.h"

#include "account/LogonFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/WebRequest.h"
#include "platform/AdjustCenter.h"
#include "platform/MultiPlatform.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel::installSource {
namespace {

constexpr const char* unknown = "-1";
constexpr const char* organic = "0";
constexpr const char* campaign = "1";
constexpr const char* attributionKey = "DLoadType";
constexpr std::string_view shareMarker = "share_gameid=>";
/// The desktop has no attribution service to name a referrer.
constexpr std::int64_t desktopReferrer = 123123;

Json decoded(const std::string& text) {
    return Json::parse(text).value_or(Json());
}

/// Even a null counts.
bool hasData(const Json& reply) {
    return std::ranges::any_of(reply.members(), [](const Json::Member& member) {
        return member.first == "data" && member.second.boolean().value_or(true);
    });
}

void sendReport(const std::string& attribution, std::function<void(bool)> onAnswer) {
    const auto query =
        fmt::format("action=natureopencheck&client_id={}&user_id={}&is_natural={}", clientConfig().ClientType,
                    loginState().tabAccountInfo.dwUserID, Json(attribution).integer().value_or(0));
    appdf::onHttpJsionTable(settings().URL_REQUEST_PHP + yl::WEB_API_PATH, "GET", query,
                            [onAnswer = std::move(onAnswer)](const std::optional<Json>& reply, const auto&) {
                                onAnswer(reply && hasData(*reply));
                            });
}

void storeReferrer(std::int64_t gameId) {
    store().setInteger(spreaderIdKey, gameId);
}

void takeReferrerFromClipboard() {
    MultiPlatform::getInstance().getCopyBoardData([](const std::string& text) {
        if (const auto referrer = referrerInText(text)) {
            storeReferrer(*referrer);
        }
    });
}

} // namespace

std::string getAttributionResult() {
    if (!clientConfig().AdjustEnable) {
        return decoded(MultiPlatform::getInstance().getAFDelayLinkSync())["af_delaylink"].text().value_or(unknown);
    }
    const auto tracker = decoded(AdjustCenter::getAttribution())["trackerName"].text();
    if (!tracker) {
        return unknown;
    }
    return *tracker == "Organic" ? organic : campaign;
}

std::string attributionOfDelayLink(const std::string& answer) {
    const auto link = decoded(answer);
    const auto value = link.isObject() ? link["af_delaylink"].text().value_or("") : answer;
    return value.empty() || value == unknown ? organic : value;
}

void report(std::function<void(bool)> onAnswer) {
    if (const auto known = getAttributionResult(); known != unknown) {
        sendReport(known, std::move(onAnswer));
        return;
    }
    const auto onLink = [onAnswer = std::move(onAnswer)](const std::string& answer) {
        const auto attribution = attributionOfDelayLink(answer);
        store().setString(attributionKey, attribution);
        sendReport(attribution, onAnswer);
    };
    if (!MultiPlatform::getInstance().getAFDelayLink(onLink)) {
        onLink({});
    }
}

std::optional<std::int64_t> referrerInText(std::string_view text) {
    const auto marker = text.find(shareMarker);
    if (marker == std::string_view::npos) {
        return std::nullopt;
    }
    return decoded(std::string(text.substr(marker + shareMarker.size()))).integer();
}

void BindUpClassId() {
    MultiPlatform::getInstance().getAFCustomerId([](const std::string& answer) {
        storeReferrer(Json(answer).integer().value_or(0));
        if (answer.empty()) {
            takeReferrerFromClipboard();
        }
    });
    if (settings().platform == Platform::Desktop) {
        storeReferrer(desktopReferrer);
    }
}

} // namespace zandrel::installSource
