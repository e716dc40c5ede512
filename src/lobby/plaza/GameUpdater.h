#pragma once

#include "ui/TransitionLayer.h"
#include "ui/popups/GameUpdater.h"

namespace zandrel {

class Label;
class MultiUpdater;
class Progress;
class QueryDialog;
class Sprite;

/// Downloads one game's package as an archive, over the whole screen, then hands back to whoever asked: the whole game
/// when the stored copy is missing or ten versions behind, otherwise a patch from the stored version.
class GameUpdater final : public TransitionLayer {
public:
    GameUpdater(Node* scene, GameUpdaterParam param, int level);

    /// Works out the archive and starts it; again after a confirmed retry.
    void startGameDownload();
    /// The back key does nothing while it is shown.
    bool onKeyBack() override { return true; }

    struct Versions {
        std::int64_t old = 0; ///< 0 fetches the whole game.
        std::int64_t latest = 0;
    };
    /// From the stored version of the kind and the server's.
    static Versions archiveVersions(std::optional<std::int64_t> stored, std::optional<std::int64_t> server);
    /// "NAME_OLD_NEW.zip". NAME is the part of the module after its first "/", or the module's folder when it has
    /// only one part.
    static std::string archiveName(const GameEntry& game, Versions versions);
    /// A tenth of the reported bytes, in MB, KB or B.
    static std::string sizeText(std::int64_t reportedBytes);

private:
    void ctor() override;
    void onEnterTransitionFinish() override;
    void showProgress();
    void onResult(const GameEntry& entry, bool ok, const std::string& message);
    void askRetry(const std::string& message);
    void close();

    int kindId_;
    GameEntry game_;
    std::function<void()> callback_;
    Node* icon_ = nullptr;
    Sprite* track_ = nullptr;
    Progress* bar_ = nullptr;
    Label* sizeLabel_ = nullptr;
    std::optional<std::int64_t> packageBytes_;
    std::shared_ptr<MultiUpdater> updater_;
    Weak<QueryDialog> retryDialog_;
    bool started_ = false;
};

} // namespace zandrel
