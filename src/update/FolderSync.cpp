#include "update/FolderSync.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "foundation/Language.h"
#include "platform/NativeFunctions.h"
#include "update/MoveRecord.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr const char* fetchedName = "fetched";
/// The server's list, which is put in place with the files.
constexpr const char* listName = "list.json";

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
    // A change of this folder that a failure could not take back comes first.
    settleMoves(asideFolder(), files().writablePath());
    const auto installedText = isFile(item_.src) ? readFile(item_.src).value_or("") : "";
    const auto installed = readList(installedText);
    // A stand-in may be another folder's list, so it never causes a deletion.
    dropped_ = droppedFiles(installed, *wanted);
    std::erase_if(dropped_, [](const ListedFile& file) { return !isSafeRelativePath(file.path); });
    downloads_ = changedFiles(installedText.empty() ? readList(standIn) : installed, *wanted);
    serverText_ = std::move(serverText);
    return std::nullopt;
}

Path FolderSync::asideFolder() const {
    auto name = (item_.kind == UpdateItem::Kind::Game ? "game/" : "") + item_.folder;
    std::ranges::replace(name, '/', '_');
    return Path(files().writablePath()) / folderSyncAside / name;
}

void FolderSync::download(int retries, DownLoadTask::NotifyListener onProgress, Done onDone) {
    // What an earlier run fetched is fetched again: it may be of another list.
    removeDirectory(asideFolder() / fetchedName);
    auto& queue = queue_.emplace(asideFolder() / fetchedName);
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
    const Path aside = asideFolder();
    const Path fetched = aside / fetchedName;
    const Path list = aside / listName;
    const Path folder = item_.dst;
    if (!writeFile(list, serverText_)) {
        return tr("update_cannot_save");
    }
    MoveRecord change(aside, files().writablePath());
    const bool placed = [&] {
        for (const auto& file : dropped_) {
            if (!change.setAside(folder / file.path)) {
                return false;
            }
        }
        for (const auto& file : downloads_.value()) {
            if (!change.setAside(folder / file.path) || !change.place(fetched / file.path, folder / file.path)) {
                return false;
            }
        }
        return change.setAside(item_.src) && change.place(list, item_.src) && change.finish();
    }();
    files().purgeCache();
    if (!placed) {
        change.undo();
        return tr("update_cannot_save");
    }
    removeDirectory(aside);
    std::error_code unlessEmpty;
    std::filesystem::remove(aside.parent_path(), unlessEmpty);
    return std::nullopt;
}

} // namespace zandrel
