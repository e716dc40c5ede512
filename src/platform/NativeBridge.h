#pragma once

#include "foundation/ConstantTypes.h"
#include "platform/NativeHost.h"

namespace zandrel {

// What is answered when the phone does not say.
inline constexpr const char* unknownDevice = "?";
inline constexpr const char* unknownAdvertisingId = "00000000-0000-0000-0000-000000000000";
inline constexpr int strongSignal = 3;
inline constexpr int wifiNetwork = 2;

/// What a share carries. `img` is a file's path.
struct ShareContent {
    std::string title{};
    std::string content{};
    std::string url{};
    std::string img{};
    bool imgOnly = false;
};

/// The operations that both phones have. Each is one call of the host and gives a fixed answer when that fails; a
/// callback is then never called. Unless said otherwise, a bool tells whether the host took the call.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    /// The bridge of the configured platform; null on the desktop.
    static NativeBridge* current();

    /// The device's UUID.
    virtual std::string getMachineId() = 0;
    virtual std::string getSystemModel() = 0;
    virtual std::string getDeviceBrand() = 0;
    virtual std::string getClientIpAdress() = 0;
    virtual std::string getDeviceToken() = 0;
    virtual std::string getLaunchData() = 0;
    virtual int getNetworkStrength() = 0;
    virtual int getNetworkType() = 0;
    virtual bool isNetworkAvailable() = 0;
    virtual bool makePhoneVibrate(double seconds) = 0;
    virtual bool goToSetting() = 0;

    virtual bool openBrowser(const std::string& url) = 0;
    virtual bool copyToClipboard(const std::string& text) = 0;
    virtual void getCopyBoardData(NativeCallback callback) = 0;
    virtual bool systemCall(const std::string& phone) = 0;
    virtual bool saveImgToSystemGallery(const std::string& path, const std::string& name) = 0;
    virtual void triggerPickImg(NativeCallback callback, bool needClip) = 0;
    virtual bool checkRecordPermission() = 0;

    virtual bool isAuthorized(yl::ThirdParty party) = 0;
    virtual bool thirdPartyLogin(yl::ThirdParty party, NativeCallback callback) = 0;
    /// The callback may be empty.
    virtual bool delAuthorized(yl::ThirdParty party, NativeCallback callback) = 0;
    virtual bool startShare(NativeCallback callback) = 0;
    virtual bool customShare(const ShareContent& share, NativeCallback callback) = 0;
    virtual bool shareToTarget(yl::ThirdParty target, const ShareContent& share, NativeCallback callback) = 0;

    virtual std::string getAFDelayLinkSync() = 0;
    virtual bool getAFShareLink(const std::string& parentId, NativeCallback callback) = 0;
    virtual bool getAFCustomerId(NativeCallback callback) = 0;
    virtual bool getAppsFlyerID(NativeCallback callback) = 0;
    virtual bool sendAFEvent(const std::string& name, const std::optional<NativeTable>& data) = 0;
};

} // namespace zandrel
