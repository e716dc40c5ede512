#include "login/LoginDataRoutines.h"

#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "foundation/Text.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr const char* carouselFolder = "client/res/ads/";
constexpr const char* popupFolder = "client/res/ads/alert/";
constexpr const char* configFile = "ads/ad_config.json";
constexpr const char* configPath = "client/res/ads/ad_config.json";

/// The file name that an address ends in; none for one that would name anything outside the folder.
std::optional<std::string> fileNameOf(const Json& entry) {
    auto name = ExternalFun::getFileName(entry["ResourceURL"].text().value_or(""));
    return name && isSafeRelativePath(*name) ? name : std::nullopt;
}

bool newListNames(const Json& list, const std::string& name) {
    return std::ranges::any_of(list.items(), [&](const Json& entry) { return fileNameOf(entry) == name; });
}

bool oldListNames(const Json& list, const std::string& name) {
    return std::ranges::any_of(list.items(), [&](const Json& entry) { return entry["res"].text() == name; });
}

void deleteIfThere(const std::string& file) {
    if (isFile(file)) {
        removeFile(file);
    }
}

/// One of the two lists: type 0 the carousel, type 1 the pop-ups.
void getUpdateList(const Json& oldList, const Json& newList, int nType, Json& config, AdUpdateList& update) {
    const std::string folder = files().writablePath() + (nType == 0 ? carouselFolder : popupFolder);
    for (const Json& old : oldList.items()) {
        const auto name = old["res"].text();
        if (name && isSafeRelativePath(*name) && !newListNames(newList, *name)) {
            deleteIfThere(folder + *name);
        }
    }
    auto items = Json::array();
    for (const Json& entry : newList.items()) {
        const auto name = fileNameOf(entry);
        if (!name) {
            continue;
        }
        if (!oldListNames(oldList, *name)) {
            deleteIfThere(folder + *name);
            update.list.push_back({folder, *name, entry["ResourceURL"].text().value_or("")});
        }
        items.push(Json::object({{"SortID", entry["SortID"]}, {"res", *name}, {"link", entry["LinkURL"]}}));
    }
    const auto count = static_cast<std::int64_t>(items.size());
    config.set(nType == 0 ? "adsList" : "adsAlertList", Json::object({{"count", count}, {"list", items}}));
}

} // namespace

AdUpdateList readAdConfig(const Json& data, Json& newConfig) {
    const auto text = files().read(configFile);
    const Json old = (text ? Json::parse(*text) : std::nullopt).value_or(Json());
    AdUpdateList update{.configpath = files().writablePath() + configPath};
    newConfig = Json::object();
    getUpdateList(old["adsList"]["list"], data["adsList"], 0, newConfig, update);
    getUpdateList(old["adsAlertList"]["list"], data["adsAlertList"], 1, newConfig, update);
    update.config = newConfig.dump();
    return update;
}

std::vector<GameEntry> arrangeGames(const std::vector<GameEntry>& games, const std::map<int, int>& sortIds) {
    std::vector<GameEntry> kept;
    for (GameEntry game : games) {
        if (const auto found = sortIds.find(game._KindID); found != sortIds.end()) {
            game._SortId = found->second;
            kept.push_back(std::move(game));
        }
    }
    std::ranges::stable_sort(kept, {}, &GameEntry::_SortId);
    return kept;
}

} // namespace zandrel
