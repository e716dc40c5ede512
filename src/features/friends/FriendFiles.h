#pragma once

#include "engine/core/Subscription.h"
#include "engine/io/Json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

/// The friend client's cache files, each a JSON array. A write is held in memory and reaches the disk with the others
/// a second after the first of them, or sooner: on `flush`, on going to the background, at shutdown and when this
/// ends. A burst of chat lines thus costs one write a file in place of one a line; a read sees what was written, held
/// or not.
class FriendFiles {
public:
    /// Seconds that a write may wait for the disk.
    static constexpr double holdSeconds = 1;

    FriendFiles();
    ~FriendFiles();
    FriendFiles(const FriendFiles&) = delete;
    FriendFiles& operator=(const FriendFiles&) = delete;

    /// The list of a file, none when it is missing or does not decode.
    [[nodiscard]] std::optional<Json::Array> read(const std::string& path) const;
    /// `released` are files that the list no longer names: they are deleted once the list is on the disk, so that
    /// the file there never names one that is gone.
    void write(const std::string& path, Json::Array list, std::vector<std::string> released = {});
    /// Writes every held list now. One that the disk refuses stays held, for the flush after the next write, the
    /// background, the shutdown or the end.
    void flush();
    [[nodiscard]] bool hasHeld() const { return !held_.empty(); }

private:
    struct Held {
        Json::Array list;
        std::vector<std::string> released;
    };
    std::map<std::string, Held> held_;
    Subscription timer_;
    Subscription background_;
    Subscription shutdown_;
};

} // namespace zandrel
