#pragma once

#include "foundation/ClientConfig.h"
#include "foundation/PlatformKind.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zandrel {

class Json;

/// Its text is one line for whoever wrote the setting, and never holds the value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What differs from one installation to the next. The file is a JSON object with these members' names as keys;
/// "ClientConfig" and "FunctionName" are objects inside it. A member holds a setting and its default; its declaration
/// in Settings.cpp gives its key, what it takes and what it does, and docs/settings.md is made from those.
struct Settings {
    Platform platform = Platform::Android;

    std::string URL_SERVER;
    std::uint16_t LOGONPORT = 16888;
    std::uint16_t FRIENDPORT = 6802;
    std::uint16_t CLUBPORT = 6806;

    std::string URL_REQUEST_PHP;
    std::string HTTP_URL;
    std::string URL_SHARE;
    std::string URL_REPORT;
    std::string HTTP_URL_PRIVACYPOLICY;
    std::string PRIVATE_SHARE_URL;
    std::string crashReportUrl;
    std::string appDownloadUrl;
    std::string clickToChatUrl = "https://api.whatsapp.com/send";
    std::string messengerUrl = "http://m.me";
    std::string iosStoreUrl;
    std::string appStoreUrl = "https://play.google.com";

    std::string channelKey;
    std::string channelVector;
    std::string webSignKey;
    std::string signPrefix;
    std::string SmsSignKey;
    std::string allowListAdId1;
    std::string allowListAdId2;
    std::string VALIDATE;
    std::string md5Passwd;
    std::string trackingSalt;
    std::string weChatAppId;

    std::string G_CLASS_NAME = "com/zandrel/app/AppActivity";
    std::string gameChannelClass = "com/zandrel/app/GameChannel";
    std::string storeHostClass = "com/zandrel/app/AppActivity";
    std::string iosHostClass = "AppController";
    std::string logFileName = "zandrel.log";
    std::string noticeLine;

    std::string placeholderAddress = "192.168.1.1";
    std::string placeholderDeviceToken = "0123456789ABCDEF0123456789ABCDEF";
    std::string placeholderADID = "7b3e9d10-e4c2-4a58-b1f7-93c06af1e845";
    std::string testUserId;
    std::string testUserPicture;

    bool LOCAL_DEVELOP = false;
    bool localSharedPictures = false;
    ClientConfig clientConfig;
    /// Overrides of the native name table. A null in the file takes a row away.
    std::map<std::string, std::optional<std::string>, std::less<>> functionNames;

    /// The defaults overridden by the file. Throws SettingsError.
    static Settings load(const std::filesystem::path& file);

    /// Overrides the members that the JSON text names. Throws SettingsError.
    void merge(std::string_view json);
    /// As above, from a JSON object.
    void mergeObject(const Json& object);

    /// Sets one value from its text: "LOGONPORT", "ClientConfig.isOpenAddCash", "FunctionName.getUUID".
    /// Throws SettingsError.
    void set(std::string_view key, std::string_view value);

    /// The tables of docs/settings.md: each setting with its default, what it takes and what it does.
    static std::string describe();
};

/// The settings of this run: the defaults until they are assigned, which happens before anything else reads them.
Settings& settings();

} // namespace zandrel
