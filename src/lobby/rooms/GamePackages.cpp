/*
 * Compares a game's stored package version with the server's and starts the fetch that is needed.
 * Running updates sit in the map from tabUpdater(), keyed by kind id or by the caller's key. An
 * entry counts as a running download until it is erased, so whoever handles the result must remove
 * it.
 */
#include "lobby/rooms/GamePackages.h"

#include "engine/scene/Stage.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/LobbyValues.h"
#include "foundation/Settings.h"
#include "presentation/Toast.h"
#include "ui/QueryDialog.h"
#include "update/Version.h"

namespace zandrel {
namespace {

MultiUpdater& registerUpdater(int key) {
    return *(tabUpdater()[key] = std::make_shared<MultiUpdater>());
}

} // namespace

PackageState packageState(const GameEntry& game) {
    const auto stored = app().getVersionMgr().getResVersion(packageKind(game._KindID));
    if (!stored) {
        return PackageState::Missing;
    }
    return isNewer(game._ServerResVersion, stored) ? PackageState::Outdated : PackageState::Current;
}

bool checkNoDownloadRuns() {
    if (!tabUpdater().empty()) {
        showToast(tr("download_busy"), 2);
    }
    return tabUpdater().empty();
}

bool downloadArchive(const GameEntry& game, int key, MultiUpdater::Listener listener) {
    if (tabUpdater().contains(key)) {
        showToast(tr("download_wait"), 2);
        return false;
    }
    registerUpdater(key).upDownClient(std::move(listener), game);
    return true;
}

bool updateByFileList(const GameEntry& game, MultiUpdater::Listener listener) {
    if (yl::DISABLE_WIN_UPDATE && settings().platform == Platform::Desktop) {
        recordInstalledGame(game._KindID);
        return false;
    }
    // A registered updater keeps its own listener and the one passed here is dropped, so progress
    // still goes to whoever started it.
    if (const auto running = tabUpdater().find(game._KindID); running != tabUpdater().end()) {
        running->second->UpdateFile();
    } else {
        registerUpdater(game._KindID).upDateClient(std::move(listener), game);
    }
    return true;
}

int listPercent(int index, int count) {
    constexpr int whole = 100;
    // The divisor is one more than the count, so the last file does not reach 100: file 3 of 3
    // gives 300 / 4 = 75. A retry that raises the index to 5 gives 125, which is clamped to 100.
    return std::clamp(index * whole / (count + 1), 0, whole);
}

void offerRetry(const std::string& message, std::function<void()> retry) {
    auto* scene = stage().runningScene();
    if (!scene) {
        return;
    }
    const std::string text = ExternalFun::getGameLanguage(message) + "\n" + tr("download_retry");
    auto* dialog = scene->add<QueryDialog>(text, [retry = std::move(retry)](bool confirmed) {
        if (confirmed) {
            retry();
        }
    });
    dialog->setName("DownloadRetry");
}

} // namespace zandrel
