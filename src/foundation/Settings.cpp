/*
 * Fills a `Settings` from JSON or from single pairs of key and text, and prints the same settings
 * as tables for a documentation page. Both uses start from `declarations`, which ties a key to a
 * pointer at the member that holds it; the pointer's type decides the check, the error text and
 * the display. A file passes through `load`, `merge`, `mergeObject` and `setMembers` to `assign`,
 * where `set` enters directly. What is refused throws `SettingsError`. Only `load` demands the
 * servers and the cipher's key, so the other ways in can work on incomplete settings.
 */
#include "foundation/Settings.h"

#include "engine/core/Runtime.h"
#include "engine/io/Disk.h"
#include "engine/io/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <variant>

namespace zandrel {
namespace {

// Ends in the dot that `setMembers` puts after an object's name. That function compares its
// `prefix` with this text to decide whether null is allowed, so the two have to stay equal.
constexpr std::string_view functionNamePrefix = "FunctionName.";
// Counted in bytes, not characters. The messages in `Accepted` and `requireServersAndKeys` spell
// out 16 and have to change with it.
constexpr std::size_t channelSecretSize = 16;
/// Far more than an address, a key or a line of text needs, and little enough that no setting costs memory to hold or
/// to draw.
constexpr std::size_t longestText = 2048;
/// As much as every setting at its longest.
constexpr std::uintmax_t largestFile = 256 << 10;

// Wraps the pointer in a type of its own, so that `Target` can tell a cipher text, whose length is
// exact, from a plain `std::string*`.
struct ChannelSecret {
    std::string* text;
};

// The same wrapping for a text that must be empty or begin with a web scheme.
struct WebAddress {
    std::string* text;
};

using Target = std::variant<std::string*, bool*, int*, std::uint16_t*, Platform*, ChannelSecret, WebAddress>;

struct PlatformName {
    std::string_view name;
    Platform platform;
};

// Read in both directions: `Assignment` looks up a name, `Shown` a value. `Shown` dereferences
// what it finds without a check, so a new `Platform` value needs its entry here.
constexpr std::array<PlatformName, 3> platformNames{
    {{"android", Platform::Android}, {"ios", Platform::Ios}, {"desktop", Platform::Desktop}}};

/// The parts of docs/settings.md, in their order there.
enum class Section { Servers, Keys, App, ClientConfig };

/// One setting: the member that holds it, with its default, and what the page of settings says of it.
struct Declaration {
    std::string_view key;
    // Points into the `Settings` that `declarations` was given. It must not be used after that
    // object is gone, and it does not follow a copy.
    Target target;
    Section section;
    // Lands in a cell of a Markdown table, so a vertical bar or a line break in it would break the
    // row.
    std::string_view help;
    /// What an empty text stands for, where that is not nothing.
    std::string_view whenEmpty = {};
    /// The server configuration overwrites it at every start.
    bool fromServer = false;
};

/// Every setting that a file may hold but "FunctionName", whose keys are the host's own.
std::vector<Declaration> declarations(Settings& s) {
    using enum Section;
    // Entries appear on the page in the order they have here, within their section. In the list
    // `Servers` and `ClientConfig` mean the sections, through `using enum`, not the types of those
    // names.
    auto& config = s.clientConfig;
    return {
        {"URL_SERVER", &s.URL_SERVER, Servers,
         "The login server's host. Several, separated by commas, are tried in turn. It names the game servers"},
        {"LOGONPORT", &s.LOGONPORT, Servers, "The login server's port"},
        {"URL_REQUEST_PHP", WebAddress{&s.URL_REQUEST_PHP}, Servers,
         "The web API's scheme and host, with no closing slash. It names the update server"},
        {"HTTP_URL", WebAddress{&s.HTTP_URL}, Servers, "What the server's `PayUrl` is joined to", "`URL_REQUEST_PHP`"},
        {"URL_REPORT", WebAddress{&s.URL_REPORT}, Servers,
         "The whole address that error reports and testers' logs go to", "the web API"},
        {"HTTP_URL_PRIVACYPOLICY", WebAddress{&s.HTTP_URL_PRIVACYPOLICY}, Servers,
         "Both the terms and the privacy link of the login screen open it",
         "`/Privacypolicy/Privacypolicy.html` on the web API's host"},
        {"clickToChatUrl", WebAddress{&s.clickToChatUrl}, Servers,
         "Opens a chat with customer service; the number is added as `phone`"},
        {"messengerUrl", WebAddress{&s.messengerUrl}, Servers,
         "Opens a chat with a service agent in Messenger; \"/\" and the agent's id are added"},
        {"appDownloadUrl", WebAddress{&s.appDownloadUrl}, Servers, "What a store update opens"},
        {"iosStoreUrl", WebAddress{&s.iosStoreUrl}, Servers,
         "What a store update opens on iOS, which offers none without it"},
        {"appStoreUrl", WebAddress{&s.appStoreUrl}, Servers,
         "The app store, where the pay page sends a player whose payment app is missing: "
         "`/store/apps/details?id=` and the app's package are added"},
        {"crashReportUrl", WebAddress{&s.crashReportUrl}, Servers,
         "Scheme, host and port of `EventLog`'s upload, which no screen starts"},
        {"FRIENDPORT", &s.FRIENDPORT, Servers, "The chat server's port (friends and chat), on the login host in use"},
        {"CLUBPORT", &s.CLUBPORT, Servers, "The club server's port, on the login host in use"},
        {"URL_SHARE", WebAddress{&s.URL_SHARE}, Servers,
         "The base of the game link in a private table's invitation and share messages"},
        {"PRIVATE_SHARE_URL", WebAddress{&s.PRIVATE_SHARE_URL}, Servers, "Accepted, and has no effect"},

        {"channelKey", ChannelSecret{&s.channelKey}, Keys, "The socket cipher's key"},
        {"channelVector", ChannelSecret{&s.channelVector}, Keys, "The socket cipher's starting vector"},
        {"webSignKey", &s.webSignKey, Keys, "Signs web requests ([protocol.md](protocol.md#web-api))"},
        {"SmsSignKey", &s.SmsSignKey, Keys, "Signs the request for a one-time code"},
        {"signPrefix", &s.signPrefix, Keys, "Begins the signature of `WebViewLayer::getSignature`"},
        {"md5Passwd", &s.md5Passwd, Keys, "The digest that stands for the password after a third-party login"},
        {"trackingSalt", &s.trackingSalt, Keys, "Signs tracking reports"},
        {"VALIDATE", &s.VALIDATE, Keys, "Accepted, and has no effect"},

        {"platform", &s.platform, App,
         "`desktop` calls no host, skips the limit gate and the start-up's updates, and always offers cash"},
        {"noticeLine", &s.noticeLine, App, "The maker's line on the welcome screen"},
        {"G_CLASS_NAME", &s.G_CLASS_NAME, App, "The Android host's activity"},
        {"storeHostClass", &s.storeHostClass, App, "The Android host's class that opens a store update"},
        {"gameChannelClass", &s.gameChannelClass, App, "The Android host's class for the partner channel's log"},
        {"iosHostClass", &s.iosHostClass, App, "The iOS host's class"},
        {"weChatAppId", &s.weChatAppId, App, "Without it `customShare` refuses. No screen calls that"},
        {"logFileName", &s.logFileName, App, "The testers' log, in `log/android/` of the writable folder"},
        {"placeholderAddress", &s.placeholderAddress, App, "The device's address when the host gives none"},
        {"placeholderDeviceToken", &s.placeholderDeviceToken, App, "The push token on `desktop`"},
        {"placeholderADID", &s.placeholderADID, App, "The attribution id on `desktop` and `ios`"},
        {"testUserId", &s.testUserId, App, "Whom a Facebook login on `desktop` logs in"},
        {"testUserPicture", &s.testUserPicture, App, "The picture of that Facebook user"},
        {"allowListAdId1", &s.allowListAdId1, App,
         "One of the two advertising ids that the login scene's allow-list names. Nothing in this build asks the list"},
        {"allowListAdId2", &s.allowListAdId2, App, "The other"},
        {"LOCAL_DEVELOP", &s.LOCAL_DEVELOP, App,
         "Starts on a made-up server configuration, with no games. Use it with `desktop`: Android takes it for a store "
         "update"},
        {"localSharedPictures", &s.localSharedPictures, App,
         "Fetches a picture that a friend shares from this machine or a private network too. Off, only addresses of "
         "the public internet are fetched"},

        {"ClientConfig.ClientType", &config.ClientType, ClientConfig,
         "The distribution channel, sent with logins and reports. 100 is the test channel: cash is open, the testers' "
         "log is on, and purchases are not reported to attribution. Below 17 cash is open too. 8 changes the "
         "partner's share button, 16 the colour of `noticeLine`, and up to 21 some "
         "[host methods](native-host.md#names) keep their keys as names"},
        {"ClientConfig.BASE_VERSION", &config.BASE_VERSION, ClientConfig,
         "The app package's version. A higher `clientversion` starts a store update"},
        {"ClientConfig.APPSTORE_VERSION", &config.APPSTORE_VERSION, ClientConfig,
         "Adds `/appstore/` to the update server's address"},
        {"ClientConfig.CLIENTZIP_VERSION", &config.CLIENTZIP_VERSION, ClientConfig,
         "The archive version assumed until one is stored"},
        {"ClientConfig.isOpenAddCash",
         &config.isOpenAddCash,
         ClientConfig,
         "**0** offers deposits and withdrawals. From `open_examine`",
         {},
         true},
        {"ClientConfig.isOpenGoldMode", &config.isOpenGoldMode, ClientConfig,
         "1 shows the whole lobby (game grid, bonus wallet, feature bar, profile) and more rupee signs at the table. "
         "With 0 the lobby has one tile. The money is the same"},
        {"ClientConfig.MODE_SHENHE",
         &config.MODE_SHENHE,
         ClientConfig,
         "[Review mode](operating.md#what-can-be-hidden). From `auditMode`",
         {},
         true},
        {"ClientConfig.useDeeplink",
         &config.useDeeplink,
         ClientConfig,
         "1 asks for a UPI link in place of a pay page. From `deeplink`, when that is sent",
         {},
         true},
        {"ClientConfig.AdjustEnable", &config.AdjustEnable, ClientConfig,
         "The attribution comes from the host's `getAttribution` and `getADID`, and logins go to its `uploadEvent`. "
         "When false, `getAFDelayLinkSync` and `getAppsflyerId` are asked"},
        {"ClientConfig.ComponentEnable", &config.ComponentEnable, ClientConfig,
         "The partner channel's kit replaces the client's share and service screens"},
        {"ClientConfig.isNeedCheckLimit", &config.isNeedCheckLimit, ClientConfig,
         "Runs the [limit gate](operating.md#what-can-be-hidden)"},
        {"ClientConfig.isIndiaRegionLimit", &config.isIndiaRegionLimit, ClientConfig,
         "The gate's address rule also refuses seven states"},
        {"ClientConfig.isOfflinePackage", &config.isOfflinePackage, ClientConfig,
         "When this and `AdjustEnable` are both false, an install from a campaign skips the gate"},
        {"ClientConfig.isOpenFriends", &config.isOpenFriends, ClientConfig,
         "Opens private rooms, replays, clubs, friends and chat: the lobby starts their managers, and the room list "
         "offers records, cash and practice rooms, private rooms, joining by number and creating a room. With it the "
         "create dialog also offers a table for friends where the server lets its creator stay out (the scenario "
         "`friends-host`), the table id keypad hands over to typing the id, and a club's owner finds its play "
         "settings in the club room. The sandbox's scenario `friends` sets it"},
    };
}

// Indexes the declarations by key. The views stay valid after the vector is gone because they
// point at string literals, but the targets still point into `s`. `emplace` keeps the first of two
// entries with the same key, so a key declared twice would set only the first member.
std::map<std::string_view, Target> targets(Settings& s) {
    std::map<std::string_view, Target> found;
    for (const Declaration& declaration : declarations(s)) {
        found.emplace(declaration.key, declaration.target);
    }
    return found;
}

/// What a setting of this kind takes, as its error and the page of settings say it.
struct Accepted {
    // The arguments only select the overload and are not read, so a null pointer will do.
    // `std::visit` needs an overload for every kind in `Target`, here and in `Shown` and
    // `Assignment`: a new kind does not compile until all three have one.
    std::string operator()(std::string* /*text*/) const { return fmt::format("at most {} bytes long", longestText); }
    std::string operator()(bool* /*flag*/) const { return "true or false"; }
    std::string operator()(int* /*number*/) const { return "a whole number"; }
    std::string operator()(std::uint16_t* /*port*/) const { return "a port from 1 to 65535"; }
    std::string operator()(Platform* /*platform*/) const { return "android, ios or desktop"; }
    std::string operator()(ChannelSecret /*secret*/) const { return "a text of 16 bytes"; }
    std::string operator()(WebAddress /*address*/) const { return "an address that begins with http:// or https://"; }
};

/// A default as the page of settings shows it.
struct Shown {
    // An empty result is a signal to `describe`, which then prints the declaration's `whenEmpty`
    // instead.
    std::string operator()(const std::string* text) const { return text->empty() ? "" : fmt::format("`{}`", *text); }
    std::string operator()(const bool* flag) const { return *flag ? "true" : "false"; }
    std::string operator()(const int* number) const { return std::to_string(*number); }
    std::string operator()(const std::uint16_t* port) const { return std::to_string(*port); }
    std::string operator()(const Platform* platform) const {
        return fmt::format("`{}`", std::ranges::find(platformNames, *platform, &PlatformName::platform)->name);
    }
    std::string operator()(ChannelSecret secret) const { return (*this)(secret.text); }
    std::string operator()(WebAddress address) const { return (*this)(address.text); }
};

struct SectionText {
    Section section;
    std::string_view title;
    std::string_view introduction;
};

// Sets the order of the page's sections. `describe` walks this list, so settings of a section that
// is not in it would not be printed.
constexpr std::array<SectionText, 4> sections{{
    {Section::Servers, "Servers", "Web addresses begin with `http://` or `https://`."},
    {Section::Keys, "Keys", "Every installed copy holds them: see [operating.md](operating.md#what-protects-what)."},
    {Section::App, "The app and its host", ""},
    {Section::ClientConfig, "`ClientConfig`",
     "An object of the build's switches. The [server configuration](updates.md#the-server-configuration) "
     "overwrites those marked * at every start."},
}};

/// Stores one value in whichever kind of member its key names.
class Assignment {
public:
    // Each overload checks before it stores, so a refused value leaves the member as it was.
    Assignment(std::string_view key, std::string_view value) : key_(key), value_(value) {}

