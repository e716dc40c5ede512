#pragma once

#include "foundation/ClientConfig.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zandrel {

class Json;

enum class Platform { Android, Ios, Desktop };

/// Its text is one line for whoever wrote the setting, and never holds the value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What differs from one installation to the next. The file is a JSON object with these members' names as keys;
/// "ClientConfig" and "FunctionName" are objects inside it. A new member needs a row in the table of Settings.cpp.
struct Settings {
    Platform platform = Platform::Android; ///< "android", "ios" or "desktop"

    std::string URL_SERVER; ///< The login server's host, or several, separated by commas, to be tried in turn.
    std::uint16_t LOGONPORT = 16888;
    std::uint16_t FRIENDPORT = 6802;
    std::uint16_t CLUBPORT = 6806;

    std::string URL_REQUEST_PHP;        ///< The web API's scheme and host, without a closing slash.
    std::string HTTP_URL;               ///< The second web base; `URL_REQUEST_PHP` when empty.
    std::string URL_SHARE;              ///< The base of share links.
    std::string URL_REPORT;             ///< The whole address of the error log; on the web API when empty.
    std::string HTTP_URL_PRIVACYPOLICY; ///< On the web API's host when empty.
    std::string PRIVATE_SHARE_URL;
    std::string crashReportUrl;                                   ///< Scheme, host and port of the event-log upload.
    std::string appDownloadUrl;                                   ///< The app package that a store update opens.
    std::string clickToChatUrl = "https://api.whatsapp.com/send"; ///< Opens a chat with the number in `phone`.
    std::string messengerUrl = "http://m.me"; ///< Followed by "/" and an id, opens a chat in Messenger.
    std::string iosStoreUrl;                  ///< The same on iOS, where no store update is offered without it.
    std::string appStoreUrl = "https://play.google.com"; ///< Where a payment app that is missing can be had.

    std::string channelKey;    ///< 16 bytes
    std::string channelVector; ///< 16 bytes
    std::string webSignKey;
    std::string signPrefix; ///< What `getSignature` puts before the user id.
    std::string SmsSignKey;
    /// The two devices, by advertising id, that the login scene's allow-list names.
    std::string allowListAdId1;
    std::string allowListAdId2;
    std::string VALIDATE;
    std::string md5Passwd; ///< The digest that stands for the password after a third-party login.
    std::string trackingSalt;
    std::string weChatAppId;

    std::string G_CLASS_NAME = "com/zandrel/app/AppActivity"; ///< The Android host activity.
    std::string gameChannelClass = "com/zandrel/app/GameChannel";
    std::string storeHostClass = "com/zandrel/app/AppActivity"; ///< Opens the store update on Android.
    std::string iosHostClass = "AppController";
    std::string logFileName = "zandrel.log";
    std::string noticeLine; ///< The maker's line on the welcome screen.

    // What stands in where no native host answers.
    std::string placeholderAddress = "192.168.1.1";
    std::string placeholderDeviceToken = "0123456789ABCDEF0123456789ABCDEF";
    std::string placeholderADID = "7b3e9d10-e4c2-4a58-b1f7-93c06af1e845";
    std::string testUserId;
    std::string testUserPicture;

    bool LOCAL_DEVELOP = false; ///< Starts without asking for the server configuration.
    /// Lets a friend's shared picture come from this machine or its private network, where a sandbox serves it.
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
};

/// The settings of this run: the defaults until they are assigned, which happens before anything else reads them.
Settings& settings();

} // namespace zandrel
