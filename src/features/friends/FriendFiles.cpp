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
        return found->second;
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

void FriendFiles::write(const std::string& path, Json::Array list) {
    held_[path] = std::move(list);
    if (!timer_.isActive()) {
        timer_ = scheduler().after(holdSeconds, [this] { flush(); });
    }
}

void FriendFiles::flush() {
    timer_.cancel();
    for (const auto& [path, list] : std::exchange(held_, {})) {
        const Path file(path);
        createDirectories(file.parent_path());
        if (!writeFile(file, Json::array(list).dump())) {
            log::warn("friend: {} could not be written", file.filename().string());
        }
    }
}

} // namespace zandrel
