#pragma once

#include "engine/core/Signal.h"
#include "engine/io/Disk.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zandrel {

/// Finds resources by name, and knows the packaged and the writable folder.
///
/// A relative name is tried under each search path in order and then under the packaged root; an absolute one stands
/// for itself. A relative search path lies inside the packaged root.
class Files {
public:
    /// Starts with the package that the build staged, the search paths "base/res/", "client/res/" and "game/", and a
    /// temporary writable folder.
    Files();

    const Path& packagedRoot() const { return packagedRoot_; }
    void setPackagedRoot(Path folder);
    /// Absolute, and ends in "/".
    const std::string& writablePath();
    /// Call it before the stores are first used. The folder is made private to this user, as `makePrivateFolder`
    /// says. Answers why the folder cannot be used, or nothing when it is the writable folder now.
    std::optional<std::string> setWritablePath(const Path& folder);

    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void setSearchPaths(std::vector<std::string> paths);
    /// A path already listed stays where it is.
    void addSearchPath(std::string path, bool front = false);
    void removeSearchPath(std::string_view path);

    /// The first file of that name.
    std::optional<Path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    std::optional<std::string> read(std::string_view name) const;
    /// As `writeFile` and `removeFile`; a relative name lies in the writable folder and may not leave it.
    bool write(std::string_view name, std::string_view data);
    bool remove(std::string_view name);

    /// Whether the file lies in the writable folder, where updates install what hides the packaged files.
    bool isInstalled(const Path& file);
    /// When what `name` finds is an installed file that hides another, such as the packaged one: moves it out of the
    /// way, as `setAsideDamaged` says, so that the name finds the other, and raises onSetAside. False, with nothing
    /// moved, for any other file and when the file cannot be moved.
    bool setAsideInstalled(std::string_view name);
    /// Hears each installed file that was set aside.
    Signal<const Path&> onSetAside;

    /// Forgets where names were found. Call it when files were replaced, as by an update.
    void purgeCache();
    /// Changes at each purge and each change of the search paths: what was loaded under another number may be stale.
    /// Search paths that come back as they were since the last purge bring back their number, since their names find
    /// the same files: entering a table and leaving it again loses nothing that was loaded in the lobby.
    unsigned generation() const { return generation_; }

private:
    /// Search paths as they once stood since the last purge, and their generation.
    struct Arrangement {
        std::vector<std::string> paths;
        unsigned generation = 0;
    };

    std::vector<Path> candidates(std::string_view name) const;
    std::optional<Path> writableFile(std::string_view name);
    void searchPathsChanged();

    Path packagedRoot_;
    std::string writablePath_;
    std::optional<TemporaryFolder> temporary_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, Path> found_;
    unsigned generation_ = 0;
    std::vector<Arrangement> arrangements_;
};

/// The application's files.
Files& files();

/// Where the build staged the package: "package" beside the programs' folder.
Path stagedPackage();

} // namespace zandrel
