/*
 * Starts a game's download, passes its progress to the badge on the list and finishes with entry
 * to a room or an offer to retry. The updater's listener holds a shared pointer to this object,
 * while the list, scene and wait dialog are weak and are checked before use. An instance must
 * therefore be owned by a shared_ptr before a download starts.
 */
#include "lobby/rooms/RoomDownloads.h"

#include "lobby/plaza/PlazaHost.h"
#include "lobby/rooms/DownloadBadge.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/GamePackages.h"
#include "lobby/rooms/RoomChoice.h"
#include "lobby/rooms/RoomLayer.h"
#include "lobby/rooms/TpUpdateLayer.h"
#include "platform/EventClientTrack.h"

namespace zandrel {

RoomDownloads::RoomDownloads(PlazaHost& host, RoomLayer& list) : host_(host), scene_(host.sceneNode()), list_(list) {}

void RoomDownloads::checkDownLoad(Node& tab, const GameEntry& game) {
    EventClientTrack::record(ClientPoint::ROOMLAYER_SELECT_GAME_UPDATE, game._KindID);
    const PackageState state = packageState(game);
    // The order decides what the player is told. A closed game gets its toast first, a current or
    // already running package returns silently, and the check for other downloads comes last
    // because it shows a toast too.
    if (!checkGameIsOpen(game) || state == PackageState::Current || tabUpdater().contains(game._KindID) ||
        !checkNoDownloadRuns()) {
        return;
    }
    DownloadBadge::addTo(tab, game._KindID);
    wholeArchive_ = state == PackageState::Missing;
    if (wholeArchive_) {
        onGameDownload(game);
    } else if (!updateByFileList(game, listener())) {
        // Nothing will be fetched in this case, so no result would arrive to take the badge away.
        DownloadBadge::removeFrom(tab, game._KindID);
    }
}

void RoomDownloads::waitForPackage(int kindId, int serverLevel) {
    soonServerLevel_ = serverLevel;
    // Without the list or a badge of that kind, the dialog is opened with a null badge.
    waitDialog_ = TpUpdateLayer::open(host_, list_ ? DownloadBadge::findIn(*list_, kindId) : nullptr);
}

MultiUpdater::Listener RoomDownloads::listener() {
    const auto self = shared_from_this();
    return {
        .updateBarFirst = [self](const GameEntry& game, std::int64_t) { self->showProgress(game._KindID, 0); },
        .updateProgress = [self](const GameEntry& game, int index,
                                 int count) { self->showProgress(game._KindID, listPercent(index, count)); },
        .updateProgress_down = std::bind_front(&RoomDownloads::updateProgress_down, self),
        .updateResult = std::bind_front(&RoomDownloads::updateResult, self),
    };
}

void RoomDownloads::onGameDownload(const GameEntry& game) {
    downloadArchive(game, game._KindID, listener());
}

void RoomDownloads::showProgress(int kindId, int percent) {
    if (list_) {
        DownloadBadge::showIn(*list_, kindId, percent);
    }
}

void RoomDownloads::updateProgress_down(const GameEntry& game, int percent) {
    constexpr int complete = 100;
    const int kind = game._KindID;
    // Without a badge the step is dropped whole, so neither the completion events nor the wait
    // dialog's bar are reached.
    if (!list_ || !DownloadBadge::findIn(*list_, kind)) {
        return;
    }
    showProgress(kind, percent);
    if (percent >= complete) {
        using enum ClientPoint;
        EventClientTrack::record(ROOMLAYER_SELECT_GAME_UPDATE_SUCCESS, kind);
        EventClientTrack::record(wholeArchive_ ? ROOMLAYER_SELECT_GAME_ZIP : ROOMLAYER_SELECT_GAME_UPDATE_TIME, kind);
    }
    if (waitDialog_ && kind == kinds::teenPatti) {
        waitDialog_->setLoadingBar(percent);
    }
}

void RoomDownloads::updateResult(const GameEntry& game, bool ok, const std::string& message) {
    if (list_) {
        DownloadBadge::removeFrom(*list_, game._KindID);
    }
    // Must come before fail(), since a retry registers under the same key and downloadArchive
    // refuses one that is taken.
    tabUpdater().erase(game._KindID);
    if (!ok) {
        fail(game, message);
        return;
    }
    recordInstalledGame(game._KindID);
    // The scene is checked because the host is good only as long as it is. Without a level from
    // waitForPackage, the package is just recorded as installed.
    if (game._KindID == kinds::teenPatti && soonServerLevel_ && scene_) {
        enterChosenRoom(host_, game._KindID, *soonServerLevel_);
    }
}

void RoomDownloads::fail(const GameEntry& game, const std::string& message) {
    if (waitDialog_) {
        waitDialog_->removeFromParent();
    }
    // Forgets the awaited room, so a later successful retry does not enter it unasked.
    soonServerLevel_.reset();
    offerRetry(message, [self = shared_from_this(), game] { self->onGameDownload(game); });
    if (list_) {
        list_->exit();
    }
}

} // namespace zandrel
