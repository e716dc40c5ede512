#include "foundation/Settings.h"

#include "engine/core/Runtime.h"
#include "engine/io/Disk.h"
#include "engine/io/Json.h"

#include <array>
#include <charconv>
#include <variant>

namespace zandrel {
namespace {

constexpr std::string_view functionNamePrefix = "FunctionName.";
constexpr std::size_t channelSecretSize = 16;
/// Far more than an address, a key or a line of text needs, and little enough that no setting costs memory to hold or
/// to draw.
constexpr std::size_t longestText = 2048;
/// As much as every setting at its longest.
constexpr std::uintmax_t largestFile = 256 << 10;

struct ChannelSecret {
    std::string* text;
};

struct WebAddress {
    std::string* text;
};

using Target = std::variant<std::string*, bool*, int*, std::uint16_t*, Platform*, ChannelSecret, WebAddress>;

std::map<std::string_view, Target> targets(Settings& s) {
    auto& config = s.clientConfig;
    return {
        {"platform", &s.platform},
        {"URL_SERVER", &s.URL_SERVER},
        {"LOGONPORT", &s.LOGONPORT},
        {"FRIENDPORT", &s.FRIENDPORT},
        {"CLUBPORT", &s.CLUBPORT},
        {"URL_REQUEST_PHP", WebAddress{&s.URL_REQUEST_PHP}},
        {"HTTP_URL", WebAddress{&s.HTTP_URL}},
        {"URL_SHARE", WebAddress{&s.URL_SHARE}},
        {"URL_REPORT", WebAddress{&s.URL_REPORT}},
        {"HTTP_URL_PRIVACYPOLICY", WebAddress{&s.HTTP_URL_PRIVACYPOLICY}},
        {"PRIVATE_SHARE_URL", WebAddress{&s.PRIVATE_SHARE_URL}},
        {"crashReportUrl", WebAddress{&s.crashReportUrl}},
        {"appDownloadUrl", WebAddress{&s.appDownloadUrl}},
        {"clickToChatUrl", WebAddress{&s.clickToChatUrl}},
        {"messengerUrl", WebAddress{&s.messengerUrl}},
        {"appStoreUrl", WebAddress{&s.appStoreUrl}},
        {"iosStoreUrl", WebAddress{&s.iosStoreUrl}},
        {"storeHostClass", &s.storeHostClass},
        {"LOCAL_DEVELOP", &s.LOCAL_DEVELOP},
        {"localSharedPictures", &s.localSharedPictures},
        {"channelKey", ChannelSecret{&s.channelKey}},
        {"channelVector", ChannelSecret{&s.channelVector}},
        {"webSignKey", &s.webSignKey},
        {"signPrefix", &s.signPrefix},
        {"SmsSignKey", &s.SmsSignKey},
        {"allowListAdId1", &s.allowListAdId1},
        {"allowListAdId2", &s.allowListAdId2},
        {"VALIDATE", &s.VALIDATE},
        {"md5Passwd", &s.md5Passwd},
        {"weChatAppId", &s.weChatAppId},
        {"G_CLASS_NAME", &s.G_CLASS_NAME},
        {"gameChannelClass", &s.gameChannelClass},
        {"iosHostClass", &s.iosHostClass},
        {"placeholderAddress", &s.placeholderAddress},
        {"placeholderDeviceToken", &s.placeholderDeviceToken},
        {"placeholderADID", &s.placeholderADID},
        {"testUserId", &s.testUserId},
        {"testUserPicture", &s.testUserPicture},
        {"trackingSalt", &s.trackingSalt},
        {"logFileName", &s.logFileName},
        {"noticeLine", &s.noticeLine},
        {"ClientConfig.APPSTORE_VERSION", &config.APPSTORE_VERSION},
        {"ClientConfig.BASE_VERSION", &config.BASE_VERSION},
        {"ClientConfig.CLIENTZIP_VERSION", &config.CLIENTZIP_VERSION},
        {"ClientConfig.MODE_SHENHE", &config.MODE_SHENHE},
        {"ClientConfig.ClientType", &config.ClientType},
        {"ClientConfig.ComponentEnable", &config.ComponentEnable},
        {"ClientConfig.AdjustEnable", &config.AdjustEnable},
        {"ClientConfig.isOpenAddCash", &config.isOpenAddCash},
        {"ClientConfig.isOpenGoldMode", &config.isOpenGoldMode},
        {"ClientConfig.isIndiaRegionLimit", &config.isIndiaRegionLimit},
        {"ClientConfig.isNeedCheckLimit", &config.isNeedCheckLimit},
        {"ClientConfig.useDeeplink", &config.useDeeplink},
        {"ClientConfig.isOfflinePackage", &config.isOfflinePackage},
        {"ClientConfig.isOpenFriends", &config.isOpenFriends},
    };
}

/// Stores one value in whichever kind of member its key names.
class Assignment {
public:
    Assignment(std::string_view key, std::string_view value) : key_(key), value_(value) {}

