#include "boot/UpdateQueue.h"

#include "engine/core/Runtime.h"
#include "foundation/AppContext.h"
#include "platform/EventTrack.h"

#include <algorithm>

namespace zandrel {

using Kind = UpdateItem::Kind;

void UpdateQueue::goUpdate() {
    const auto& item = items_.at(index_);
    // This may be the last one's own call.
    runtime().releaseAtFrameEnd(update_);
    const auto update = update_ = std::make_shared<ClientUpdate>(
        item, ClientUpdate::Listener{.updateProgress = std::bind_front(&UpdateQueue::updateProgress, this),
                                     .updateResult = std::bind_front(&UpdateQueue::updateResult, this)});
    if (item.kind == Kind::ClientZip) {
        update->downloadClientZip();
    } else {
        update->upDateClient();
    }
}

void UpdateQueue::updateProgress(std::int64_t index, std::int64_t total) const {
    // Retries, and an archive of unknown size, carry the index past the total.
    const double percent = 100 * static_cast<double>(index) / (static_cast<double>(total) + 1);
    listener_.onProgress(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
}

void UpdateQueue::updateResult(bool ok, const std::string& message) {
    if (!ok) {
        listener_.onFailure(message);
        return;
    }
    if (items_[index_].kind == Kind::ClientZip) {
        app().getVersionMgr().setUnZipVersion(offered_.archive);
    }
    if (++index_ < items_.size()) {
        goUpdate();
        return;
    }
    storeVersions();
    EventTrack::recordExt(BasePoint::BASE_HOTUPDATE_100);
    listener_.onFinished();
}

/// A game's version is the lobby's to store, after its own check.
void UpdateQueue::storeVersions() const {
    for (const auto& item : items_) {
        if (item.kind == Kind::Base) {
            app().getVersionMgr().setBaseResVersion(offered_.base.value());
        } else if (item.kind != Kind::Game) {
            app().getVersionMgr().setResVersion(offered_.client.value());
        }
    }
}

} // namespace zandrel
