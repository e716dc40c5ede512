#pragma once

#include "engine/io/Disk.h"

namespace zandrel {

/// Where an update keeps what it fetches and replaces until it is whole, below the writable folder. A start removes
/// both, once it has taken back what a kill cut short.
inline constexpr std::string_view folderSyncAside = "download/sync/";
inline constexpr std::string_view groupUpdateAside = "download/groups/";

/// Puts an update's files in place as one change. Each move is written to the record before it is made, and what a
/// file replaces or removes is moved into the backup folder, never deleted, until the change is finished. A process
/// killed before that leaves the record, by which the next start takes every move back (settleMoves): the folder is
/// then as it was before the change, list and version included. Dropping the object without finish() or undo()
/// leaves the record so, as a kill does.
class MoveRecord {
public:
    /// The record is `folder`/"moves" and the backup `folder`/"replaced/". Paths inside `root` are recorded relative
    /// to it, so that a writable folder that is moved or copied keeps its record.
    MoveRecord(Path folder, Path root);
    MoveRecord(const MoveRecord&) = delete;
    MoveRecord& operator=(const MoveRecord&) = delete;
    ~MoveRecord() = default;

    /// Moves whatever stands at `path`, file or folder, into the backup. Nothing there is no failure.
    bool setAside(const Path& path);
    /// Moves `from` to `to`, making the folders above `to`. Whatever stands at `to` must have been set aside.
    bool place(const Path& from, const Path& to);
    /// The change stands: the record goes first, then the backup.
    bool finish();
    /// Takes every move back, newest first, and then the record. A move that cannot be taken back leaves the record
    /// for the next start to try again.
    bool undo();

private:
    bool move(const Path& from, const Path& to);

    Path folder_;
    Path root_;
    std::size_t setAside_ = 0;
    bool failed_ = false;
};

/// For a start after a kill, before any update runs: takes back the moves of the record in `folder`, if there is one,
/// and removes the record and the backup. False when a move could not be taken back; the record then stays.
bool settleMoves(const Path& folder, const Path& root);

/// Settles the records of every update that a kill cut short below `writable`, and removes what the updates had
/// fetched aside.
void settleUnfinishedUpdates(const Path& writable);

} // namespace zandrel
