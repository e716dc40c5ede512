#include "boot/ServerConfig.h"

#include "engine/io/KeyValueStore.h"
#include "foundation/AppContext.h"
#include "foundation/Definitions.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zandrel {
namespace {

GameEntry readGame(const Json& listed) {
    GameEntry game;
    game._KindID = listed["KindID"].smallInteger().value_or(0);
    game.setModuleName(listed["ModuleName"].text().value_or(""));
    game._KindVersion = listed["ClientVersion"].integer().value_or(0);
    game._ServerResVersion = listed["ResVersion"].integer();
    game._GameName = listed["KindName"].text().value_or("");
    game.teenpattiMode = listed["TeenPattiMode"].smallInteger();
    game.show_icon = listed["show_icon"].smallInteger();
    game._SortId = listed["SortID"].smallInteger().value_or(0);
    return game;
}

std::vector<GameEntry> readGames(const Json& list) {
    std::vector<GameEntry> games;
    std::ranges::transform(list.items(), std::back_inserter(games), readGame);
    std::ranges::stable_sort(games, {}, &GameEntry::_SortId);
    return games;
}

void applySwitches(const Json& data) {
    auto& config = clientConfig();
    // Only the number 0 opens the cash screens; the text "0" does not.
    const bool cashOpen = data["open_examine"] == Json(0) || settings().platform == Platform::Desktop ||
                          config.ClientType == ClientConfig::testChannel;
    config.isOpenAddCash = cashOpen ? 0 : 1;
    config.MODE_SHENHE = data["auditMode"].number() == 0;
    config.isWebFission = data["h5_client_sdk_config"]["status"].number() == 1;
    config.useDeeplink = data["deeplink"].smallInteger().value_or(config.useDeeplink);
    // The next start picks its background before the server has answered.
    store().setBool("CashMode", !config.MODE_SHENHE);
}

bool hasScheme(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

/// The update server as the web API names it, but over https when the web API itself speaks https: a plain http
/// address would let anyone on the way replace what the client installs, and the request that named it was secure.
std::string updateAddress(std::string address) {
    constexpr std::string_view plain = "http://";
    if (hasScheme(yl::webApiUrl(), "https://") && hasScheme(address, plain)) {
        address.replace(0, plain.size(), "https://");
    }
    return address;
}

bool isOutdated(const GameEntry& game) {
    const auto installed = app().getVersionMgr().getResVersion(game._KindID);
    return game._ServerResVersion && (!installed || isNewer(game._ServerResVersion, installed));
}

} // namespace

OfferedVersions applyServerConfig(const Json& data) {
    auto& application = app();
    application._serverConfig = data;
    application._updateUrl =
        updateAddress(data["downloadurl"].text().value_or("")) + (clientConfig().APPSTORE_VERSION ? "/appstore/" : "");
    application._showOPT = data["showOPT"].smallInteger();
    application._showFB = data["showFB"].smallInteger();
    application._showGuest = data["showGuest"].smallInteger();
    application._gameList = readGames(data["gamelist"]);
    applySwitches(data);
    return {.app = data["clientversion"].integer(),
            .base = data["baseversion"].integer(),
            .client = data["resversion"].integer(),
            .command = data["cmdversion"].integer(),
            .archive = data["clientZipVersion"].integer().value_or(0)};
}

OfferedVersions applyLocalConfig() {
    const auto version = appdf::VersionValue(6, 7, 0, 1);
    auto& application = app();
    application.getVersionMgr().setVersion(version);
    application.getVersionMgr().save();
    application._gameList.clear();
    application._updateUrl = settings().URL_REQUEST_PHP + "/";
    application._showOPT = 0;
    application._showFB = 1;
    application._showGuest = 1;
    return {.app = version};
}

std::vector<UpdateItem> planUpdates(const OfferedVersions& offered) {
    using Kind = UpdateItem::Kind;
    const auto& installed = app().getVersionMgr();
    std::vector<UpdateItem> queue;
    if (isNewer(offered.base, installed.getBaseResVersion())) {
        queue.push_back(folderUpdateItem(Kind::Base));
    }
    if (isNewer(offered.client, installed.getResVersion())) {
        if (offered.archive > installed.getUnZipVersion().value_or(clientConfig().CLIENTZIP_VERSION)) {
            queue.push_back(folderUpdateItem(Kind::ClientZip));
        } else if (clientConfig().isCashOpen()) {
            queue.push_back(folderUpdateItem(Kind::Client));
        }
    }
    if (const auto& games = app()._gameList; games.size() == 1 && isOutdated(games.front())) {
        queue.push_back(gameUpdateItem(games.front()));
    }
    return queue;
}

} // namespace zandrel
