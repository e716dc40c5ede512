// The lists of the grouped update: the list stored from the last update and the one the update server gives now,
// planned into downloads and removals that must all stay inside the group's folder.
#include "engine/io/Disk.h"
#include "lobby/ResUpdateScene.h"

#include <stdexcept>

namespace {

/// Whether `path` is `folder` followed by a relative path that climbs nowhere.
bool staysIn(const std::string& path, const std::string& folder) {
    return path.starts_with(folder) && zandrel::isSafeRelativePath(path.substr(folder.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static const std::string folder = "/data/writable/download/game/";
    static const std::string address = "http://update.example/game/";
    // The stored list, a zero byte, then the new one; with no zero byte, nothing was stored.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const auto stored =
        split == std::string_view::npos ? std::optional<Json>(Json::object()) : Json::parse(input.substr(0, split));
    const auto given = Json::parse(split == std::string_view::npos ? input : input.substr(split + 1));
    if (!stored || !given) {
        return 0;
    }
    const Json& oldList = (*stored)["listdata"];
    const Json& newList = (*given)["listdata"];
    const auto plan = planListedGroup(oldList, newList, folder, address);
    if (!plan) {
        return 0;
    }
    for (const auto& download : plan->downloads) {
        if (!staysIn(download.folder + download.name, folder) || !download.url.starts_with(address)) {
            throw std::logic_error("a planned download leaves the group's folder: " + download.folder + download.name);
        }
    }
    for (const auto& removal : plan->removals) {
        if (!staysIn(removal, folder)) {
            throw std::logic_error("a planned removal leaves the group's folder: " + removal);
        }
    }
    if (const auto same = planListedGroup(newList, newList, folder, address); !same || !same->removals.empty()) {
        throw std::logic_error("a list compared with itself removes files");
    }
    return 0;
}
