#include "platform/MultiPlatform.h"

#include "engine/io/Files.h"
#include "engine/io/Microphone.h"
#include "foundation/ClientConfig.h"
#include "foundation/LobbyValues.h"
#include "foundation/Screen.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/Sharing.h"
#include "foundation/WebRequest.h"
#include "platform/Bridge_android.h"
#include "platform/Bridge_ios.h"
#include "platform/ErrorReport.h"
#include "platform/EventTrack.h"
#include "platform/MachineId.h"
#include "platform/PlatformUser.h"

namespace zandrel {
namespace {

constexpr const char* purchaseEvent = "af_purchase";

Json testUser() {
    return Json::object({{"id", settings().testUserId},
                         {"name", "त्यागने के लिए चयनित"},
                         {"profilePictureUri", settings().testUserPicture},
                         {"gender", "男"}});
}

ShareContent withDefaults(const ShareContent& defaults, const std::optional<std::string>& title,
                          const std::optional<std::string>& content, const std::optional<std::string>& url) {
    return {title.value_or(defaults.title), content.value_or(defaults.content), url.value_or(defaults.url)};
}

void measurePurchases(const std::optional<Json>& datatable, const std::optional<std::string>& /*response*/) {
    const auto reply = datatable.value_or(Json());
    if (reply["code"].integer() != 1) {
        return;
    }
    ExternalFun::reportCash("reqChargeAndSendAfEvent jstable=" + reply.dump());
    for (const auto& order : reply["data"].items()) {
        NativeTable purchase{{"af_content_type", "money"},
                             {"af_content_id", "8888"},
                             {"af_virtual_currency_name", "INR"},
                             {"af_currency", "INR"}};
        if (const auto amount = order["Amount"].number()) {
            purchase["af_revenue"] = *amount;
        }
        MultiPlatform::getInstance().sendAFEvent(purchaseEvent, purchase);
    }
}

} // namespace

Platform MultiPlatform::getSupportPlatform() const {
    return settings().platform;
}

std::string MultiPlatform::getMachineId() const {
    const auto uuid = deviceUuid();
    return machineIdOf(uuid == "null" ? "" : uuid);
}

std::string MultiPlatform::getSystemModel() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getSystemModel() : unknownDevice;
}

std::string MultiPlatform::getDeviceBrand() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getDeviceBrand() : unknownDevice;
}

std::string MultiPlatform::getClientIpAddress() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getClientIpAdress() : settings().placeholderAddress;
}

std::string MultiPlatform::getDeviceToken() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getDeviceToken() : settings().placeholderDeviceToken;
}

std::string MultiPlatform::getGAID() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getGAID() : unknownAdvertisingId;
}

std::string MultiPlatform::getADID() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getADID() : settings().placeholderADID;
}

std::optional<int> MultiPlatform::getMCC() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getMCC() : 0;
}

std::optional<int> MultiPlatform::getMNC() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getMNC() : 0;
}

std::optional<int> MultiPlatform::getCID() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getCID() : 0;
}

std::optional<int> MultiPlatform::getLAC() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getLAC() : 0;
}

int MultiPlatform::getNetworkStrength() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getNetworkStrength() : strongSignal;
}

int MultiPlatform::getNetworkType() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getNetworkType() : wifiNetwork;
}

bool MultiPlatform::isNetworkAvailable() const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->isNetworkAvailable();
}

bool MultiPlatform::IsSimulatorPhone() const {
    auto* bridge = Bridge_android::current();
    return bridge && bridge->IsSimulatorPhone();
}

bool MultiPlatform::openBrowser(const std::string& url) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->openBrowser(url);
}

bool MultiPlatform::openBrowser() const {
    return openBrowser(yl::servers().HTTP_URL);
}

bool MultiPlatform::copyToClipboard(const std::string& text) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->copyToClipboard(text);
}

void MultiPlatform::getCopyBoardData(NativeCallback callback) const {
    if (!callback) {
        return;
    }
    if (auto* bridge = NativeBridge::current()) {
        bridge->getCopyBoardData(std::move(callback));
    } else {
        callback("");
    }
}

bool MultiPlatform::systemCall(const std::string& phone) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->systemCall(phone);
}