    void operator()(std::string* text) const {
        requireShortText();
        *text = value_;
    }
    void operator()(bool* flag) const {
        require(value_ == "true" || value_ == "false", Accepted{}(flag));
        *flag = value_ == "true";
    }
    void operator()(int* number) const {
        require(wholeNumber().has_value(), Accepted{}(number));
        *number = *wholeNumber();
    }
    void operator()(std::uint16_t* port) const {
        // An empty optional compares as less than any number, so a text that is no number fails
        // the first test. Parsing into an `int` first lets 70000 be refused by the range, where a
        // 16-bit cast would have turned it into 4464.
        require(wholeNumber() >= 1 && wholeNumber() <= UINT16_MAX, Accepted{}(port));
        *port = static_cast<std::uint16_t>(*wholeNumber());
    }
    void operator()(Platform* platform) const {
        const auto named = std::ranges::find(platformNames, value_, &PlatformName::name);
        require(named != platformNames.end(), Accepted{}(platform));
        *platform = named->platform;
    }
    void operator()(ChannelSecret secret) const {
        // The length is exact, so an empty text is refused too. A cipher text can therefore be
        // empty only when it was not set, which is what `requireServersAndKeys` looks for.
        require(value_.size() == channelSecretSize, Accepted{}(secret));
        *secret.text = value_;
    }
    void operator()(WebAddress address) const {
        requireShortText();
        require(value_.empty() || value_.starts_with("http://") || value_.starts_with("https://"), Accepted{}(address));
        *address.text = value_;
    }

