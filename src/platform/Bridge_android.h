#pragma once

#include "engine/core/Singleton.h"
#include "foundation/ConstantTypes.h"
#include "platform/NativeBridge.h"

namespace zandrel {

/// Calls the static methods of the Android host under the names that FunctionName gives them.
class Bridge_android final : public NativeBridge, public Singleton<Bridge_android> {
public:
    /// A probe answers a text when FunctionName has a signature for it, and a bool when not or after a failure.
    using ProbeAnswer = std::variant<bool, std::string>;

    /// Null on any other platform.
    static Bridge_android* current();

    std::string getMachineId() override;
    std::string getSystemModel() override;
    std::string getDeviceBrand() override;
    std::string getClientIpAdress() override;
    std::string getDeviceToken() override;
    std::string getLaunchData() override;
    int getNetworkStrength() override;
    int getNetworkType() override;
    bool isNetworkAvailable() override;
    bool makePhoneVibrate(double seconds) override;
    bool goToSetting() override;
    bool openBrowser(const std::string& url) override;
    bool copyToClipboard(const std::string& text) override;
    void getCopyBoardData(NativeCallback callback) override;
    bool systemCall(const std::string& phone) override;
    bool saveImgToSystemGallery(const std::string& path, const std::string& name) override;
    void triggerPickImg(NativeCallback callback, bool needClip) override;
    bool checkRecordPermission() override;
    bool isAuthorized(yl::ThirdParty party) override;
    bool thirdPartyLogin(yl::ThirdParty party, NativeCallback callback) override;
    bool delAuthorized(yl::ThirdParty party, NativeCallback callback) override;
    bool startShare(NativeCallback callback) override;
    bool customShare(const ShareContent& share, NativeCallback callback) override;
    bool shareToTarget(yl::ThirdParty target, const ShareContent& share, NativeCallback callback) override;
    std::string getAFDelayLinkSync() override;
    bool getAFShareLink(const std::string& parentId, NativeCallback callback) override;
    bool getAFCustomerId(NativeCallback callback) override;
    bool getAppsFlyerID(NativeCallback callback) override;
    bool sendAFEvent(const std::string& name, const std::optional<NativeTable>& data) override;

    // Device
    std::string getGAID();
    std::string getExtralDocPath();
    std::optional<int> getMCC();
    std::optional<int> getMNC();
    std::optional<int> getCID();
    std::optional<int> getLAC();
    bool IsSimulatorPhone();
    /// 0 when the call fails.
    int GetOrientation();
    bool changedActivityOrientation(bool landscape);
    bool openWhatsAppUrl(const std::string& url, const std::string& text);
    bool testRecordService();

    // Login, attribution and ads
    void FacebookLogin(NativeCallback callback);
    void FacebookLogout();
    std::string getADID();
    std::string getAttribution();
    bool uploadEvent(int event, const std::string& amount);
    bool getAFDelayLink(NativeCallback callback);
    void getFCMToken(NativeCallback callback);
    bool reportUserBehavior(const std::string& events);
    bool loadGoogleAdmob(NativeCallback callback, int channel);
    bool playGoogleAdmob(NativeCallback callback, int channel);

    // The partner channel
    bool componentMode();
    void componentRequestMode(NativeCallback callback);
    void componentUID(const std::string& userId);
    void componentShare();
    void componentShareWebView();
    void componentCustomer();
    void componentShareByType(int type);
    void componentNormalReport(int event);
    std::string componentCommonInfo();
    /// The host's text, or why the call failed.
    std::string sendLogToJava(const std::string& module, const std::string& method, const std::string& argument,
                              NativeCallback callback);

    // Payment apps and referral. The last four reach the host only when FunctionName has their key.
    bool isAppInstalled(const std::string& package);
    bool isAppUPISupport(const std::string& package);
    void startUpiPay(const std::string& link, const std::string& package);
    void jumpPayActivity(NativeCallback callback);
    void openFissionSdk(std::uint32_t userId);
    void sdkUserBind(std::uint32_t userId, std::uint32_t gameId, NativeCallback callback);

    // The limit gate's questions
    std::string getAFPassword();
    ProbeAnswer getIsVpn();
    ProbeAnswer getIsIndiaTime();
    ProbeAnswer getIsRootSystem();
    std::string selectCustomHead();

private:
    int handedCallbacks_ = 0;
};

} // namespace zandrel
