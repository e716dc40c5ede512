#include "update/MoveRecord.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"

#include <ranges>
#include <sstream>

namespace zandrel {
namespace {

constexpr const char* recordName = "moves";
constexpr const char* backupName = "replaced";

bool standsAt(const Path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

/// Relative to `root` when inside it.
std::string recorded(const Path& path, const Path& root) {
    const auto relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    const bool inside = !relative.empty() && *relative.begin() != "..";
    return (inside ? relative : path.lexically_normal()).generic_string();
}

Path resolved(const std::string& path, const Path& root) {
    return Path(path).is_absolute() ? Path(path) : root / path;
}

/// A file or folder moved, with the folders above its new place made.
bool moveTo(const Path& from, const Path& to) {
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    std::filesystem::rename(from, to, error);
    if (error) {
        log::warn("the update could not move {} to {}: {}", from.string(), to.string(), error.message());
        return false;
    }
    return true;
}

/// Takes back the moves of the record in `folder`, newest first: a move was made when its new place holds something
/// and its old place nothing. A line that a kill cut short names a move that was never made.
bool takeBack(const Path& folder, const Path& root) {
    const Path record = folder / recordName;
    if (!standsAt(record)) {
        return true;
    }
    std::vector<std::pair<Path, Path>> moves;
    std::istringstream lines(readFile(record).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const auto move = Json::parse(line).value_or(Json());
        const auto from = move[0].text();
        const auto to = move[1].text();
        if (from && to) {
            moves.emplace_back(resolved(*from, root), resolved(*to, root));
        }
    }
    bool whole = true;
    std::size_t taken = 0;
    for (const auto& [from, to] : std::views::reverse(moves)) {
        if (standsAt(to) && !standsAt(from)) {
            whole = moveTo(to, from) && whole;
            ++taken;
        }
    }
    if (taken > 0) {
        log::info("an update that was cut short is taken back: {} of its moves", taken);
    }
    if (!whole) {
        return false;
    }
    return removeFile(record) && removeDirectory(folder / backupName);
}

} // namespace

MoveRecord::MoveRecord(Path folder, Path root) : folder_(std::move(folder)), root_(std::move(root)) {
    // A record left by a run that could not take its moves back comes first.
    failed_ = !takeBack(folder_, root_) || !removeDirectory(folder_ / backupName);
}

bool MoveRecord::setAside(const Path& path) {
    return !standsAt(path) || move(path, folder_ / backupName / std::to_string(setAside_++));
}

bool MoveRecord::place(const Path& from, const Path& to) {
    return move(from, to);
}

bool MoveRecord::move(const Path& from, const Path& to) {
    const auto line = Json::array({Json(recorded(from, root_)), Json(recorded(to, root_))}).dump() + "\n";
    failed_ = failed_ || !appendToFile(folder_ / recordName, line) || !moveTo(from, to);
    return !failed_;
}

bool MoveRecord::finish() {
    if (failed_ || !removeFile(folder_ / recordName)) {
        return false;
    }
    removeDirectory(folder_ / backupName);
    return true;
}

bool MoveRecord::undo() {
    failed_ = true;
    return takeBack(folder_, root_);
}

bool settleMoves(const Path& folder, const Path& root) {
    if (!takeBack(folder, root)) {
        log::warn("an update that was cut short could not be taken back whole; the next start tries again");
        return false;
    }
    return true;
}

void settleUnfinishedUpdates(const Path& writable) {
    std::vector<Path> folders{writable / groupUpdateAside};
    std::error_code error;
    for (std::filesystem::directory_iterator entry(writable / folderSyncAside, error), end; !error && entry != end;
         entry.increment(error)) {
        folders.push_back(entry->path());
    }
    bool settled = true;
    for (const auto& folder : folders) {
        if (settleMoves(folder, writable)) {
            removeDirectory(folder);
        } else {
            settled = false;
        }
    }
    if (settled) {
        removeDirectory(writable / folderSyncAside);
    }
}

} // namespace zandrel
