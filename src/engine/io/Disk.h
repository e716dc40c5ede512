#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Operations on real paths. None throws: a failure is logged with its cause and answered with false or no value.
// For resources named relative to the search paths, see Files.h.
namespace zandrel {

using Path = std::filesystem::path;

std::optional<std::string> readFile(const Path& file);
/// Makes missing folders. A crash or a full disk leaves the old file whole.
bool writeFile(const Path& file, std::string_view data);
/// As `writeFile`, readable by this user alone.
bool writePrivateFile(const Path& file, std::string_view data);
bool appendToFile(const Path& file, std::string_view data);

bool isFile(const Path& path);
bool isDirectory(const Path& path);
bool createDirectories(const Path& folder);
/// True when the file, or the folder with all in it, is gone afterwards.
bool removeFile(const Path& file);
bool removeDirectory(const Path& folder);
/// Replaces `to`, and makes its folder when missing.
bool renameFile(const Path& from, const Path& to);
/// How many copies of one damaged file `setAsideDamaged` and `keepDamagedCopy` keep beside it.
constexpr int mostDamagedCopies = 5;
/// Moves a file that cannot be used out of the way, so that what it holds can still be rescued by hand: the first to
/// "NAME.damaged", the next to "NAME.damaged.2" and so on. A later damage never replaces an earlier copy, since the
/// first is the likeliest to hold what was lost; once `mostDamagedCopies` are kept, the newest of them is replaced.
/// Answers where the file went, or nothing, with the cause logged, when it could not be moved.
std::optional<Path> setAsideDamaged(const Path& file);
/// As `setAsideDamaged`, for a file that is still used for what of it can be read: it stays, and a copy is kept.
std::optional<Path> keepDamagedCopy(const Path& file);
/// A new folder's name below `folder`, for what is gathered before it moves into place.
Path holdingFolderIn(const Path& folder);
/// Removes what writes and unpackings that ended with the process left in and below `folder`: the files of a
/// PendingFile and the holding folders. For a folder that no running write uses. Answers how many there were.
std::size_t removeUnfinishedWrites(const Path& folder);
/// The files in and below `folder`, relative to it and sorted.
std::vector<std::string> listFiles(const Path& folder);

/// Whether a name from outside stays inside the folder it is joined to: not empty, not absolute, and free of "..",
/// backslashes, drive letters and control characters.
bool isSafeRelativePath(std::string_view name);

/// What may be done with a folder that is to hold this user's secrets, from its mode, its owner and this user.
enum class FolderAccess {
    Private,
    /// Others may enter or read it, and this user may close it to them.
    TooOpen,
    /// Another user owns it, and so may read whatever is put in it.
    Foreign,
};
FolderAccess folderAccess(unsigned mode, unsigned owner, unsigned user);

/// Makes `folder` and its parents when missing, and leaves it this user's alone (0700): a folder that is too open is
/// closed, one that another user owns is refused. Answers why it cannot be used, or nothing when it can.
std::optional<std::string> makePrivateFolder(const Path& folder);

/// Makes a write to a peer that has gone, or one beyond the limit on the size of a file, fail with an error that its
/// caller reports, where the system would end the process without a word. For a program's start: it holds for the
/// whole process.
void failRefusedWritesQuietly();

/// The folder of the running program.
Path programFolder();

/// A file written piece by piece that takes the place of `target` only at `commit`.
class PendingFile {
public:
    explicit PendingFile(Path target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    /// Where the bytes are until `commit`.
    const Path& temporaryPath() const { return temporary_; }
    bool write(std::string_view data);
    bool makePrivate();
    /// Waits until the bytes have reached the disk, so that they outlast a power cut too.
    bool sync();
    /// False when this or any earlier step failed.
    bool commit();

private:
    bool check(bool succeeded);

    Path target_;
    Path temporary_;
    int descriptor_ = -1;
    bool failed_ = false;
};

/// A new, empty folder that is removed with this object. Throws when none can be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& path() const { return path_; }

private:
    Path path_;
};

} // namespace zandrel
