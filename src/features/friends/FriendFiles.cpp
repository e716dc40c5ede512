#include "features/friends/FriendFiles.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Disk.h"

namespace zandrel {

FriendFiles::FriendFiles()
    : background_(runtime().onBackground.connect([this](bool entering) {
          if (entering) {
              flush();
          }
      })),
      shutdown_(runtime().onShutdown.connect([this] { flush(); })) {}

FriendFiles::~FriendFiles() {
    flush();
}

std::optional<Json::Array> FriendFiles::read(const std::string& path) const {
    if (const auto found = held_.find(path); found != held_.end()) {
        return found->second.list;
    }
    const auto text = readFile(Path(path));
    if (!text) {
        return std::nullopt;
    }
    const auto json = Json::parse(*text);
    if (!json || !json->isArray()) {
        return std::nullopt;
    }
    return json->items();
}

void FriendFiles::write(const std::string& path, Json::Array list, std::vector<std::string> released) {
    auto& held = held_[path];
    held.list = std::move(list);
    // What an earlier held list released still waits for a list on the disk that no longer names it.
    held.released.insert(held.released.end(), std::make_move_iterator(released.begin()),
                         std::make_move_iterator(released.end()));
    if (!timer_.isActive()) {
        timer_ = scheduler().after(holdSeconds, [this] { flush(); });
    }
}

void FriendFiles::flush() {
    timer_.cancel();
    // A list that the disk refuses stays held: a read would otherwise find the older file, and the next write would
    // drop the refused lines for good.
    std::erase_if(held_, [](const auto& entry) {
        const Path file(entry.first);
        createDirectories(file.parent_path());
        if (writeFile(file, Json::array(entry.second.list).dump())) {
            for (const auto& released : entry.second.released) {
                removeFile(Path(released));
            }
            return true;
        }
        log::warn("friend: {} could not be written; it is tried again at the next write", file.filename().string());
        return false;
    });
}

} // namespace zandrel