    void operator()(std::string* text) const {
        requireShortText();
        *text = value_;
    }
    void operator()(bool* flag) const {
        require(value_ == "true" || value_ == "false", "true or false");
        *flag = value_ == "true";
    }
    void operator()(int* number) const {
        require(wholeNumber().has_value(), "a whole number");
        *number = *wholeNumber();
    }
    void operator()(std::uint16_t* port) const {
        require(wholeNumber() >= 1 && wholeNumber() <= UINT16_MAX, "a port from 1 to 65535");
        *port = static_cast<std::uint16_t>(*wholeNumber());
    }
    void operator()(Platform* platform) const {
        const std::map<std::string_view, Platform> names{
            {"android", Platform::Android}, {"ios", Platform::Ios}, {"desktop", Platform::Desktop}};
        require(names.contains(value_), "android, ios or desktop");
        *platform = names.at(value_);
    }
    void operator()(ChannelSecret secret) const {
        require(value_.size() == channelSecretSize, "a text of 16 bytes");
        *secret.text = value_;
    }
    void operator()(WebAddress address) const {
        requireShortText();
        require(value_.empty() || value_.starts_with("http://") || value_.starts_with("https://"),
                "an address that begins with http:// or https://");
        *address.text = value_;
    }

    void requireShortText() const {
        require(value_.size() <= longestText, fmt::format("at most {} bytes long", longestText));
    }

private:
    void require(bool isValid, std::string_view expected) const {
        if (!isValid) {
            throw SettingsError(fmt::format("setting \"{}\" must be {}", key_, expected));
        }
    }
    [[nodiscard]] std::optional<int> wholeNumber() const {
        int number = 0;
        const auto* end = value_.data() + value_.size();
        const auto result = std::from_chars(value_.data(), end, number);
        return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
    }

    std::string_view key_;
    std::string_view value_;
};

using Targets = std::map<std::string_view, Target>;

/// `known` holds the targets of `settings`.
void assign(Settings& settings, const Targets& known, std::string_view key, std::string_view value) {
    if (key.starts_with(functionNamePrefix)) {
        Assignment(key, value).requireShortText();
        settings.functionNames[std::string(key.substr(functionNamePrefix.size()))] = value;
        return;
    }
    const auto target = known.find(key);
    if (target == known.end()) {
        throw SettingsError(fmt::format("there is no setting {}", Json(key).dump()));
    }
    std::visit(Assignment(key, value), target->second);
}

void setMembers(Settings& settings, const Targets& known, const Json& object, const std::string& prefix) {
    for (const auto& [name, value] : object.members()) {
        const auto key = prefix + name;
        if (key == "ClientConfig" || key == "FunctionName") {
            if (!value.isObject()) {
                throw SettingsError(fmt::format("setting \"{}\" must be an object", key));
            }
            setMembers(settings, known, value, key + ".");
        } else if (value.isNull() && prefix == functionNamePrefix) {
            settings.functionNames[name].reset();
        } else if (value.isBool() || value.text()) {
            assign(settings, known, key, value.text().value_or(value.dump()));
        } else {
            throw SettingsError(fmt::format("setting \"{}\" must be a text, a number, true or false", key));
        }
    }
}

/// What no installation can start without: the servers, and the socket cipher's key, which must be the servers' own.
void requireServersAndKeys(const Settings& settings) {
    const std::array<std::pair<std::string_view, bool>, 4> required{{
        {R"("URL_SERVER" (the login server's host))", settings.URL_SERVER.empty()},
        {R"("URL_REQUEST_PHP" (the web API's address))", settings.URL_REQUEST_PHP.empty()},
        {R"("channelKey" (a text of 16 bytes))", settings.channelKey.empty()},
        {R"("channelVector" (a text of 16 bytes))", settings.channelVector.empty()},
    }};
    std::vector<std::string_view> missing;
    for (const auto& [name, isMissing] : required) {
        if (isMissing) {
            missing.push_back(name);
        }
    }
    if (!missing.empty()) {
        throw SettingsError(
            fmt::format("missing {}: {}", missing.size() == 1 ? "setting" : "settings", fmt::join(missing, ", ")));
    }
}

} // namespace

Settings Settings::load(const std::filesystem::path& file) {
    std::error_code error;
    if (const auto size = std::filesystem::file_size(file, error); !error && size > largestFile) {
        throw SettingsError(
            fmt::format("{}: the settings file is larger than {} KiB", file.string(), largestFile >> 10));
    }
    const auto text = readFile(file);
    if (!text) {
        throw SettingsError(fmt::format("{}: cannot read the settings file", file.string()));
    }
    try {
        Settings loaded;
        loaded.merge(*text);
        requireServersAndKeys(loaded);
        return loaded;
    } catch (const SettingsError& error) {
        throw SettingsError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

void Settings::merge(std::string_view json) {
    std::string error;
    const auto parsed = Json::parse(json, &error);
    if (!parsed) {
        // The parser goes on to quote what it has read, which may be a key.
        throw SettingsError("the settings are not JSON: " + error.substr(0, error.find("; last read")));
    }
    mergeObject(*parsed);
}

void Settings::mergeObject(const Json& object) {
    if (!object.isObject()) {
        throw SettingsError("the settings must be a JSON object");
    }
    // The table of targets is made once for all the members.
    setMembers(*this, targets(*this), object, "");
}

void Settings::set(std::string_view key, std::string_view value) {
    assign(*this, targets(*this), key, value);
}

Settings& settings() {
    return runtime().obtain<Settings>();
}

ClientConfig& clientConfig() {
    return settings().clientConfig;
}

} // namespace zandrel
