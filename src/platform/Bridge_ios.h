#pragma once

#include "engine/core/Singleton.h"
#include "foundation/ConstantTypes.h"
#include "platform/NativeBridge.h"

namespace zandrel {

/// Calls the class methods of the iOS host by their plain names, with named arguments.
class Bridge_ios final : public NativeBridge, public Singleton<Bridge_ios> {
public:
    /// Null on any other platform.
    static Bridge_ios* current();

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

    void thirdPartyConfig(yl::ThirdParty party, const NativeTable& config);
    void configSocial(const ShareContent& share);
    bool isPlatformInstalled(yl::ThirdParty party);
    std::string getClientPackageName();
};

} // namespace zandrel
