#include "update/Archives.h"

#include "engine/io/Files.h"
#include "platform/NativeFunctions.h"
#include "update/Listeners.h"

namespace zandrel {

void unpackDownload(const Path& archive, std::function<void(bool unpacked)> onDone, const Path& into) {
    native::unZipAsync(archive, into.empty() ? archive.parent_path() : into,
                       [archive, onDone = std::move(onDone)](bool unpacked) {
                           removeFile(archive);
                           files().purgeCache();
                           onDone(unpacked);
                       });
}

void installArchive(const ArchiveInstall& install) {
    const auto url = install.baseUrl + install.name;
    native::getDownLoadFileSize(url, [install](std::int64_t bytes) { tellListener(install.onSize, bytes); });
    native::downFileAsync(url, install.name, install.folder, [install](appdf::DownloadCode code, int detail) {
        if (code == appdf::DOWN_PRO_INFO) {
            tellListener(install.onProgress, detail);
        } else if (code == appdf::DOWN_COMPELETED) {
            tellListener(install.onDownloaded);
            unpackDownload(install.folder / install.name, install.onDone, install.unpackFolder);
        } else {
            install.onDone(false);
        }
    });
}

} // namespace zandrel
