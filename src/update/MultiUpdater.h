#pragma once

#include "update/FolderSync.h"

#include <map>

namespace zandrel {

/// Installs or updates one game's package while the player is in the lobby. It forms the addresses and folders itself.
///
///     auto& updater = tabUpdater()[game._KindID] = std::make_shared<MultiUpdater>();
///     updater->upDownClient({.updateResult = ...}, game);
///
/// No notice comes from inside the call that starts a run, and any notice may drop the updater.
class MultiUpdater : public std::enable_shared_from_this<MultiUpdater> {
public:
    /// Any of these may be empty. A download outlasts screens: guard what needs one with whileAlive.
    struct Listener {
        /// The archive's bytes, at any time, or 10000 times the number of files before the first is fetched.
        std::function<void(const GameEntry&, std::int64_t total)> updateBarFirst{};
        /// The file being fetched, from 1 and counting retries, among `count`.
        std::function<void(const GameEntry&, int index, int count)> updateProgress{};
        /// Of the archive.
        std::function<void(const GameEntry&, int percent)> updateProgress_down{};
        /// The message is a text or a text key: show it through getGameLanguage.
        std::function<void(const GameEntry&, bool ok, const std::string& message)> updateResult{};
    };

    /// Fetches what differs from the server's file list. The listener stores the version: see recordInstalledGame.
    void upDateClient(Listener listener, const GameEntry& game);
    /// Fetches and unpacks the whole archive, stores the version and leaves tabUpdater().
    void upDownClient(Listener listener, const GameEntry& game);
    /// One named archive of a game, the whole of it or a patch: fetched from `baseUrl` into `saveFolder` and unpacked
    /// into `unpackFolder`. It stores no version and does not leave tabUpdater(): its listener does both.
    struct Archive {
        std::string baseUrl;
        std::string name;
        Path saveFolder;
        Path unpackFolder;
    };
    void upDownArchive(Listener listener, const GameEntry& game, const Archive& archive);
    /// Fetches the files of the last list update again. Does nothing while a run is under way.
    void UpdateFile();

    /// Replace it to take a running download over; empty it to silence one.
    Listener _listener;

private:
    void bind(Listener listener, const GameEntry& game);
    void applyList(const Json& list, const std::string& text);
    void downloadFiles();
    void finishArchive(bool installed);
    void failSoon(std::string message);
    void finish(const std::optional<std::string>& error);
    /// Keeps this object through a call that may drop it.
    void holdForFrame();

    GameEntry game_;
    std::optional<FolderSync> sync_;
    bool running_ = false;
    Lifetime run_;
};

/// The running game downloads by kind. They belong to the application, not to a screen.
std::map<int, std::shared_ptr<MultiUpdater>>& tabUpdater();

/// The kind under which a game's package and its version are kept: 62, 63 and 64 share that of 62.
int packageKind(int kindId);

/// For that kind's entry of the application's game list, if there is one: stores the server's version as the
/// installed one, under packageKind(), and sets `_Active`.
void recordInstalledGame(int kindId);

} // namespace zandrel
