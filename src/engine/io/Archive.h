#pragma once

#include "engine/io/Disk.h"

#include <functional>
#include <string>
#include <vector>

namespace zandrel {

struct ArchiveResult {
    /// Empty on success.
    std::string error;

    bool ok() const { return error.empty(); }
};

struct ArchiveEntry {
    std::string name;
    std::string data;
};

/// Writes a zip archive. The same entries give the same bytes. Names are taken as they are.
ArchiveResult writeZip(const Path& archive, const std::vector<ArchiveEntry>& entries);

/// Unpacks into `folder`, replacing files of the same names. Nothing is replaced unless every entry unpacks and none
/// would leave the folder.
ArchiveResult unzip(const Path& archive, const Path& folder);

/// As `unzip`, spread over the next frames. `onDone` runs once, on a later frame, unless the application ends first;
/// `onProgress` gets the share done, from 0 to 1.
void unzipAsync(Path archive, Path folder, std::function<void(const ArchiveResult&)> onDone,
                std::function<void(double)> onProgress = {});

} // namespace zandrel
