#pragma once

#include "engine/core/Subscription.h"
#include "engine/io/Json.h"

#include <map>
#include <optional>
#include <string>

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
    void write(const std::string& path, Json::Array list);
    /// Writes every held list now.
    void flush();
    [[nodiscard]] bool hasHeld() const { return !held_.empty(); }

private:
    std::map<std::string, Json::Array> held_;
    Subscription timer_;
    Subscription background_;
    Subscription shutdown_;
};

} // namespace zandrel
