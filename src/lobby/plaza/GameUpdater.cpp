/*
 * Fetches one game's archive behind an enlarged icon and a progress bar, and asks the player what
 * to do when that fails. Building the layer only sets up the icon; the download begins when the
 * enter transition ends. `startGameDownload` picks the versions, names the archive, shows the bar
 * and passes three callbacks to a `MultiUpdater`, which is also entered in `tabUpdater()` under
 * the kind. The last callback leads to `onResult`: success records the version, activates the
 * game, calls back and closes, while failure goes to `askRetry`, which either runs
 * `startGameDownload` again or closes.
 */
#include "lobby/plaza/GameUpdater.h"

#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Progress.h"
#include "engine/scene/Stage.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/Settings.h"
#include "presentation/Layouts.h"
#include "ui/QueryDialog.h"
#include "update/MultiUpdater.h"
#include "update/Version.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "plaza/GameUpdater.csb";
constexpr const char* fallbackIcon = "public/gameicon_0.png";
constexpr const char* barPicture = "gameicon/downloadbar.png";
constexpr const char* trackPicture = "gameicon/downloadbar_bg.png";
constexpr std::int64_t wholeGameDistance = 10;
constexpr std::int64_t megabyte = 1'000'000;
constexpr std::int64_t kilobyte = 1'000;
constexpr std::int64_t reportedPerByte = 10;
constexpr float iconScale = 1.5F;
constexpr float nameFontSize = 24;
constexpr float sizeFontSize = 20;
constexpr Size sizeBox{300, 40};
constexpr float barGap = 30;

std::string iconName(int kindId) {
    return fmt::format("gameicon/gameicon_{}.png", kindId);
}

/// The module's first folder: "rummy" of "rummy/".
std::string firstPart(const std::string& module) {
    return module.substr(0, module.find('/'));
}

} // namespace

GameUpdater::GameUpdater(Node* scene, GameUpdaterParam param, int level)
    : TransitionLayer(scene, level), kindId_(param._updategame._KindID), game_(std::move(param._updategame)),
      callback_(std::move(param._callback)) {}

// A missing version counts as 0, so a game that was never stored gets the whole archive at any
// distance. Otherwise the gap decides: stored 5 and server 15 gives 15 - 10 >= 5, so `old` becomes
// 0, while stored 6 gives 5 >= 6, which is false, and the patch from 6 to 15 is chosen.
GameUpdater::Versions GameUpdater::archiveVersions(std::optional<std::int64_t> stored,
                                                   std::optional<std::int64_t> server) {
    Versions versions{stored.value_or(0), server.value_or(0)};
    if (versions.latest - wholeGameDistance >= versions.old) {
        versions.old = 0;
    }
    return versions;
}

// The last character is cut off as the closing slash, without being looked at: "game/rummy/" with
// versions 6 and 15 gives "rummy_6_15.zip". In "rummy/" nothing follows the slash, so the name
// falls back to the first folder. The size test also keeps the unsigned length from wrapping below
// zero.
std::string GameUpdater::archiveName(const GameEntry& game, Versions versions) {
    const auto& module = game._Module;
    const auto slash = module.find('/');
    std::string name = slash == std::string::npos || module.size() < slash + 2
                           ? std::string()
                           : module.substr(slash + 1, module.size() - slash - 2);
    if (name.empty()) {
        name = firstPart(module);
    }
    return fmt::format("{}_{}_{}.zip", name, versions.old, versions.latest);
}

// The limits themselves stay in the smaller unit: 25000000 reported becomes 2500000 and reads
// "2.50MB", but exactly 1000000 after the division reads "1000.00KB". Bare bytes are padded to two
// digits, as in "05B".
std::string GameUpdater::sizeText(std::int64_t reportedBytes) {
    const auto bytes = reportedBytes / reportedPerByte;
    if (bytes > megabyte) {
        return fmt::format("{:.2f}MB", static_cast<double>(bytes) / megabyte);
    }
    if (bytes > kilobyte) {
        return fmt::format("{:.2f}KB", static_cast<double>(bytes) / kilobyte);
    }
    return fmt::format("{:02}B", bytes);
}

void GameUpdater::ctor() {
    const auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    icon_ = root->require("icon");
    auto* picture = icon_->require<Sprite>("picture");
    if (Pictures::getInstance().find(iconName(kindId_))) {
        picture->setPicture(iconName(kindId_));
    } else {
        picture->setPicture(fallbackIcon);
        auto* name = icon_->add<Label>(game_._GameName, TextStyle{.size = nameFontSize});
        name->setName("game_name");
        name->setPosition(picture->position().x, picture->position().y - picture->height() / 4);
    }
    icon_->setScale(iconScale);
}

void GameUpdater::onEnterTransitionFinish() {
    // Only the first call starts anything; a retry goes to `startGameDownload` directly.
    if (!std::exchange(started_, true)) {
        startGameDownload();
    }
}

