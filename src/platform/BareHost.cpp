#include "platform/BareHost.h"

#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Microphone.h"
#include "foundation/Language.h"
#include "foundation/LobbyValues.h"
#include "foundation/Screen.h"
#include "platform/FunctionName.h"
#include "platform/MachineId.h"
#include "platform/NativeBridge.h"

namespace zandrel {
namespace {

constexpr std::string_view deviceIdKey = "hostDeviceId";
constexpr std::size_t deviceIdBytes = 16;
constexpr int indiaUtcOffset = 19'800;
constexpr const char* organicInstall = R"({"af_delaylink":"0"})";

/// None while the disk refuses to keep it: an id that the next start does not find is no device's id.
std::string deviceId() {
    auto identity = store().getString(deviceIdKey);
    if (identity.empty()) {
        identity = hexEncode(secureRandomBytes(deviceIdBytes));
    }
    if (!store().isSaved(deviceIdKey) && !store().setString(deviceIdKey, identity)) {
        return "";
    }
    return identity;
}

bool isWebLink(std::string url) {
    std::ranges::transform(url, url.begin(), [](unsigned char each) { return static_cast<char>(std::tolower(each)); });
    return (url.starts_with("http://") || url.starts_with("https://")) &&
           std::ranges::none_of(url, [](unsigned char each) { return std::iscntrl(each); });
}

/// The boolean form tells what was found; the text form vouches for a device that passes.
NativeResult probeAnswer(const NativeCall& call, bool found, bool passes) {
    if (call.signature == "()Z") {
        return {found};
    }
    return {passes ? limitGateToken() : ""};
}

std::optional<NativeValue> fixedAnswer(const std::string& key) {
    const std::pair<std::string_view, NativeValue> answers[] = {
        {"getSystemModel", "Desktop"},
        {"getDeviceBrand", "Linux"},
        {"getVantorGAID", unknownAdvertisingId},
        {"getADID", ""},
        {"getAttribution", ""},
        {"getAFPassword", "organic"},
        {"getAFDelayLinkSync", organicInstall},
        {"getDeviceToken", ""},
        {"getLaunchData", ""},
        {"isNetworkAvailable", true},
        {"isAuthorized", false},
        {"isAppInstalled", false},
        {"isAppUPISupport", false},
        {"makePhoneVibrate", {}},
        {"sendAFEvent", {}},
        {"uploadEvent", {}},
    };
    const auto* row = std::ranges::find_if(answers, [&](const auto& each) { return each.first == key; });
    return row == std::end(answers) ? std::nullopt : std::optional(row->second);
}

} // namespace

NativeResult BareHost::call(const NativeCall& call) {
    const auto key = keyOf(call);
    if (auto callback = call.argument<NativeCallback>()) {
        scheduler().post([callback = std::move(callback), answer = laterAnswer(key)] { callback(answer); });
        return {};
    }
    return perform(key, call);
}

std::string BareHost::keyOf(const NativeCall& call) {
    return FunctionName::getInstance().keyOf(call.method);
}

bool BareHost::setClipboard(const std::string& text) {
    clipboard_ = text;
    return true;
}

NativeResult BareHost::perform(const std::string& key, const NativeCall& call) {
    if (key == "getUUID") {
        return {deviceId()};
    }
    if (key == "openBrowser") {
        const auto url = call.argument<std::string>();
        return isWebLink(url) && openLink(url) ? NativeResult{true} : NativeResult::failure("nothing opens this link");
    }
    if (key == "copyToClipboard") {
        return {setClipboard(call.argument<std::string>())};
    }
    if (key == "changedActivityOrientation") {
        if (auto* shown = screen()) {
            shown->setPortrait(call.argument<int>() == yl::PHONE_DIRECTION_PORTRAIT);
        }
        return {};
    }
    if (key == "GetOrientation") {
        const auto* shown = screen();
        return {int{shown && shown->isPortrait() ? yl::PHONE_DIRECTION_PORTRAIT : yl::PHONE_DIRECTION_LANDSCAP}};
    }
    if (key == "testRecordService") {
        // Trying the recording service asks nothing of a desktop; it fails only where there is nothing to record with.
        return runtime().find<MicrophoneDevice>() ? NativeResult{} : NativeResult::failure("no microphone");
    }
    if (key == "isHaveRecordPermission") {
        // A desktop asks no permission: it may record whenever it has a microphone.
        return {runtime().find<MicrophoneDevice>() != nullptr};
    }
    if (key == "getIsVpn" || key == "getIsRootSystem") {
        return probeAnswer(call, false, true);
    }
    if (key == "getIsIndiaTime") {
        const bool inIndia = wallClock().utcOffset(wallClock().now()) == indiaUtcOffset;
        return probeAnswer(call, inIndia, inIndia);
    }
    const auto answer = fixedAnswer(key);
    return answer ? NativeResult{*answer} : NativeResult::failure("this device cannot do that");
}

std::string BareHost::laterAnswer(const std::string& key) const {
    if (key == "getCopyBoardData") {
        return clipboard();
    }
    if (key == "shareToTarget" || key == "customShare" || key == "startShare") {
        return tr("share_app_missing");
    }
    const std::map<std::string_view, std::string> answers{
        {"FacebookLogin", R"({"status":"error"})"},
        {"thirdLogin", R"({"status":"error"})"},
        {"getAFDelayLink", organicInstall},
        {"getFCMToken", "fail"},
        {"jumpPayActivity", "-1"},
        {"sdkUserBind", R"({"code":-1,"msg":"no partner kit"})"},
    };
    const auto row = answers.find(key);
    return row == answers.end() ? "" : row->second;
}

} // namespace zandrel
