#pragma once

#include "boot/ServerConfig.h"
#include "update/ClientUpdate.h"

namespace zandrel {

/// Runs the start-up's updates in order, and stores the versions of those that ran.
class UpdateQueue {
public:
    struct Listener {
        std::function<void(int percent)> onProgress;
        /// goUpdate() then tries the same item again.
        std::function<void(const std::string& message)> onFailure;
        std::function<void()> onFinished;
    };

    /// There is at least one item.
    UpdateQueue(std::vector<UpdateItem> items, const OfferedVersions& offered, Listener listener)
        : items_(std::move(items)), offered_(offered), listener_(std::move(listener)) {}

    void goUpdate();

private:
    void updateProgress(std::int64_t index, std::int64_t total) const;
    void updateResult(bool ok, const std::string& message);
    void storeVersions() const;

    std::vector<UpdateItem> items_;
    OfferedVersions offered_;
    Listener listener_;
    std::size_t index_ = 0;
    std::shared_ptr<ClientUpdate> update_;
};

} // namespace zandrel