bool MultiPlatform::goToSetting() const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->goToSetting();
}

std::string MultiPlatform::getLaunchData() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getLaunchData() : "";
}

void MultiPlatform::makePhoneVibrate(double seconds) const {
    auto* bridge = NativeBridge::current();
    const auto* user = PlatformUser::current();
    if (bridge && user && user->wantsVibration()) {
        bridge->makePhoneVibrate(seconds);
    }
}

bool MultiPlatform::changedActivityOrientation(bool landscape) const {
    auto* bridge = Bridge_android::current();
    return bridge && bridge->changedActivityOrientation(landscape);
}

int MultiPlatform::GetOrientation() const {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->GetOrientation() : yl::PHONE_DIRECTION_LANDSCAP;
}

bool MultiPlatform::isAppInstalled(const std::string& package) const {
    auto* bridge = Bridge_android::current();
    return !bridge || bridge->isAppInstalled(package);
}

bool MultiPlatform::isAppUPISupport(const std::string& package) const {
    auto* bridge = Bridge_android::current();
    return !bridge || bridge->isAppUPISupport(package);
}

bool MultiPlatform::saveImgToSystemGallery(const std::string& path, const std::string& name) const {
    auto* bridge = NativeBridge::current();
    const auto file = files().find(path);
    return bridge && file && bridge->saveImgToSystemGallery(file->string(), name);
}

void MultiPlatform::triggerPickImg(NativeCallback callback, bool clip) const {
    if (auto* bridge = NativeBridge::current()) {
        bridge->triggerPickImg(std::move(callback), clip);
    }
}

std::string MultiPlatform::getExtralDocPath() const {
    auto* bridge = Bridge_android::current();
    auto folder = bridge ? bridge->getExtralDocPath() : files().writablePath();
    createDirectories(folder);
    return folder;
}

bool MultiPlatform::openWhatsAppUrl(const std::string& url, const std::string& text) const {
    auto* bridge = Bridge_android::current();
    return bridge && bridge->openWhatsAppUrl(url, text);
}

bool MultiPlatform::testRecordService() const {
    auto* bridge = Bridge_android::current();
    return bridge && bridge->testRecordService();
}

bool MultiPlatform::checkRecordPermission() const {
    if (auto* bridge = NativeBridge::current()) {
        return bridge->checkRecordPermission();
    }
    // Without a bridge the program runs on a desktop, which needs no permission for its microphone.
    return runtime().find<MicrophoneDevice>() != nullptr;
}

void MultiPlatform::FacebookLogin(NativeCallback callback) const {
    if (!callback) {
        return;
    }
    if (auto* bridge = Bridge_android::current()) {
        bridge->FacebookLogin(std::move(callback));
    } else if (!NativeBridge::current()) {
        callback(testUser().set("status", "success").dump());
    }
}

void MultiPlatform::FacebookLogout() const {
    if (auto* bridge = Bridge_android::current()) {
        bridge->FacebookLogout();
    }
}

bool MultiPlatform::thirdPartyLogin(yl::ThirdParty party, NativeCallback callback) const {
    if (!callback) {
        return false;
    }
    if (auto* bridge = NativeBridge::current()) {
        return bridge->thirdPartyLogin(party, std::move(callback));
    }
    callback(testUser().dump());
    return false;
}

bool MultiPlatform::isAuthorized(yl::ThirdParty party) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->isAuthorized(party);
}

bool MultiPlatform::delAuthorized(yl::ThirdParty party, NativeCallback callback) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->delAuthorized(party, std::move(callback));
}

void MultiPlatform::configSocial(const ShareContent& defaults) {
    shareDefaults_ = defaults;
    if (auto* bridge = Bridge_ios::current()) {
        bridge->configSocial(defaults);
    }
}

bool MultiPlatform::startShare(NativeCallback callback) const {
    auto* bridge = NativeBridge::current();
    return callback && bridge && bridge->startShare(std::move(callback));
}

