#include "update/DownLoadTask.h"

#include "engine/core/Runtime.h"
#include "update/Listeners.h"

namespace zandrel {

std::string DownLoadTask::Progress::text() const {
    return fmt::format("progress:[{}/{}]", index, count);
}

void DownLoadTask::start() {
    if (isWorking()) {
        return;
    }
    count_ = count_.value_or(static_cast<int>(pending_.size()));
    if (pending_.empty()) {
        tellListener(onComplete_);
        return;
    }
    running_ = std::move(pending_.front());
    pending_.pop_front();
    if (std::exchange(lastUrl_, running_->url) != running_->url) {
        retriesLeft_ = retryCount_;
    }
    ++started_;
    download(*running_);
}

void DownLoadTask::download(const Task& task) {
    if (!isSafeRelativePath(task.saveName)) {
        scheduler().post(whileAlive(lifetime_, [this] {
            fail({.code = DownloadError::WriteFile, .text = "the file would leave its folder"});
        }));
        return;
    }
    downloader_.start({.url = task.url,
                       .file = saveFolder_ / task.saveName,
                       .md5 = task.md5,
                       .onSuccess = [this] { succeed(); },
                       .onError = [this](const DownloadError& error) { fail(error); },
                       .onProgress =
                           [this](std::int64_t received, std::int64_t expected) {
                               tellListener(onNotify_, Progress{started_, *count_, received, expected});
                           },
                       .maxBytes = task.maxBytes});
}

void DownLoadTask::succeed() {
    const auto task = *std::exchange(running_, std::nullopt);
    const auto alive = lifetime_.watch();
    tellListener(onSuccess_, task.key);
    tellListener(task.callback, Outcome::Finished);
    if (alive) {
        start();
    }
}

void DownLoadTask::fail(const DownloadError& error) {
    const auto task = *std::exchange(running_, std::nullopt);
    pending_.push_front(task);
    if (retriesLeft_ > 0) {
        --retriesLeft_;
        start();
        return;
    }
    const auto alive = lifetime_.watch();
    tellListener(task.callback, Outcome::Failed);
    if (alive) {
        tellListener(onError_, task.key, error);
    }
}

} // namespace zandrel
