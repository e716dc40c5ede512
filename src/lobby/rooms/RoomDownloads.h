#pragma once

#include "engine/core/Lifetime.h"
#include "update/MultiUpdater.h"

namespace zandrel {

class Node;
class PlazaHost;
class RoomLayer;
class TpUpdateLayer;

/// The package downloads of one room list. It stays with a running download after that list has closed, to record
/// the result or offer a retry.
class RoomDownloads : public std::enable_shared_from_this<RoomDownloads> {
public:
    RoomDownloads(PlazaHost& host, RoomLayer& list);

    /// Starts what the game's package needs, if anything, and shows it on the game's tab.
    void checkDownLoad(Node& tab, const GameEntry& game);
    /// Opens the wait dialog. The room of that level is entered once the teen-patti package is ready.
    void waitForPackage(int kindId, int serverLevel);

    // The game list passes these on for the downloads that it listens to.
    void updateProgress_down(const GameEntry& game, int percent);
    void updateResult(const GameEntry& game, bool ok, const std::string& message);

private:
    MultiUpdater::Listener listener();
    void onGameDownload(const GameEntry& game);
    void showProgress(int kindId, int percent);
    void fail(const GameEntry& game, const std::string& message);

    PlazaHost& host_; ///< Good while `scene_` is.
    Weak<Node> scene_;
    Weak<RoomLayer> list_;
    Weak<TpUpdateLayer> waitDialog_;
    std::optional<int> soonServerLevel_;
    bool wholeArchive_ = false;
};

} // namespace zandrel
