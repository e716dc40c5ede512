#include "platform/Bridge_ios.h"

#include "foundation/Settings.h"
#include "foundation/Sharing.h"
#include "platform/Native.h"

namespace zandrel {
namespace {

using Arguments = std::vector<NativeArgument>;

NativeResult call(std::string method, Arguments arguments = {}) {
    return Native::getInstance().call({settings().iosHostClass, std::move(method), {}, std::move(arguments)});
}

NativeArgument handler(NativeCallback callback) {
    return {"scriptHandler", callback ? NativeArgument::Value(std::move(callback)) : noCallback};
}

NativeArgument partyId(yl::ThirdParty party) {
    return {"_nidx", static_cast<int>(party)};
}

Arguments shareArguments(const ShareContent& share, NativeCallback callback) {
    Arguments arguments{{"title", share.title},
                        {"content", share.content},
                        {"url", share.url},
                        {"img", share.img},
                        {"imageOnly", fmt::to_string(share.imgOnly)}};
    arguments.push_back(handler(std::move(callback)));
    return arguments;
}

} // namespace

Bridge_ios* Bridge_ios::current() {
    return settings().platform == Platform::Ios ? &getInstance() : nullptr;
}

std::string Bridge_ios::getMachineId() {
    return call("getUUID").as<std::string>().value_or("");
}

std::string Bridge_ios::getSystemModel() {
    return call("getSystemModel").as<std::string>().value_or(unknownDevice);
}

std::string Bridge_ios::getDeviceBrand() {
    return call("getDeviceBrand").as<std::string>().value_or(unknownDevice);
}

std::string Bridge_ios::getClientIpAdress() {
    return call("getHostAdress").as<std::string>().value_or(settings().placeholderAddress);
}

std::string Bridge_ios::getDeviceToken() {
    return call("getDeviceToken").as<std::string>().value_or("");
}

std::string Bridge_ios::getLaunchData() {
    return call("getLaunchData").as<std::string>().value_or("");
}

std::string Bridge_ios::getClientPackageName() {
    return call("getClientPackageName").as<std::string>().value_or("");
}

int Bridge_ios::getNetworkStrength() {
    return call("getWIFIStatus").as<int>().value_or(strongSignal);
}

int Bridge_ios::getNetworkType() {
    return call("getNetType").as<int>().value_or(wifiNetwork);
}

bool Bridge_ios::isNetworkAvailable() {
    return call("isNetworkAvailable").as<bool>().value_or(false);
}

bool Bridge_ios::makePhoneVibrate(double seconds) {
    return call("makePhoneVibrate", {{"time", seconds}}).ok();
}

bool Bridge_ios::goToSetting() {
    return call("goToSetting").ok();
}

bool Bridge_ios::openBrowser(const std::string& url) {
    return call("openBrowser", {{"url", url}}).as<bool>().value_or(false);
}

bool Bridge_ios::copyToClipboard(const std::string& text) {
    return call("copyToClipboard", {{"msg", text}}).as<bool>().value_or(false);
}

void Bridge_ios::getCopyBoardData(NativeCallback callback) {
    call("getCopyBoardData", {handler(std::move(callback))});
}

bool Bridge_ios::systemCall(const std::string& phone) {
    return call("systemCall", {{"msg", phone}}).as<bool>().value_or(false);
}

bool Bridge_ios::saveImgToSystemGallery(const std::string& path, const std::string& name) {
    return call("saveImgToSystemGallery", {{"_filepath", path}, {"_filename", name}}).as<bool>().value_or(false);
}

void Bridge_ios::triggerPickImg(NativeCallback callback, bool needClip) {
    call("pickImg", {handler(std::move(callback)), {"needClip", needClip}});
}

bool Bridge_ios::checkRecordPermission() {
    return call("isHaveRecordPermission").as<bool>().value_or(false);
}

void Bridge_ios::thirdPartyConfig(yl::ThirdParty party, const NativeTable& config) {
    Arguments arguments{partyId(party)};
    for (const auto& entry : config) {
        std::visit(
            [&]<typename T>(const T& value) {
                if constexpr (!std::is_same_v<T, std::monostate>) {
                    arguments.push_back({entry.first, value});
                }
            },
            entry.second);
    }
    call("thirdPartyConfig", std::move(arguments));
}

void Bridge_ios::configSocial(const ShareContent& share) {
    call("socialShareConfig", {{"title", share.title}, {"content", share.content}, {"url", share.url}});
}

bool Bridge_ios::isPlatformInstalled(yl::ThirdParty party) {
    return call("isPlatformInstalled", {partyId(party)}).as<bool>().value_or(false);
}

bool Bridge_ios::isAuthorized(yl::ThirdParty party) {
    return call("isAuthorized", {partyId(party)}).as<bool>().value_or(false);
}

bool Bridge_ios::thirdPartyLogin(yl::ThirdParty party, NativeCallback callback) {
    return call("thirdLogin", {partyId(party), handler(std::move(callback))}).ok();
}

bool Bridge_ios::delAuthorized(yl::ThirdParty party, NativeCallback callback) {
    return call("deleteThirdPartyAuthorization", {partyId(party), handler(std::move(callback))})
        .as<bool>()
        .value_or(false);
}

bool Bridge_ios::startShare(NativeCallback callback) {
    return call("startShare", {handler(std::move(callback))}).ok();
}

bool Bridge_ios::customShare(const ShareContent& share, NativeCallback callback) {
    return call("customShare", shareArguments(share, std::move(callback))).ok();
}

bool Bridge_ios::shareToTarget(yl::ThirdParty target, const ShareContent& share, NativeCallback callback) {
    auto arguments = shareArguments(share, std::move(callback));
    arguments.push_back({"target", static_cast<int>(target)});
    return call("shareToTarget", std::move(arguments)).ok();
}

std::string Bridge_ios::getAFDelayLinkSync() {
    return call("getAFDelayLinkSync").as<std::string>().value_or("");
}

bool Bridge_ios::getAFShareLink(const std::string& parentId, NativeCallback callback) {
    return call("getAFShareLink", {handler(std::move(callback)), {"scriptparentUID", parentId}}).ok();
}

bool Bridge_ios::getAFCustomerId(NativeCallback callback) {
    return call("getAFCustomerId", {handler(std::move(callback))}).ok();
}

bool Bridge_ios::getAppsFlyerID(NativeCallback callback) {
    return call("getAppsFlyerID", {handler(std::move(callback))}).ok();
}

bool Bridge_ios::sendAFEvent(const std::string& name, const std::optional<NativeTable>& data) {
    Arguments arguments{{"scripteventName", name}};
    if (data) {
        arguments.push_back({"scripteventData", *data});
    }
    return call("sendAFEvent", std::move(arguments)).ok();
}

} // namespace zandrel
