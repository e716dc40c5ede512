#pragma once

#include "engine/io/Disk.h"

#include <map>
#include <string>

// Turns assets/ into what ships. Every function throws std::runtime_error, naming the file at fault.
namespace zandrel::pack {

/// File contents by their names relative to the package's root.
using Contents = std::map<std::string, std::string>;

/// The folders base/, client/ and game/ of `assets` with the merged texts and the synthesised sounds, and in each
/// updatable folder its list of files. `cache` keeps the sounds from one run to the next.
Contents collect(const Path& assets, const Path& cache);

/// Writes the package that the client starts from: the contents, and the same again as "client.zip".
/// Whatever else is in `folder` is removed.
void stage(const Contents& contents, const Path& folder);

/// Writes what an update server publishes: as `stage`, with one archive for each game, and nothing is removed.
void publish(const Contents& contents, const Path& folder);

/// Changes whenever a file in or below `folder` whose name ends in `suffix` is added, removed or written to.
std::string fingerprint(const Path& folder, std::string_view suffix = {});

} // namespace zandrel::pack
