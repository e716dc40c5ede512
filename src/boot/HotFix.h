#pragma once

#include "engine/io/Disk.h"

#include <cstdint>
#include <functional>
#include <optional>

/// The command package: an archive that replaces the resources of the start-up itself. Nothing in it is ever run. Its
/// entry file only selects the scenes registered under `viewsRoot`.
namespace zandrel::hotfix {

inline constexpr const char* viewsRoot = "baseupdate.base.src.app.views";

/// Ends in "/".
std::string folder();

/// When a package with an entry file is installed, puts its resources in front of all others and answers true.
bool activate();

/// Guard these with whileAlive.
struct Listener {
    std::function<void(int percent)> onProgress;
    /// On success the version is stored and the package active.
    std::function<void(bool installed)> onDone;
};

/// Starts to install the package of `newVersion`; false when that is no later than the installed one.
bool excute(std::optional<std::int64_t> newVersion, const Listener& listener);

} // namespace zandrel::hotfix
