#pragma once

#include "engine/core/Singleton.h"
#include "foundation/ConstantTypes.h"
#include "foundation/PlatformKind.h"
#include "platform/NativeBridge.h"

namespace zandrel {

/// The client's one door to the phone. Every operation has a fixed answer for a platform that lacks it, so the whole
/// client runs on a desktop. Unless said otherwise, a bool tells whether the host took the call.
///
/// A callback usually comes on a later frame, may come at once on the desktop, and may never come: guard it with
/// whileAlive and do not wait for it without a time limit.
class MultiPlatform : public Singleton<MultiPlatform> {
public:
    Platform getSupportPlatform() const;

    // Device identity

    /// 32 lower-case hexadecimal digits, the same at every start.
    std::string getMachineId() const;
    std::string getSystemModel() const;
    std::string getDeviceBrand() const;
    std::string getClientIpAddress() const;
    std::string getDeviceToken() const;
    /// The advertising id.
    std::string getGAID() const;
    /// The attribution service's device id.
    std::string getADID() const;
    /// Mobile country code, network code, cell id and location area code. Nothing when the phone fails to say.
    std::optional<int> getMCC() const;
    std::optional<int> getMNC() const;
    std::optional<int> getCID() const;
    std::optional<int> getLAC() const;
    /// 1 to 3, the strongest.
    int getNetworkStrength() const;
    /// 0 or -1 none, 1 mobile data, 2 WiFi.
    int getNetworkType() const;
    bool isNetworkAvailable() const;
    bool IsSimulatorPhone() const;

    // Phone services

    bool openBrowser(const std::string& url) const;
    /// Opens the web base.
    bool openBrowser() const;
    bool copyToClipboard(const std::string& text) const;
    void getCopyBoardData(NativeCallback callback) const;
    bool systemCall(const std::string& phone) const;
    bool goToSetting() const;
    std::string getLaunchData() const;
    /// Only when the player has vibration on.
    void makePhoneVibrate(double seconds) const;
    bool changedActivityOrientation(bool landscape) const;
    /// A yl::PhoneDirection, or 0 when the phone fails to say.
    int GetOrientation() const;
    /// These two answer true where there is no way to know.
    bool isAppInstalled(const std::string& package) const;
    bool isAppUPISupport(const std::string& package) const;
    bool saveImgToSystemGallery(const std::string& path, const std::string& name) const;
    void triggerPickImg(NativeCallback callback, bool clip = false) const;
    /// The documents folder, made when missing.
    std::string getExtralDocPath() const;
    bool openWhatsAppUrl(const std::string& url, const std::string& text) const;
    /// Makes the phone ask for the microphone.
    bool testRecordService() const;
    bool checkRecordPermission() const;

    // Login and sharing

    /// Answers JSON: "status" ("success", "failure", "cancel" or "error") and, on success, "id", "name",
    /// "profilePictureUri" and "gender". The desktop logs a test user in; iOS never answers.
    void FacebookLogin(NativeCallback callback) const;
    void FacebookLogout() const;
    bool thirdPartyLogin(yl::ThirdParty party, NativeCallback callback) const;
    bool isAuthorized(yl::ThirdParty party) const;
    bool delAuthorized(yl::ThirdParty party, NativeCallback callback = {}) const;
    /// Sets what a share carries when its caller gives no title, content or address.
    void configSocial(const ShareContent& defaults);
    bool startShare(NativeCallback callback) const;
    bool customShare(NativeCallback callback, std::optional<std::string> title = {},
                     std::optional<std::string> content = {}, std::optional<std::string> url = {}, std::string img = {},
                     bool imgOnly = false) const;
    /// Answers "true" for success, or a message to show.
    bool shareToTarget(yl::ThirdParty target, NativeCallback callback, std::optional<std::string> title = {},
                       std::optional<std::string> content = {}, std::optional<std::string> url = {}) const;

    // Attribution and measurement

    /// JSON with "af_delaylink": "-1" not yet known, "0" an organic install, "1" any other. May be empty.
    std::string getAFDelayLinkSync() const;
    /// Answers the same JSON, or the bare value.
    bool getAFDelayLink(NativeCallback callback) const;
    /// Answers a share link that carries `parentId`, the player's game id.
    bool getAFShareLink(const std::string& parentId, NativeCallback callback) const;
    /// Answers the id of the player whose link brought this install, or an empty text.
    bool getAFCustomerId(NativeCallback callback) const;
    bool getAppsflyerId(NativeCallback callback) const;
    bool sendAFEvent(const std::string& name, const std::optional<NativeTable>& data = {}) const;
    /// `event` is the number of an AdjustCenter::Type.
    bool uploadEvent(int event, const std::string& data = {}) const;
    /// Fetches the player's paid orders that are not yet measured, and sends a purchase event for each.
    void reqChargeAndSendAfEvent() const;
    /// Answers the messaging token, or "fail".
    void getFCMToken(NativeCallback callback) const;

    // Payment and partner hand-off. The first four answer true on Android even when FunctionName lacks their key and
    // nothing happens.

    /// Lets the player choose a UPI app. Answers "1" when cancelled, "-1" when there is none, else the app's package.
    bool jumpPayActivity(NativeCallback callback) const;
    bool startUpiPay(const std::string& link, const std::string& package) const;
    bool openFissionSdk(std::uint32_t userId) const;
    /// Answers JSON with "code" (0 when bound) and "msg".
    bool sdkUserBind(std::uint32_t userId, std::uint32_t gameId, NativeCallback callback) const;
    std::optional<std::string> sendLogToJava(const std::string& module, const std::string& method,
                                             const std::string& argument = {}, NativeCallback callback = {}) const;

    // Ads are switched off: the callback never comes.
    bool loadGoogleAdmob(const NativeCallback& /*callback*/, int /*channel*/) const { return false; }
    bool playGoogleAdmob(const NativeCallback& /*callback*/, int /*channel*/) const { return false; }

private:
    ShareContent shareDefaults_;
};

} // namespace zandrel
