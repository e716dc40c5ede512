#pragma once

#include "engine/core/Lifetime.h"
#include "engine/io/Downloader.h"

#include <deque>
#include <optional>

namespace zandrel {

/// Downloads files into one folder, one at a time and in order. It stops at a file whose retries are spent, and takes
/// that file first at the next start(). Any listener may destroy the queue, which ends its download without a notice.
class DownLoadTask {
public:
    enum class Outcome { Finished = 2, Failed = 3 };

    struct Task {
        std::string url;
        /// Relative to the save folder. One that would leave it fails.
        std::string saveName;
        /// Comes back in the notices.
        std::string key{};
        std::function<void(Outcome)> callback{};
        /// When given, a file with another digest fails and the old one stays.
        std::string md5{};
        /// When given, a file that grows past it fails as too large, and no byte past it is written.
        std::optional<std::int64_t> maxBytes{};
    };

    struct Progress {
        int index = 0; ///< Counts the downloads started, retries included, from 1.
        int count = 0; ///< The queue's length at its first start.
        std::int64_t received = 0;
        std::int64_t expected = 0;

        /// "progress:[3/5]"
        [[nodiscard]] std::string text() const;
    };

    using SuccessListener = std::function<void(const std::string& key)>;
    using NotifyListener = std::function<void(const Progress&)>;
    using ErrorListener = std::function<void(const std::string& key, const DownloadError&)>;

    explicit DownLoadTask(Path saveFolder) : saveFolder_(std::move(saveFolder)) {}

    /// How often each file is tried again, at once, before its failure is reported.
    void setRetryCount(int count) { retryCount_ = count; }
    [[nodiscard]] bool isWorking() const { return running_.has_value(); }
    void pushTask(Task task) { pending_.push_back(std::move(task)); }
    /// Does nothing while a download runs.
    void start();

    void setOnDownloadSuccessFuc(SuccessListener listener) { onSuccess_ = std::move(listener); }
    /// Runs whenever start() finds the queue empty.
    void setOnCompleteFuc(std::function<void()> listener) { onComplete_ = std::move(listener); }
    void setOnNotifyFuc(NotifyListener listener) { onNotify_ = std::move(listener); }
    void setOnErrorFuc(ErrorListener listener) { onError_ = std::move(listener); }

private:
    void download(const Task& task);
    void succeed();
    void fail(const DownloadError& error);

    Path saveFolder_;
    std::deque<Task> pending_;
    std::optional<Task> running_;
    std::optional<std::string> lastUrl_;
    std::optional<int> count_;
    int started_ = 0;
    int retryCount_ = 0;
    int retriesLeft_ = 0;

    SuccessListener onSuccess_;
    std::function<void()> onComplete_;
    NotifyListener onNotify_;
    ErrorListener onError_;

    Downloader downloader_;
    Lifetime lifetime_;
};

} // namespace zandrel
