#pragma once

#include "engine/core/Subscription.h"
#include "update/FolderSync.h"

namespace zandrel {

/// One attempt at one item of the start-up's update queue. It stores no version. Destroying it ends the attempt
/// without a notice, and the listener may do so.
class ClientUpdate {
public:
    struct Listener {
        /// Before the first of that many files.
        std::function<void(int count)> updateBarFirst{};
        /// The file being fetched among all; for the archive, its bytes.
        std::function<void(std::int64_t index, std::int64_t total)> updateProgress{};
        /// Once, at the end.
        std::function<void(bool ok, const std::string& message)> updateResult{};
    };

    ClientUpdate(UpdateItem item, Listener listener) : sync_(std::move(item)), listener_(std::move(listener)) {}

    /// Fetches what differs from the server's file list.
    void upDateClient();
    /// Fetches "client.zip" and unpacks it over the save folder.
    void downloadClientZip();

private:
    void requestList();
    void retryList(bool timedOut);
    void applyList(const Json& list, const std::string& text);
    void UpdateFile();
    void simulateProgress();
    void unpackArchive();
    void finish(const std::optional<std::string>& error);

    FolderSync sync_;
    Listener listener_;
    int listFailures_ = 0;
    std::optional<DownLoadTask> archive_;
    int simulatedPercent_ = 1;
    Subscription timer_;
    Lifetime lifetime_;
};

} // namespace zandrel
