#include "update/FolderSync.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "foundation/Language.h"
#include "platform/NativeFunctions.h"

namespace zandrel {
namespace {

FileList readList(std::string_view text) {
    return parseFileList(Json::parse(text).value_or(Json())).value_or(FileList());
}

} // namespace

std::optional<std::string> FolderSync::adopt(const Json& serverList, std::string serverText, std::string_view standIn) {
    const auto wanted = parseFileList(serverList);
    if (!wanted) {
        return native::isDebug() ? item_.newfileurl + " " + noListMessage : noListMessage;
    }
    if (!isSafeRelativePath(item_.folder) || !staysInside(*wanted)) {
        return tr(unsafePathKey);
    }
    const auto installedText = isFile(item_.src) ? readFile(item_.src).value_or("") : "";
    const auto installed = readList(installedText);
    // A stand-in may be another folder's list, so it never causes a deletion.
    for (const auto& file : droppedFiles(installed, *wanted)) {
        if (isSafeRelativePath(file.path)) {
            removeFile(item_.dst + file.path);
        }
    }
    downloads_ = changedFiles(installedText.empty() ? readList(standIn) : installed, *wanted);
    serverText_ = std::move(serverText);
    return std::nullopt;
}

void FolderSync::download(int retries, DownLoadTask::NotifyListener onProgress, Done onDone) {
    auto& queue = queue_.emplace(item_.dst);
    queue.setRetryCount(retries);
    for (const auto& file : downloads_.value()) {
        queue.pushTask({.url = item_.downurl + file.path,
                        .saveName = file.path,
                        .key = file.path,
                        .md5 = file.md5,
                        .maxBytes = file.size});
    }
    queue.setOnNotifyFuc(std::move(onProgress));
    queue.setOnCompleteFuc([this, onDone] { onDone(commit()); });
    queue.setOnErrorFuc([onDone](const std::string& path, const DownloadError& error) {
        log::info("the update of {} failed: {}", path, error.text);
        onDone(failureMessage(error));
    });
    queue.start();
}

std::string FolderSync::noReplyMessage() const {
    return native::isDebug() ? item_.newfileurl + " " + debugNoReplyMessage : noListMessage;
}

std::string FolderSync::failureMessage(const DownloadError& error) {
    if (error.timedOut) {
        return tr("update_download_stalled");
    }
    switch (error.code) {
    case DownloadError::TooLarge: return tr("update_download_too_large");
    case DownloadError::WrongDigest: return tr("update_download_damaged");
    case DownloadError::BadAddress: return tr("update_bad_address");
    case DownloadError::CreateFolder:
    case DownloadError::WriteFile: return tr("update_cannot_save");
    default: return tr("download_tip4");
    }
}

std::optional<std::string> FolderSync::commit() const {
    files().purgeCache();
    if (!writeFile(item_.src, serverText_)) {
        return tr("update_cannot_save");
    }
    return std::nullopt;
}

} // namespace zandrel
