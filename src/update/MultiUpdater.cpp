#include "update/MultiUpdater.h"

#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/WebRequest.h"
#include "platform/EventClientTrack.h"
#include "update/Archives.h"
#include "update/Listeners.h"
#include "update/Version.h"

namespace zandrel {
namespace {

constexpr int firstSharedKind = 62;
constexpr int lastSharedKind = 64;
constexpr int retriesPerFile = 5;
constexpr std::int64_t nominalFileSize = 10000;
constexpr const char* nothingToFetchKey = "download_tip3";
constexpr const char* downloadFailedKey = "download_tip4";

struct RunningDownloads {
    std::map<int, std::shared_ptr<MultiUpdater>> byKind;
};

} // namespace

void MultiUpdater::bind(Listener listener, const GameEntry& game) {
    run_.renew();
    running_ = true;
    _listener = std::move(listener);
    game_ = game;
    sync_.emplace(gameUpdateItem(game));
}

void MultiUpdater::upDateClient(Listener listener, const GameEntry& game) {
    bind(std::move(listener), game);
    if (!isSafeRelativePath(game_._Module)) {
        failSoon(tr(FolderSync::unsafePathKey));
        return;
    }
    if (!createDirectories(sync_->item().dst)) {
        failSoon("创建文件夹失败！");
        return;
    }
    appdf::onHttpJsionTable(
        sync_->item().newfileurl, "GET", "",
        whileAlive(run_, [this](const std::optional<Json>& list, const std::optional<std::string>& text) {
            if (list) {
                applyList(*list, *text);
            } else {
                finish(sync_->noReplyMessage());
            }
        }));
}

void MultiUpdater::applyList(const Json& list, const std::string& text) {
    if (const auto error = sync_->adopt(list, text)) {
        finish(error);
        return;
    }
    holdForFrame();
    if (const auto count = std::ssize(*sync_->downloads()); count > 0) {
        tellListener(_listener.updateBarFirst, game_, count * nominalFileSize);
    }
    downloadFiles();
}

void MultiUpdater::UpdateFile() {
    if (std::exchange(running_, true)) {
        return;
    }
    if (sync_ && sync_->downloads()) {
        scheduler().post(whileAlive(run_, [this] { downloadFiles(); }));
    } else {
        failSoon(nothingToFetchKey);
    }
}

void MultiUpdater::downloadFiles() {
    holdForFrame();
    sync_->download(
        retriesPerFile,
        [this](const DownLoadTask::Progress& now) {
            holdForFrame();
            tellListener(_listener.updateProgress, game_, now.index, now.count);
        },
        [this](const std::optional<std::string>& error) {
            finish(error ? std::optional<std::string>(downloadFailedKey) : std::nullopt);
        });
}

void MultiUpdater::upDownClient(Listener listener, const GameEntry& game) {
    bind(std::move(listener), game);
    if (!isSafeRelativePath(game_._Module)) {
        failSoon(tr(FolderSync::unsafePathKey));
        return;
    }
    const auto onSize = [this](std::int64_t bytes) {
        holdForFrame();
        tellListener(_listener.updateBarFirst, game_, bytes);
    };
    const auto onProgress = [this](int percent) {
        holdForFrame();
        tellListener(_listener.updateProgress_down, game_, percent);
    };
    installArchive(
        {.baseUrl = sync_->item().downurl,
         .name = game_._Module.substr(0, game_._Module.find('/')) + ".zip",
         .folder = sync_->item().dst,
         .onSize = whileAlive(run_, onSize),
         .onProgress = whileAlive(run_, onProgress),
         .onDownloaded = [kind = game_._KindID] { EventClientTrack::record(ClientPoint::GAME_LIST_GAME_UNZIP, kind); },
         .onDone = whileAlive(run_, [this](bool installed) { finishArchive(installed); })});
}

void MultiUpdater::upDownArchive(Listener listener, const GameEntry& game, const Archive& archive) {
    bind(std::move(listener), game);
    if (!isSafeRelativePath(archive.name) || !createDirectories(archive.saveFolder) ||
        !createDirectories(archive.unpackFolder)) {
        failSoon(tr(FolderSync::unsafePathKey));
        return;
    }
    installArchive({.baseUrl = archive.baseUrl,
                    .name = archive.name,
                    .folder = archive.saveFolder,
                    .unpackFolder = archive.unpackFolder,
                    .onSize = whileAlive(run_,
                                         [this](std::int64_t bytes) {
                                             holdForFrame();
                                             tellListener(_listener.updateBarFirst, game_, bytes);
                                         }),
                    .onProgress = whileAlive(run_,
                                             [this](int percent) {
                                                 holdForFrame();
                                                 tellListener(_listener.updateProgress_down, game_, percent);
                                             }),
                    .onDone = whileAlive(run_, [this](bool installed) {
                        finish(installed ? std::nullopt : std::optional<std::string>(downloadFailedKey));
                    })});
}

void MultiUpdater::finishArchive(bool installed) {
    if (!installed) {
        finish(downloadFailedKey);
        return;
    }
    holdForFrame();
    const int kind = packageKind(game_._KindID);
    recordInstalledGame(kind);
    tabUpdater().erase(kind);
    EventClientTrack::record(ClientPoint::GAME_LIST_GAME_UNZIP_SUCCESS, kind);
    finish(std::nullopt);
}

void MultiUpdater::failSoon(std::string message) {
    scheduler().post(whileAlive(run_, [this, message = std::move(message)] { finish(message); }));
}

void MultiUpdater::finish(const std::optional<std::string>& error) {
    holdForFrame();
    running_ = false;
    if (_listener.updateResult) {
        tellListener(_listener.updateResult, GameEntry(game_), !error, error.value_or(""));
        return;
    }
    // With nobody to do it, an entry left behind would block every later download.
    if (!error) {
        recordInstalledGame(game_._KindID);
    }
    std::erase_if(tabUpdater(), [this](const auto& entry) { return entry.second.get() == this; });
}

void MultiUpdater::holdForFrame() {
    runtime().releaseAtFrameEnd(shared_from_this());
}

std::map<int, std::shared_ptr<MultiUpdater>>& tabUpdater() {
    return runtime().obtain<RunningDownloads>().byKind;
}

int packageKind(int kindId) {
    return kindId >= firstSharedKind && kindId <= lastSharedKind ? firstSharedKind : kindId;
}

void recordInstalledGame(int kindId) {
    auto* game = app().findGame(kindId);
    if (!game) {
        return;
    }
    if (game->_ServerResVersion) {
        app().getVersionMgr().setResVersion(*game->_ServerResVersion, packageKind(kindId));
    }
    game->_Active = true;
}

} // namespace zandrel
