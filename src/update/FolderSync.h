#pragma once

#include "update/DownLoadTask.h"
#include "update/FileList.h"
#include "update/UpdateItem.h"

namespace zandrel {

/// The steps that bring a folder to the state of the server's file list, for ClientUpdate and MultiUpdater.
class FolderSync {
public:
    /// The key of the player's words for an update that names a file outside its folder.
    static constexpr const char* unsafePathKey = "update_unsafe_path";

    /// Gets no error on success.
    using Done = std::function<void(const std::optional<std::string>& error)>;

    explicit FolderSync(UpdateItem item) : item_(std::move(item)) {}

    [[nodiscard]] const UpdateItem& item() const { return item_; }

    /// Compares the server's list with the installed one, or with the list text `standIn` when none is installed. When
    /// it gives a message for the player, nothing has been touched.
    std::optional<std::string> adopt(const Json& serverList, std::string serverText, std::string_view standIn = {});
    /// What has to be fetched; nothing until a list has been adopted.
    [[nodiscard]] const std::optional<FileList>& downloads() const { return downloads_; }

    /// Fetches all of downloads() aside, checking each digest. Once all have come, they replace the installed files,
    /// what the server has dropped is deleted and the server's list becomes the installed one, as one change that a
    /// kill leaves for the next start to take back (MoveRecord). A run that fails leaves the folder as it was. With
    /// nothing to fetch, `onDone` runs at once.
    void download(int retries, DownLoadTask::NotifyListener onProgress, Done onDone);
    /// Where the files are fetched and the change is recorded.
    [[nodiscard]] Path asideFolder() const;

    /// For the player when the server's list did not come.
    [[nodiscard]] std::string noReplyMessage() const;
    /// For the player, in the player's language, when a file did not come: why, in words the player can act on.
    [[nodiscard]] static std::string failureMessage(const DownloadError& error);

    static constexpr const char* noListMessage = "failed to get server list!";
    static constexpr const char* debugNoReplyMessage = "update list is empty!";

private:
    [[nodiscard]] std::optional<std::string> commit() const;

    UpdateItem item_;
    std::string serverText_;
    std::optional<FileList> downloads_;
    FileList dropped_;
    std::optional<DownLoadTask> queue_;
};

} // namespace zandrel