    void requireShortText() const {
        // The typed null picks the `std::string*` message, which a web address that is too long
        // gets as well.
        require(value_.size() <= longestText, Accepted{}(static_cast<std::string*>(nullptr)));
    }

private:
    void require(bool isValid, std::string_view expected) const {
        if (!isValid) {
            // Names the key and what it takes but not the value, which may be a secret that should
            // not reach a log.
            throw SettingsError(fmt::format("setting \"{}\" must be {}", key_, expected));
        }
    }
    // The whole text has to be one decimal number that fits an `int`. "12" and "-3" pass; "12a"
    // and "8.0" stop before the end, " 5" and "+5" do not start as a number, and one too large
    // sets an error code.
    [[nodiscard]] std::optional<int> wholeNumber() const {
        int number = 0;
        const auto* end = value_.data() + value_.size();
        const auto result = std::from_chars(value_.data(), end, number);
        return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
    }

    // Views of the caller's texts, so an `Assignment` must not outlive the call that made it. The
    // members it fills take copies.
    std::string_view key_;
    std::string_view value_;
};

using Targets = std::map<std::string_view, Target>;

/// `known` holds the targets of `settings`.
void assign(Settings& settings, const Targets& known, std::string_view key, std::string_view value) {
    // Tested before the table, which holds no function names: whatever follows the prefix is
    // accepted as a key, so a misspelt one raises no error. `FunctionName.share` is stored under
    // `share`.
    if (key.starts_with(functionNamePrefix)) {
        Assignment(key, value).requireShortText();
        settings.functionNames[std::string(key.substr(functionNamePrefix.size()))] = value;
        return;
    }
    const auto target = known.find(key);
    if (target == known.end()) {
        // A key that is not declared is an error, not ignored, so a spelling mistake in a file
        // shows at once. `dump` quotes and escapes the key for the message.
        throw SettingsError(fmt::format("there is no setting {}", Json(key).dump()));
    }
    std::visit(Assignment(key, value), target->second);
}

// Goes down one level at most: only the bare keys `ClientConfig` and `FunctionName` open an
// object, and inside one the names already carry a prefix. `{"ClientConfig": {"ClientType": 8}}`
// gives the key `ClientConfig.ClientType`, and the same dotted key at the top level reaches the
// same member.
void setMembers(Settings& settings, const Targets& known, const Json& object, const std::string& prefix) {
    for (const auto& [name, value] : object.members()) {
        const auto key = prefix + name;
        if (key == "ClientConfig" || key == "FunctionName") {
            if (!value.isObject()) {
                throw SettingsError(fmt::format("setting \"{}\" must be an object", key));
            }
            setMembers(settings, known, value, key + ".");
        } else if (value.isNull() && prefix == functionNamePrefix) {
            // Null is accepted only inside the `FunctionName` object. It leaves an entry without a
            // value, which differs both from an empty text and from having no entry.
            settings.functionNames[name].reset();
        } else if (value.isBool() || value.text()) {
            // Values travel on as text, so a quoted number or a quoted "true" is taken like the
            // bare one. `dump` supplies the text of a value that has none of its own, such as a
            // bare true.
            assign(settings, known, key, value.text().value_or(value.dump()));
        } else {
            throw SettingsError(fmt::format("setting \"{}\" must be a text, a number, true or false", key));
        }
    }
}

/// What no installation can start without: the servers, and the socket cipher's key, which must be the servers' own.
void requireServersAndKeys(const Settings& settings) {
    // The flags are worked out here, from the settings as merged. A name in the list is the
    // wording that the error shows, with a hint of what to enter.
    const std::array<std::pair<std::string_view, bool>, 4> required{{
        {R"("URL_SERVER" (the login server's host))", settings.URL_SERVER.empty()},
        {R"("URL_REQUEST_PHP" (the web API's address))", settings.URL_REQUEST_PHP.empty()},
        {R"("channelKey" (a text of 16 bytes))", settings.channelKey.empty()},
        {R"("channelVector" (a text of 16 bytes))", settings.channelVector.empty()},
    }};
    // Collects all the gaps before throwing, so that one failed start names them all. With both
    // cipher texts absent the message begins "missing settings:" and lists the two, separated by a
    // comma.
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
    // The size is asked before reading, so that a huge file is not pulled into memory. The limit
    // is 256 << 10 = 262144 bytes, and a file of exactly that size still passes. If the size
    // cannot be had, the error is left to the read below, which reports it as unreadable.
    if (const auto size = std::filesystem::file_size(file, error); !error && size > largestFile) {
        throw SettingsError(
            fmt::format("{}: the settings file is larger than {} KiB", file.string(), largestFile >> 10));
    }
    const auto text = readFile(file);
    if (!text) {
        throw SettingsError(fmt::format("{}: cannot read the settings file", file.string()));
    }
    // Messages thrown in here know the setting but not the file, so the handler puts the path in
    // front. The two errors above already carry it and stay outside.
    try {
        // Filled as a local and returned only when complete, so a caller never receives the
        // half-merged result of a file that fails midway.
        Settings loaded;
        loaded.merge(*text);
        requireServersAndKeys(loaded);
        return loaded;
    } catch (const SettingsError& error) {
        throw SettingsError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

// Lays the JSON over what is already set: members that it does not name keep their values, so a
// second merge can override the first.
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
    // An array or a bare value is valid JSON and gets past the parser, so the kind is checked
    // here.
    if (!object.isObject()) {
        throw SettingsError("the settings must be a JSON object");
    }
    // The table of targets is made once for all the members.
    setMembers(*this, targets(*this), object, "");
}

// Takes the same keys and makes the same checks as a file, with the value as text:
// `ClientConfig.ClientType` with "8" sets the number 8. The table of targets is built anew for
// each call, which suits a few single changes; for many, `mergeObject` builds it once.
void Settings::set(std::string_view key, std::string_view value) {
    assign(*this, targets(*this), key, value);
}

std::string Settings::describe() {
    // A fresh object, so the page shows the built-in defaults and not the values in force. It has
    // to live as long as `all`, whose targets point into it.
    Settings defaults;
    const auto all = declarations(defaults);
    std::string page;
    for (const auto& [section, title, introduction] : sections) {
        page += fmt::format("\n## {}\n\n", title);
        if (!introduction.empty()) {
            page += fmt::format("{}\n\n", introduction);
        }
        page += "| Key | Default | Takes | |\n|---|---|---|---|\n";
        for (const Declaration& setting : all) {
            if (setting.section != section) {
                continue;
            }
            // Drops the `ClientConfig.` that the section's title already gives. For a key without
            // a dot, `find` returns `npos`, and `npos` + 1 is 0, which would keep the key whole.
            const auto key = setting.key.substr(section == Section::ClientConfig ? setting.key.find('.') + 1 : 0);
            const auto shown = std::visit(Shown{}, setting.target);
            // The section says what a web address begins with, and the top of the page how long a text may be.
            std::string takes = std::visit(Accepted{}, setting.target);
            if (std::holds_alternative<std::string*>(setting.target)) {
                takes = "a text";
            } else if (std::holds_alternative<WebAddress>(setting.target)) {
                takes = "a web address";
            }
            // The star marks what the server configuration overwrites; the introduction of the
            // `ClientConfig` section explains it, so a setting marked in another section would
            // need the same explanation there.
            page += fmt::format("| `{}`{} | {} | {} | {} |\n", key, setting.fromServer ? "*" : "",
                                shown.empty() ? setting.whenEmpty : shown, takes, setting.help);
        }
    }
    return page;
}

Settings& settings() {
    return runtime().obtain<Settings>();
}

// A part of the same object, not a copy: a change made through it shows in `settings()` too.
ClientConfig& clientConfig() {
    return settings().clientConfig;
}

} // namespace zandrel
