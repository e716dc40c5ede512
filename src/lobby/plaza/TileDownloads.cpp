/*
 * Connects running package downloads to the game list's tiles. Each download in `tabUpdater()`
 * reports to one listener, built by `listener()`, whose callbacks update the tile's badge, the
 * teen-patti wait dialog and an open room list. `adopt` and `letGo` attach and detach that
 * listener without stopping the download. `updateResult` ends a download: it clears the badge and
 * the entry, then records the success or offers a retry.
 */
#include "lobby/plaza/TileDownloads.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/AppContext.h"
#include "foundation/LobbyValues.h"
#include "foundation/Notify.h"
#include "lobby/plaza/GameListLayer.h"
#include "lobby/plaza/GameTiles.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/rooms/DownloadBadge.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/GamePackages.h"
#include "lobby/rooms/RoomDownloads.h"
#include "lobby/rooms/RoomLayer.h"
#include "lobby/rooms/TpUpdateLayer.h"
#include "platform/EventClientTrack.h"

namespace zandrel {

void TileDownloads::adopt(int kindId) {
    if (const auto running = tabUpdater().find(kindId); running != tabUpdater().end()) {
        addDownloadInfo(kindId);
        running->second->_listener = listener();
    }
}

void TileDownloads::adoptAll() {
    // `adopt` changes only the entries' listeners and adds or removes no entry, so the loop stays
    // valid.
    for (const auto& running : tabUpdater()) {
        adopt(running.first);
    }
}

void TileDownloads::letGo() {
    for (const auto& running : tabUpdater()) {
        running.second->_listener = {};
    }
}

void TileDownloads::onAutoDownloadTP() {
    const GameEntry* game = app().findGame(kinds::teenPatti);
    if (!game || packageState(*game) == PackageState::Current) {
        return;
    }
    // Set before the checks below, so it stands even when this call starts nothing.
    // `recordSuccess` clears it.
    loginState().bGameUpdate = true;
    if (isTeenPattiComing() || !checkNoDownloadRuns()) {
        return;
    }
    addDownloadInfo(kinds::teenPatti);
    // A missing package is fetched as a whole archive, an outdated one by its file list.
    // `recordSuccess` reads the flag later to choose the event to record.
    wholeArchive_ = packageState(*game) == PackageState::Missing;
    if (wholeArchive_) {
        onGameDownload(*game);
    } else if (!updateByFileList(*game, listener())) {
        // The update was not taken up, so the badge added above comes off again and the game is
        // entered at once.
        DownloadBadge::removeFrom(list_, kinds::teenPatti);
        list_.onEnterGame(*game);
    }
}

bool TileDownloads::waitForTeenPatti() {
    if (isTeenPattiComing()) {
        waitDialog_ = TpUpdateLayer::open(host_, DownloadBadge::findIn(list_, kinds::teenPatti));
    }
    return isTeenPattiComing();
}

bool TileDownloads::isTeenPattiComing() const {
    // A badge counts as well, because `addDownloadInfo` puts it up before the download is started.
    return tabUpdater().contains(kinds::teenPatti) || DownloadBadge::findIn(list_, kinds::teenPatti);
}

// A download can outlast the list, so each callback is bound to the list's lifetime. They also
// hold a plain `this`, so this object has to live as long as the list does.
MultiUpdater::Listener TileDownloads::listener() {
    const auto onFirst = [this](const GameEntry& game, std::int64_t) {
        EventClientTrack::record(ClientPoint::GAME_LIST_GAME_DOWN);
        DownloadBadge::showIn(list_, game._KindID, 0);
    };
    const auto onFile = [this](const GameEntry& game, int index, int count) {
        DownloadBadge::showIn(list_, game._KindID, listPercent(index, count));
    };
    return {
        .updateBarFirst = whileAlive(list_, onFirst),
        .updateProgress = whileAlive(list_, onFile),
        .updateProgress_down = whileAlive(list_, std::bind_front(&TileDownloads::updateProgress_down, this)),
        .updateResult = whileAlive(list_, std::bind_front(&TileDownloads::updateResult, this)),
    };
}

void TileDownloads::addDownloadInfo(int kindId) {
    if (Node* tile = list_.find(tileName(kindId))) {
        DownloadBadge::addTo(*tile, kindId);
    }
}

void TileDownloads::onGameDownload(const GameEntry& game) {
    downloadArchive(game, packageKind(game._KindID), listener());
}

RoomDownloads* TileDownloads::openRoomList() const {
    // A missing pop-up and one of another type both end as null, which callers take as no open
    // room list.
    const auto* rooms = dynamic_cast<RoomLayer*>(host_.findPopup(yl::PLAZA_ROOMLIST_LAYER));
    return rooms ? &rooms->downloads() : nullptr;
}

void TileDownloads::updateProgress_down(const GameEntry& game, int percent) {
    if (waitDialog_ && game._KindID == kinds::teenPatti) {
        waitDialog_->setLoadingBar(percent);
    }
    if (auto* rooms = openRoomList()) {
        rooms->updateProgress_down(game, percent);
    }
    DownloadBadge::showIn(list_, game._KindID, percent);
}

void TileDownloads::updateResult(const GameEntry& game, bool ok, const std::string& message) {
    const int kind = game._KindID;
    DownloadBadge::removeFrom(list_, kind);
    // The entry may stand under the game's own kind or under the kind of its package; its own is
    // tried first. It is erased before a retry can be offered, so that a new download does not
    // meet the old entry.
    tabUpdater().erase(tabUpdater().contains(kind) ? kind : packageKind(kind));
    auto* rooms = openRoomList();
    if (rooms) {
        rooms->updateResult(game, ok, message);
    }

    if (ok) {
        recordSuccess(kind);
    } else {
        EventClientTrack::record(ClientPoint::GAME_LIST_GAME_DOWN_FAILD);
        // An open room list has asked the same question already.
        if (!rooms) {
            // The game is captured by copy, because the retry runs after this call has returned.
            // It puts the badge back before it starts the archive again.
            offerRetry(message, whileAlive(list_, [this, game] {
                           addDownloadInfo(game._KindID);
                           onGameDownload(game);
                       }));
        }
    }

    // With the wait dialog open, a finished teen-patti download leads straight into the game
    // through a notification. A failed one closes the dialog.
    if (waitDialog_ && ok && kind == kinds::teenPatti) {
        sendClientNotify(notice::EnterGame{.nKindID = kind, .teenpattiMode = 2});
    } else if (waitDialog_) {
        waitDialog_->removeFromParent();
    }
}

void TileDownloads::recordSuccess(int kindId) const {
    using enum ClientPoint;
    EventClientTrack::record(GAME_LIST_GAME_DOWN_SUCCESS);
    EventClientTrack::record(wholeArchive_ ? GAME_LIST_GAME_DOWN_TIME_ZIP : GAME_LIST_GAME_DOWN_TIME_UPDATE, kindId);
    loginState().bGameUpdate = false;
    recordInstalledGame(kindId);
}

} // namespace zandrel
