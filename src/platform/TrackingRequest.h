#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

/// One event as both trackers send it.
struct TrackingRequest {
    int id = 0;
    /// Unescaped.
    std::string info;
    /// Seconds since the event that this one is timed from.
    std::int64_t consumeTime = 0;
    std::string machine;
    std::string_view gameIdKey = "game_id";
    std::string_view machineKey = "machine";

    void send() const;
};

/// The user record's machine code when it has one, else the device's machine id.
std::string trackedMachine();

} // namespace zandrel
