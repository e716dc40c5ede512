#pragma once

#include "engine/io/Json.h"
#include "update/UpdateItem.h"
#include "update/Version.h"

namespace zandrel {

/// What the server configuration offers.
struct OfferedVersions {
    std::optional<Version::Number> app; ///< The app package in the store.
    std::optional<Version::Number> base;
    std::optional<Version::Number> client;
    std::optional<Version::Number> command;
    Version::Number archive = 0;
};

/// Takes the `data` of a "getgamelist" reply into the application object and the build's switches.
OfferedVersions applyServerConfig(const Json& data);

/// Stands in for the server's configuration while developing without one.
OfferedVersions applyLocalConfig();

/// In order: the base folder, the client as an archive or file by file, and the game when only one is listed.
std::vector<UpdateItem> planUpdates(const OfferedVersions& offered);

} // namespace zandrel