bool MultiPlatform::customShare(NativeCallback callback, std::optional<std::string> title,
                                std::optional<std::string> content, std::optional<std::string> url, std::string img,
                                bool imgOnly) const {
    if (!callback) {
        return false;
    }
    if (const auto& appId = settings().weChatAppId; appId.empty() || appId == " ") {
        toast(fmt::format("分享失败, 错误代码:{}", yl::ShareErrorCode::NOT_CONFIG), 2, ToastColor{250, 0, 0});
        return false;
    }
    auto share = withDefaults(shareDefaults_, title, content, url);
    share.img = std::move(img);
    share.imgOnly = imgOnly;
    auto* bridge = NativeBridge::current();
    return bridge && bridge->customShare(share, std::move(callback));
}

bool MultiPlatform::shareToTarget(yl::ThirdParty target, NativeCallback callback, std::optional<std::string> title,
                                  std::optional<std::string> content, std::optional<std::string> url) const {
    auto* bridge = NativeBridge::current();
    return bridge &&
           bridge->shareToTarget(target, withDefaults(shareDefaults_, title, content, url), std::move(callback));
}

std::string MultiPlatform::getAFDelayLinkSync() const {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getAFDelayLinkSync() : "";
}

bool MultiPlatform::getAFDelayLink(NativeCallback callback) const {
    if (auto* bridge = Bridge_android::current()) {
        return bridge->getAFDelayLink(std::move(callback));
    }
    if (getSupportPlatform() != Platform::Desktop) {
        return false;
    }
    callback("1");
    return true;
}

bool MultiPlatform::getAFShareLink(const std::string& parentId, NativeCallback callback) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->getAFShareLink(parentId, std::move(callback));
}

bool MultiPlatform::getAFCustomerId(NativeCallback callback) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->getAFCustomerId(std::move(callback));
}

bool MultiPlatform::getAppsflyerId(NativeCallback callback) const {
    auto* bridge = NativeBridge::current();
    return bridge && bridge->getAppsFlyerID(std::move(callback));
}

bool MultiPlatform::sendAFEvent(const std::string& name, const std::optional<NativeTable>& data) const {
    if (name == purchaseEvent) {
        EventTrack::record(TrackExternal::AF_ADD_CASH);
    }
    auto* bridge = NativeBridge::current();
    return bridge && bridge->sendAFEvent(name, data);
}

bool MultiPlatform::uploadEvent(int event, const std::string& data) const {
    auto* bridge = Bridge_android::current();
    return clientConfig().AdjustEnable && bridge && bridge->uploadEvent(event, data);
}

void MultiPlatform::reqChargeAndSendAfEvent() const {
    if (const auto account = PlatformUser::currentAccount()) {
        appdf::onHttpJsionTable(yl::webApiUrl(), "GET",
                                fmt::format("action=syncpayinorder&userid={}", account->dwUserID), measurePurchases);
    }
}

void MultiPlatform::getFCMToken(NativeCallback callback) const {
    if (!callback) {
        return;
    }
    if (auto* bridge = Bridge_android::current()) {
        bridge->getFCMToken(std::move(callback));
    } else {
        callback("fail");
    }
}

bool MultiPlatform::jumpPayActivity(NativeCallback callback) const {
    auto* bridge = Bridge_android::current();
    if (bridge) {
        bridge->jumpPayActivity(std::move(callback));
    }
    return bridge != nullptr;
}

bool MultiPlatform::startUpiPay(const std::string& link, const std::string& package) const {
    auto* bridge = Bridge_android::current();
    if (bridge) {
        bridge->startUpiPay(link, package);
    }
    return bridge != nullptr;
}

bool MultiPlatform::openFissionSdk(std::uint32_t userId) const {
    auto* bridge = Bridge_android::current();
    if (bridge) {
        bridge->openFissionSdk(userId);
    }
    return bridge != nullptr;
}

bool MultiPlatform::sdkUserBind(std::uint32_t userId, std::uint32_t gameId, NativeCallback callback) const {
    auto* bridge = Bridge_android::current();
    if (bridge) {
        bridge->sdkUserBind(userId, gameId, std::move(callback));
    }
    return bridge != nullptr;
}

std::optional<std::string> MultiPlatform::sendLogToJava(const std::string& module, const std::string& method,
                                                        const std::string& argument, NativeCallback callback) const {
    if (auto* bridge = Bridge_android::current()) {
        return bridge->sendLogToJava(module, method, argument, std::move(callback));
    }
    return std::nullopt;
}

} // namespace zandrel