void GameUpdater::showProgress() {
    auto* picture = icon_->require<Sprite>("picture");
    const float below = picture->position().y - picture->height() / 2 - barGap;
    // `onResult` clears these pointers, so a retry builds a new set of widgets.
    if (!bar_) {
        track_ = icon_->add<Sprite>(trackPicture);
        bar_ = icon_->add<Progress>(barPicture);
        bar_->setName("bar");
        bar_->setKind(Progress::Kind::Bar);
        sizeLabel_ = icon_->add<Label>(std::string(), TextStyle{.size = sizeFontSize});
        sizeLabel_->setName("size");
        sizeLabel_->setSize(sizeBox);
    }
    track_->setPosition(picture->position().x, below);
    bar_->setPosition(picture->position().x, below);
    bar_->setPercent(0);
    sizeLabel_->setPosition(picture->position().x, below - barGap);
    // The size survives a failed attempt, so a retry can show it before the host reports again. It
    // is stored already divided, hence the multiplication before `sizeText` divides once more.
    sizeLabel_->setText(packageBytes_ ? sizeText(*packageBytes_ * reportedPerByte) : std::string());
}

void GameUpdater::startGameDownload() {
    auto& versions = app().getVersionMgr();
    // The list may no longer hold the game, and then the server version counts as missing.
    const GameEntry* listed = app().findGame(kindId_);
    const auto chosen =
        archiveVersions(versions.getResVersion(kindId_), listed ? listed->_ServerResVersion : std::nullopt);
    const std::string writable = files().writablePath();
    const bool desktop = settings().platform == Platform::Desktop;
    MultiUpdater::Archive archive{.baseUrl = app()._updateUrl + "/game/",
                                  .name = archiveName(game_, chosen),
                                  .saveFolder = writable + (desktop ? "download/game/" : "game/") + game_._Type + "/",
                                  .unpackFolder =
                                      desktop ? writable + "download/" : writable + "game/" + firstPart(game_._Module)};
    showProgress();
    updater_ = std::make_shared<MultiUpdater>();
    // A second updater for the same kind replaces the first in this table, which is why `onResult`
    // compares before it erases.
    tabUpdater()[kindId_] = updater_;
    // The callbacks capture `this`, while the updater is also held by the table and may outlast
    // the layer.
    const auto alive = [this](auto fn) { return whileAlive(this, std::move(fn)); };
    // A folder named by the server that would leave the writable folder is refused before anything is written.
    if (!isSafeRelativePath(game_._Type) || !isSafeRelativePath(game_._Module)) {
        archive.name.clear();
    }
    updater_->upDownArchive({.updateBarFirst = alive([this](const GameEntry&, std::int64_t total) {
                                 // The host reports 0 for a size that it could not learn.
                                 if (total <= 0) {
                                     return;
                                 }
                                 packageBytes_ = total / reportedPerByte;
                                 if (sizeLabel_) {
                                     sizeLabel_->setText(sizeText(total));
                                 }
                             }),
                             .updateProgress_down = alive([this](const GameEntry&, int percent) {
                                 if (bar_) {
                                     bar_->setPercent(static_cast<float>(percent));
                                 }
                             }),
                             .updateResult = alive([this](const GameEntry& entry, bool ok, const std::string& message) {
                                 onResult(entry, ok, message);
                             })},
                            game_, archive);
}

void GameUpdater::onResult(const GameEntry& entry, bool ok, const std::string& message) {
    // Kind 0 ends the layer with neither the callback nor a retry.
    if (entry._KindID == 0) {
        close();
        return;
    }
    if (const auto dialog = std::exchange(retryDialog_, {})) {
        dialog->dismiss();
    }
    for (Node* shown : {static_cast<Node*>(track_), static_cast<Node*>(bar_), static_cast<Node*>(sizeLabel_)}) {
        if (shown) {
            shown->removeFromParent();
        }
    }
    track_ = nullptr;
    bar_ = nullptr;
    sizeLabel_ = nullptr;
    if (const auto running = tabUpdater().find(entry._KindID);
        running != tabUpdater().end() && running->second == updater_) {
        tabUpdater().erase(running);
    }
    // Reset only now, as the comparison above still needs it.
    updater_.reset();
    if (ok) {
        // Recording the version makes the next `archiveVersions` start from it. A game that has
        // left the list is not marked, yet the callback still runs.
        if (GameEntry* listed = app().findGame(entry._KindID)) {
            if (listed->_ServerResVersion) {
                app().getVersionMgr().setResVersion(*listed->_ServerResVersion, entry._KindID);
            }
            listed->_Active = true;
        }
        if (const auto callback = callback_) {
            callback();
        }
        close();
        return;
    }
    askRetry(message);
}

void GameUpdater::askRetry(const std::string& message) {
    auto* scene = stage().runningScene();
    if (!scene) {
        return;
    }
    const auto text = ExternalFun::getGameLanguage(message) + "\nwant to try again44444?";
    // Declining closes the layer without `callback_`, so whoever asked hears only of success.
    auto dialog = scene->add<QueryDialog>(text, whileAlive(this, [this](bool confirmed) {
                                              if (confirmed) {
                                                  startGameDownload();
                                              } else {
                                                  close();
                                              }
                                          }));
    retryDialog_ = dialog;
}

void GameUpdater::close() {
    removeAtOnce();
}

} // namespace zandrel
