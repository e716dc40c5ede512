#pragma once

#include "engine/core/Lifetime.h"
#include "update/MultiUpdater.h"

namespace zandrel {

class GameListLayer;
class PlazaHost;
class RoomDownloads;
class TpUpdateLayer;

/// Shows package downloads on the game list's tiles, and passes them on to an open room list.
class TileDownloads {
public:
    TileDownloads(PlazaHost& host, GameListLayer& list) : host_(host), list_(list) {}

    /// Becomes the listener of that game's running download, if there is one.
    void adopt(int kindId);
    void adoptAll();
    /// Leaves every running download to finish unheard.
    void letGo();

    /// Fetches the teen-patti package unasked when it is missing or outdated.
    void onAutoDownloadTP();
    /// Opens the wait dialog if that package is on its way. False when it is not.
    bool waitForTeenPatti();

private:
    MultiUpdater::Listener listener();
    void addDownloadInfo(int kindId);
    void onGameDownload(const GameEntry& game);
    void updateProgress_down(const GameEntry& game, int percent);
    void updateResult(const GameEntry& game, bool ok, const std::string& message);
    void recordSuccess(int kindId) const;
    [[nodiscard]] bool isTeenPattiComing() const;
    [[nodiscard]] RoomDownloads* openRoomList() const;

    PlazaHost& host_;
    GameListLayer& list_;
    Weak<TpUpdateLayer> waitDialog_;
    bool wholeArchive_ = false;
};

} // namespace zandrel
