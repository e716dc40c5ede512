#include "platform/Bridge_android.h"

#include "engine/io/Files.h"
#include "foundation/Sharing.h"
#include "platform/AndroidCall.h"
#include "platform/EventTrack.h"

namespace zandrel {

using namespace android;

Bridge_android* Bridge_android::current() {
    return settings().platform == Platform::Android ? &getInstance() : nullptr;
}

std::string Bridge_android::getMachineId() {
    return ask<std::string>("getUUID").value_or("");
}

std::string Bridge_android::getSystemModel() {
    return ask<std::string>("getSystemModel").value_or(unknownDevice);
}

std::string Bridge_android::getDeviceBrand() {
    return ask<std::string>("getDeviceBrand").value_or(unknownDevice);
}

std::string Bridge_android::getClientIpAdress() {
    return ask<std::string>("getHostAddress").value_or(settings().placeholderAddress);
}

std::string Bridge_android::getGAID() {
    if (!FunctionName::getInstance().has("getVantorGAID")) {
        return unknownAdvertisingId;
    }
    return ask<std::string>("getVantorGAID").value_or("");
}

std::string Bridge_android::getExtralDocPath() {
    return ask<std::string>("getSDCardDocPath").value_or(files().writablePath());
}

std::string Bridge_android::getLaunchData() {
    return ask<std::string>("getLaunchData").value_or("");
}

std::string Bridge_android::getDeviceToken() {
    return ask<std::string>("getDeviceToken").value_or("");
}

std::optional<int> Bridge_android::getMCC() {
    return ask<int>("getMCC");
}

std::optional<int> Bridge_android::getMNC() {
    return ask<int>("getMNC");
}

std::optional<int> Bridge_android::getCID() {
    return ask<int>("getCID");
}

std::optional<int> Bridge_android::getLAC() {
    return ask<int>("getLAC");
}

int Bridge_android::getNetworkStrength() {
    return ask<int>("getWIFIStatus").value_or(strongSignal);
}

int Bridge_android::getNetworkType() {
    return ask<int>("getNetType").value_or(wifiNetwork);
}

bool Bridge_android::isNetworkAvailable() {
    return ask<bool>("isNetworkAvailable").value_or(false);
}

bool Bridge_android::IsSimulatorPhone() {
    return ask<bool>("IsSimulatorPhone").value_or(false);
}

int Bridge_android::GetOrientation() {
    return ask<int>("GetOrientation").value_or(0);
}

bool Bridge_android::changedActivityOrientation(bool landscape) {
    return run("changedActivityOrientation", landscape ? 1 : 2);
}

bool Bridge_android::makePhoneVibrate(double seconds) {
    return run("makePhoneVibrate", seconds);
}

bool Bridge_android::goToSetting() {
    return run("goToSetting");
}

bool Bridge_android::openBrowser(const std::string& url) {
    return run("openBrowser", url);
}

bool Bridge_android::copyToClipboard(const std::string& text) {
    return ask<bool>("copyToClipboard", text).value_or(false);
}

void Bridge_android::getCopyBoardData(NativeCallback callback) {
    run("getCopyBoardData", std::move(callback));
}

bool Bridge_android::systemCall(const std::string& phone) {
    return run("systemCall", phone);
}

bool Bridge_android::saveImgToSystemGallery(const std::string& path, const std::string& name) {
    return ask<bool>("saveImgToSystemGallery", path, name).value_or(false);
}

bool Bridge_android::openWhatsAppUrl(const std::string& url, const std::string& text) {
    return run("openWhatsAppUrl", url, text);
}

void Bridge_android::triggerPickImg(NativeCallback callback, bool needClip) {
    if (!callback) {
        callback = [](const std::string& picked) { log::debug("picked picture {}", picked); };
    }
    android::invoke<void>("pickImg", std::move(callback), needClip);
}

bool Bridge_android::checkRecordPermission() {
    return ask<bool>("isHaveRecordPermission").value_or(false);
}

bool Bridge_android::testRecordService() {
    return run("testRecordService");
}

void Bridge_android::FacebookLogin(NativeCallback callback) {
    EventTrack::record(TrackExternal::FACEBOOK_AUTHORIZATION_BEGAN);
    run("FacebookLogin", std::move(callback));
}

void Bridge_android::FacebookLogout() {
    runUnsigned("FacebookLogout");
}

bool Bridge_android::isAuthorized(yl::ThirdParty party) {
    return ask<bool>("isAuthorized", static_cast<int>(party)).value_or(false);
}

bool Bridge_android::thirdPartyLogin(yl::ThirdParty party, NativeCallback callback) {
    return run("thirdLogin", static_cast<int>(party), std::move(callback));
}

bool Bridge_android::delAuthorized(yl::ThirdParty party, NativeCallback callback) {
    constexpr const char* key = "deleteThirdPartyAuthorization";
    const auto id = static_cast<int>(party);
    return callback ? run(key, id, std::move(callback)) : run(key, id, noCallback);
}

bool Bridge_android::startShare(NativeCallback callback) {
    return run("startShare", std::move(callback));
}

bool Bridge_android::customShare(const ShareContent& share, NativeCallback callback) {
    return run("customShare", share.title, share.content, share.url, share.img, fmt::to_string(share.imgOnly),
               std::move(callback));
}

bool Bridge_android::shareToTarget(yl::ThirdParty target, const ShareContent& share, NativeCallback callback) {
    return run("shareToTarget", static_cast<int>(target), share.title, share.content, share.url, std::move(callback));
}

std::string Bridge_android::getADID() {
    return ask<std::string>("getADID").value_or("");
}

std::string Bridge_android::getAttribution() {
    return ask<std::string>("getAttribution").value_or("");
}

bool Bridge_android::uploadEvent(int event, const std::string& amount) {
    return run("uploadEvent", event, amount);
}

std::string Bridge_android::getAFDelayLinkSync() {
    return ask<std::string>("getAFDelayLinkSync").value_or("");
}

bool Bridge_android::getAFDelayLink(NativeCallback callback) {
    return android::invoke<void>(measurementName("getAFDelayLink"), std::move(callback)).ok();
}

bool Bridge_android::getAFShareLink(const std::string& parentId, NativeCallback callback) {
    return android::invoke<void>(measurementName("getAFShareLink"), parentId, std::move(callback)).ok();
}

bool Bridge_android::getAFCustomerId(NativeCallback callback) {
    return android::invoke<void>(measurementName("getAFCustomerId"), std::move(callback)).ok();
}

bool Bridge_android::getAppsFlyerID(NativeCallback callback) {
    return android::invoke<void>(measurementName("getAppsflyerId"), std::move(callback)).ok();
}

bool Bridge_android::sendAFEvent(const std::string& name, const std::optional<NativeTable>& data) {
    return android::invoke<void>(measurementName("sendAFEvent"), name, data ? toJson(*data).dump() : std::string())
        .ok();
}

void Bridge_android::getFCMToken(NativeCallback callback) {
    run("getFCMToken", std::move(callback));
}

bool Bridge_android::reportUserBehavior(const std::string& events) {
    return run("firebaseReport", events);
}

bool Bridge_android::loadGoogleAdmob(NativeCallback callback, int channel) {
    return run("loadGoogleAdmob", std::move(callback), channel);
}

bool Bridge_android::playGoogleAdmob(NativeCallback callback, int channel) {
    return run("playGoogleAdmob", std::move(callback), channel);
}

bool Bridge_android::componentMode() {
    return ask<bool>("componentMode").value_or(false);
}

void Bridge_android::componentRequestMode(NativeCallback callback) {
    run("componentRequestMode", std::move(callback));
}

void Bridge_android::componentUID(const std::string& userId) {
    run("componentUID", userId);
}

void Bridge_android::componentShare() {
    runUnsigned("componentShare");
}

void Bridge_android::componentShareWebView() {
    runUnsigned("componentShareWebView");
}

void Bridge_android::componentCustomer() {
    runUnsigned("componentCustomer");
}

void Bridge_android::componentShareByType(int type) {
    run("componentShareByType", type);
}

void Bridge_android::componentNormalReport(int event) {
    run("componentNormalReport", event);
}

std::string Bridge_android::componentCommonInfo() {
    return ask<std::string>("componentCommonInfo").value_or("");
}

std::string Bridge_android::sendLogToJava(const std::string& module, const std::string& method,
                                          const std::string& argument, NativeCallback callback) {
    const auto key = callback ? fmt::format("callback{}", ++handedCallbacks_) : std::string();
    auto call = callback ? describe<std::string>("sendLogToJava", module, method, argument, key, std::move(callback))
                         : describe<std::string>("sendLogToJava", module, method, argument, key, noCallback);
    call.className = settings().gameChannelClass;
    const auto result = Native::getInstance().call(call);
    return result.as<std::string>().value_or(result.error.value_or(""));
}

bool Bridge_android::isAppInstalled(const std::string& package) {
    return ask<bool>("isAppInstalled", package).value_or(false);
}

bool Bridge_android::isAppUPISupport(const std::string& package) {
    return ask<bool>("isAppUPISupport", package).value_or(false);
}

void Bridge_android::startUpiPay(const std::string& link, const std::string& package) {
    runIfListed("startUpiPay", link, package);
}

void Bridge_android::jumpPayActivity(NativeCallback callback) {
    runIfListed("jumpPayActivity", std::move(callback));
}

void Bridge_android::openFissionSdk(std::uint32_t userId) {
    runIfListed("openFissionSdk", std::to_string(userId));
}

void Bridge_android::sdkUserBind(std::uint32_t userId, std::uint32_t gameId, NativeCallback callback) {
    runIfListed("sdkUserBind", std::to_string(userId), std::to_string(gameId), std::move(callback));
}

std::string Bridge_android::getAFPassword() {
    return ask<std::string>("getAFPassword").value_or("");
}

Bridge_android::ProbeAnswer Bridge_android::getIsVpn() {
    return probe("getIsVpn", false);
}

Bridge_android::ProbeAnswer Bridge_android::getIsIndiaTime() {
    return probe("getIsIndiaTime", true);
}

Bridge_android::ProbeAnswer Bridge_android::getIsRootSystem() {
    return probe("getIsRootSystem", false);
}

std::string Bridge_android::selectCustomHead() {
    return ask<std::string>("selectCustomHead").value_or("");
}

} // namespace zandrel
