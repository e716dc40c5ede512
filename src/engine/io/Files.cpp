/*
 * Resolves resource names to files through an ordered list of folders, and sends relative writes
 * to a separate writable folder. Hits are remembered in `found_`, which is emptied when the search
 * paths change, a file is written or the cache is purged. The generation number tells holders of
 * loaded data whether names may now lead elsewhere; a known arrangement of paths gets its old
 * number back until the next purge.
 */
#include "engine/io/Files.h"

#include "engine/core/Runtime.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zandrel {
namespace {

/// No two sets of files of one process, nor two states of one, have the same generation, so that what is kept from
/// one run of the application is never taken for what another's files hold.
unsigned nextGeneration() {
    static std::atomic<unsigned> last = 0;
    return ++last;
}

/// Enough for the lobby, a table and the odd private room, and little to search.
constexpr std::size_t mostArrangements = 8;

} // namespace

// The last two members read `searchPaths_` and `generation_`, so they depend on being declared
// after them.
Files::Files()
    : packagedRoot_(stagedPackage()), searchPaths_{"base/res/", "client/res/", "game/"},
      generation_(nextGeneration()), arrangements_{{searchPaths_, generation_}} {}

void Files::setPackagedRoot(Path folder) {
    packagedRoot_ = std::move(folder);
    purgeCache();
}

const std::string& Files::writablePath() {
    if (writablePath_.empty()) {
        // The temporary folder is made on first need, so none appears when `setWritablePath` was
        // called before. Joining "" adds the closing slash that `isInstalled` relies on.
        writablePath_ = (temporary_.emplace().path() / "").string();
    }
    return writablePath_;
}

std::optional<std::string> Files::setWritablePath(const Path& folder) {
    if (auto problem = makePrivateFolder(folder)) {
        return problem;
    }
    std::error_code error;
    const auto absolute = std::filesystem::canonical(folder, error);
    if (error) {
        return error.message();
    }
    if (::access(absolute.c_str(), W_OK | X_OK) != 0) {
        return std::strerror(errno);
    }
    writablePath_ = (absolute / "").string();
    return std::nullopt;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    searchPathsChanged();
}

void Files::addSearchPath(std::string path, bool front) {
    // A listed path is not moved, even when `front` is set, and the generation stays.
    if (std::ranges::find(searchPaths_, path) == searchPaths_.end()) {
        searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(path));
        searchPathsChanged();
    }
}

void Files::removeSearchPath(std::string_view path) {
    if (std::erase(searchPaths_, path) > 0) {
        searchPathsChanged();
    }
}

void Files::searchPathsChanged() {
    found_.clear();
    if (const auto known = std::ranges::find(arrangements_, searchPaths_, &Arrangement::paths);
        known != arrangements_.end()) {
        generation_ = known->generation;
        return;
    }
    if (arrangements_.size() == mostArrangements) {
        // The arrangement recorded first goes, even if it was used lately. Should it return, it
        // gets a new number, which costs a reload but never shows stale data.
        arrangements_.erase(arrangements_.begin());
    }
    generation_ = nextGeneration();
    arrangements_.push_back({searchPaths_, generation_});
}

std::optional<Path> Files::find(std::string_view name) const {
    const std::string key(name);
    // A remembered file is checked again, so a deleted one falls through to a new search. Misses
    // are not remembered, so a file that appears later is found.
    if (const auto known = found_.find(key); known != found_.end() && isFile(known->second)) {
        return known->second;
    }
    for (const auto& candidate : candidates(name)) {
        if (isFile(candidate)) {
            return found_[key] = candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Files::read(std::string_view name) const {
    const auto file = find(name);
    return file ? readFile(*file) : std::nullopt;
}

bool Files::write(std::string_view name, std::string_view data) {
    // The new file may hide one that was found further down the search paths.
    found_.clear();
    const auto file = writableFile(name);
    return file && writeFile(*file, data);
}

// The cache can stay, because `find` checks that a remembered file still exists.
bool Files::remove(std::string_view name) {
    const auto file = writableFile(name);
    return file && removeFile(*file);
}

bool Files::isInstalled(const Path& file) {
    const auto& writable = writablePath();
    // The closing slash keeps "/data/user2/a" out of "/data/user/", and the length test leaves out
    // the folder itself.
    return file.is_absolute() && file.string().starts_with(writable) && file.string().size() > writable.size();
}

bool Files::setAsideInstalled(std::string_view name) {
    const auto file = find(name);
    if (!file || !isInstalled(*file)) {
        return false;
    }
    const auto all = candidates(name);
    // The search starts at the file in use, since what stands before it was not found. Comparing
    // paths skips the same file listed twice. An absolute name has one candidate, so it ends here
    // with false.
    const auto hidden = std::find_if(std::ranges::find(all, *file), all.end(),
                                     [&](const Path& candidate) { return candidate != *file && isFile(candidate); });
    if (hidden == all.end()) {
        return false;
    }
    const auto copy = setAsideDamaged(*file);
    if (!copy) {
        return false;
    }
    log::warn("{} is damaged; it is kept as {}, and {} is used", file->string(), copy->string(), hidden->string());
    // Purged before the signal, so that a listener who looks the name up again gets the file that
    // was hidden.
    purgeCache();
    onSetAside.emit(*file);
    return true;
}

void Files::purgeCache() {
    found_.clear();
    generation_ = nextGeneration();
    // Earlier arrangements are dropped too, or switching back to one would revive a number from
    // before the purge.
    arrangements_ = {{searchPaths_, generation_}};
}

std::vector<Path> Files::candidates(std::string_view name) const {
    if (name.starts_with('/')) {
        return {Path(name)};
    }
    std::vector<Path> all;
    for (const auto& folder : searchPaths_) {
        // An absolute search path replaces the packaged root in this join, which lets folders
        // outside the package be searched.
        all.push_back(packagedRoot_ / folder / name);
    }
    all.push_back(packagedRoot_ / name);
    return all;
}

std::optional<Path> Files::writableFile(std::string_view name) {
    if (name.starts_with('/')) {
        return Path(name);
    }
    if (!isSafeRelativePath(name)) {
        log::warn("refused a name that leaves the writable folder: {}", name);
        return std::nullopt;
    }
    return Path(writablePath()) / name;
}

Files& files() {
    return runtime().obtain<Files>();
}

Path stagedPackage() {
    return programFolder().parent_path() / "package";
}

} // namespace zandrel
