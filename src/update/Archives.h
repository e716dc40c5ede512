#pragma once

#include "engine/io/Disk.h"

#include <cstdint>
#include <functional>

namespace zandrel {

/// Unpacks a downloaded archive into its own folder, or into `into`, and deletes it, whatever the result. What it
/// brought is then found through the search paths. Guard the callback with whileAlive.
void unpackDownload(const Path& archive, std::function<void(bool unpacked)> onDone, const Path& into = {});

/// A whole archive to be fetched into `folder` and unpacked there. Guard the callbacks with whileAlive.
struct ArchiveInstall {
    std::string baseUrl;
    std::string name;
    Path folder;
    /// Where it is unpacked; the folder it is saved in when empty.
    Path unpackFolder{};

    /// May come at any time, also after the end.
    std::function<void(std::int64_t bytes)> onSize;
    std::function<void(int percent)> onProgress;
    std::function<void()> onDownloaded;
    std::function<void(bool installed)> onDone;
};

void installArchive(const ArchiveInstall& install);

} // namespace zandrel
