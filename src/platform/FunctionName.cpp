#include "platform/FunctionName.h"

#include "foundation/Settings.h"

namespace zandrel {
namespace {

struct Row {
    std::string_view key;
    std::string_view name;
};

constexpr Row builtInRows[] = {
    // Methods of the Android host activity
    {"getVantorGAID", "getVantorGAID"},
    {"getUUID", "getVantorUUID"},
    {"getSystemModel", "getVantorSystemModel"},
    {"getDeviceBrand", "getVantorDeviceBrand"},
    {"getHostAddress", "getVantorHostAddress"},
    {"thirdLogin", "thirdVantorLogin"},
    {"saveImgToSystemGallery", "saveVantorImgToSystemGallery"},
    {"openBrowser", "openVantorBrowser"},
    {"copyToClipboard", "copyToClipboardVantor"},
    {"getDeviceToken", "getVantorDeviceToken"},
    {"getLaunchData", "getVantorLaunchData"},
    {"getCopyBoardData", "getVantorCopyBoardData"},
    {"isAuthorized", "isVantorAuthorized"},
    {"deleteThirdPartyAuthorization", "deleteVantorThirdPartyAuthorization"},
    {"makePhoneVibrate", "makeVantorPhoneVibrate"},
    {"changedActivityOrientation", "changedVantorActivityOrientation"},
    {"GetOrientation", "GetVantorOrientation"},
    {"shareToTarget", "shareVantorToTarget"},
    {"openWhatsAppUrl", "openVantorWhatsAppUrl"},
    {"firebaseReport", "firebaseReportVantor"},
    {"getMCC", "getVantorMCC"},
    {"getMNC", "getVantorMNC"},
    {"getCID", "getVantorCID"},
    {"getLAC", "getVantorLAC"},
    {"FacebookLogin", "FacebookLoginVantor"},
    {"FacebookLogout", "FacebookLogoutVantor"},
    {"FacebookShare", "FacebookShareVantor"},
    {"getADID", "getVantorADID"},
    {"getADToken", "getVantorADToken"},
    {"getFCMToken", "getVantorFCMToken"},
    {"getIsVpn", "getIsVpn"},
    {"getIsIndiaTime", "getIsIndiaTime"},
    {"getIsRootSystem", "getIsRootSystem"},
    {"selectCustomHead", "selectCustomHead"},
    {"getAFPassword", "getAFPassword"},
    // The partner channel
    {"componentMode", "componentVantorMode"},
    {"componentRequestMode", "requestComponentVantorMode"},
    {"componentUID", "componentVantorUID"},
    {"componentShare", "componentVantorShare"},
    {"componentShareWebView", "componentVantorShareWebView"},
    {"componentCustomer", "componentVantorCustomer"},
    {"componentNormalReport", "componentVantorNormalReport"},
    {"componentCommonInfo", "componentVantorCommonInfo"},
    {"componentShareByType", "componentVantorShareByType"},
    // Attribution
    {"getAttribution", "getVantorAttribution"},
    {"uploadEvent", "uploadVantorEvent"},
    {"getAFShareLink", "getAFShareLink"},
    {"getAFCustomerId", "getAFCustomerId"},
    {"getAppsflyerId", "getAppsflyerId"},
    {"getAFDelayLink", "getAFDelayLink"},
    {"sendAFEvent", "sendAFEvent"},
    {"getAFDelayLinkSync", "getAFDelayLinkSync"},
    // Functions that the host exports
    {"setbackgroundcallback", "setbackgroundcallbackVantor"},
    {"removebackgroundcallback", "removebackgroundcallbackVantor"},
    {"currentTime", "currentTimeVantor"},
    {"engineVersion", "engineVersionVantor"},
    {"nativeMessageBox", "nativeMessageBoxVantor"},
    {"convertToNormalSprite", "convertToNormalSpriteVantor"},
    {"readByDecrypt", "readByDecryptVantor"},
    {"saveByEncrypt", "saveByEncryptVantor"},
    {"unZipAsync", "unZipAsyncVantor"},
    {"downFileAsync", "downFileAsyncVantor"},
    {"getDownLoadFileSize", "getDownLoadFileSizeVantor"},
    {"createSpriteFrameWithBMPFile", "createSpriteFrameWithBMPFileVantor"},
    {"isDebug", "isDebugVantor"},
    // File transfer
    {"CurlAsset", "CurlAssetVantor"},
    {"createUploader", "createUploaderVantor"},
    {"addToForm", "addToFormVantor"},
    {"addToFileForm", "addToFileFormVantor"},
    {"uploadFile", "uploadFileVantor"},
    {"createDownloader", "createDownloaderVantor"},
    {"downloadFile", "downloadFileVantor"},
};

} // namespace

FunctionName::FunctionName() {
    for (const auto& [key, name] : builtInRows) {
        names_.emplace(key, name);
    }
    for (const char* probe : {"getIsVpn", "getIsIndiaTime", "getIsRootSystem"}) {
        signatures_.emplace(probe, "()Ljava/lang/String;");
    }
    for (const auto& [key, name] : settings().functionNames) {
        set(key, name);
    }
}

void FunctionName::set(const std::string& key, std::optional<std::string> name) {
    if (name) {
        names_[key] = std::move(*name);
    } else {
        names_.erase(key);
    }
}

std::string FunctionName::nameOf(std::string_view key) const {
    const auto row = names_.find(key);
    return row == names_.end() || row->second.empty() ? std::string(key) : row->second;
}

std::string FunctionName::keyOf(std::string_view name) const {
    const auto row = std::ranges::find(names_, name, &Table::value_type::second);
    return row == names_.end() ? std::string(name) : row->first;
}

std::optional<std::string> FunctionName::javaFunctionParameter(std::string_view key) const {
    const auto row = signatures_.find(key);
    return row == signatures_.end() ? std::nullopt : std::optional(row->second);
}

} // namespace zandrel
