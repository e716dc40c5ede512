/*
 * Carries out file operations on real paths and turns system errors into log lines and plain
 * answers. Whole-file writes go through a pending file: the bytes are gathered under a hidden name
 * beside the target, brought to disk and then renamed over it, so a reader finds either the old
 * file or the new one. Pending files and holding folders have recognisable names, by which a later
 * start can clear away what a killed process left. TemporaryFolder alone reports its failure by
 * throwing.
 */
#include "engine/io/Disk.h"

#include "engine/core/Log.h"
#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

bool succeeded(const std::error_code& error, std::string_view action, const Path& path) {
    if (error) {
        log::warn("cannot {} {}: {}", action, path.string(), error.message());
    }
    return !error;
}

/// A zero byte would cut the name short on its way to the system, so that it named another file.
bool isWholeName(const Path& path) {
    return path.native().find('\0') == std::string::npos;
}

// A bare name such as "a.txt" has no parent and needs no folder.
bool createParent(const Path& file) {
    return !file.has_parent_path() || createDirectories(file.parent_path());
}

// Names that no published file has, since they all start with a dot; removeUnfinishedWrites knows them by these.
constexpr std::string_view pendingSuffix = ".part";
constexpr std::string_view holdingPrefix = ".unzip-";

std::string uniqueSuffix() {
    return hexEncode(secureRandomBytes(6));
}

// Name and kind must both fit, so a folder whose name ends in ".part" or a plain file that starts
// with ".unzip-" is left alone.
bool isUnfinished(const fs::directory_entry& entry) {
    std::error_code error;
    const auto name = entry.path().filename().string();
    return (name.starts_with('.') && name.ends_with(pendingSuffix) && entry.is_regular_file(error)) ||
           (name.starts_with(holdingPrefix) && entry.is_directory(error));
}

/// The first of the names of damaged copies of `file` that is free, or the last of them.
Path damagedCopyName(const Path& file) {
    const std::string first = file.string() + ".damaged";
    // Tries "x.damaged", then "x.damaged.2" to "x.damaged.4". If all are taken the answer is
    // "x.damaged.5", whether that is free or not.
    for (int number = 1; number < mostDamagedCopies; ++number) {
        Path name = number == 1 ? Path(first) : Path(fmt::format("{}.{}", first, number));
        std::error_code error;
        // A name that cannot be looked at counts as taken: what it may hold is not replaced.
        if (fs::symlink_status(name, error).type() == fs::file_type::not_found) {
            return name;
        }
    }
    return fmt::format("{}.{}", first, mostDamagedCopies);
}

} // namespace

// A missing file gives no value without a log line, since callers may merely be asking; a file
// that is there but unreadable is logged. An empty file gives an empty string.
std::optional<std::string> readFile(const Path& file) {
    if (!isFile(file)) {
        return std::nullopt;
    }
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::ifstream stream(file, std::ios::binary);
    std::string data(error ? 0 : size, '\0');
    if (error || !stream.read(data.data(), std::ssize(data))) {
        log::warn("cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    return data;
}

bool writeFile(const Path& file, std::string_view data) {
    PendingFile pending(file);
    // The first step that fails stops the chain, and the destructor then removes the temporary
    // file. `sync` comes before `commit`, or a power cut could leave the new name on a file
    // without its bytes.
    return pending.write(data) && pending.sync() && pending.commit();
}

bool writePrivateFile(const Path& file, std::string_view data) {
    PendingFile pending(file);
    // The mode is narrowed before the first byte is written, so the content is at no time open to
    // others.
    return pending.makePrivate() && pending.write(data) && pending.sync() && pending.commit();
}

bool appendToFile(const Path& file, std::string_view data) {
    if (!createParent(file)) {
        return false;
    }
    std::ofstream stream(file, std::ios::binary | std::ios::app);
    // A failure is not logged: the log itself is appended to a file.
    return stream.write(data.data(), std::ssize(data)).flush().good();
}

bool isFile(const Path& path) {
    std::error_code error;
    return isWholeName(path) && fs::is_regular_file(path, error);
}

bool isDirectory(const Path& path) {
    std::error_code error;
    return isWholeName(path) && fs::is_directory(path, error);
}

bool createDirectories(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return succeeded(error, "make the folder", folder);
}

bool removeFile(const Path& file) {
    std::error_code error;
    // A file that is already missing is no error, so the answer is then true.
    fs::remove(file, error);
    return succeeded(error, "remove", file);
}

bool removeDirectory(const Path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return succeeded(error, "remove", folder);
}

bool renameFile(const Path& from, const Path& to) {
    if (!createParent(to)) {
        return false;
    }
    std::error_code error;
    fs::rename(from, to, error);
    return succeeded(error, "write", to);
}

std::optional<Path> setAsideDamaged(const Path& file) {
    auto copy = damagedCopyName(file);
    return renameFile(file, copy) ? std::optional(std::move(copy)) : std::nullopt;
}

std::optional<Path> keepDamagedCopy(const Path& file) {
    auto copy = damagedCopyName(file);
    std::error_code error;
    // Overwriting matters for the last name, which may already be taken.
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
    return succeeded(error, "copy", file) ? std::optional(std::move(copy)) : std::nullopt;
}

Path holdingFolderIn(const Path& folder) {
    // Lies inside the target folder so that files can later be renamed into place, which does not
    // work across file systems.
    return folder / (std::string(holdingPrefix) + uniqueSuffix());
}

std::size_t removeUnfinishedWrites(const Path& folder) {
    // Gathered first and removed afterwards, so that the walk does not run over folders that
    // vanish under it.
    std::vector<Path> unfinished;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isUnfinished(*entry)) {
            unfinished.push_back(entry->path());
            // A holding folder goes as a whole; what lies inside is neither visited nor counted.
            entry.disable_recursion_pending();
        }
    }
    for (const auto& path : unfinished) {
        log::info("removing {}, which a write that ended with the process left", path.string());
        removeDirectory(path);
    }
    return unfinished.size();
}

std::vector<std::string> listFiles(const Path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isFile(entry->path())) {
            names.push_back(entry->path().lexically_relative(folder).generic_string());
        }
    }
    // The system lists files in no particular order.
    std::ranges::sort(names);
    return names;
}

bool isSafeRelativePath(std::string_view name) {
    // Taken as unsigned, since the bytes of UTF-8 letters could otherwise be negative and pass for
    // control characters.
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == '\\' || c == ':'; };
    if (name.empty() || name.front() == '/' || std::ranges::any_of(name, isForbidden)) {
        return false;
    }
    // The added slashes let one search find ".." at the start, middle or end: "a/.." becomes
    // "/a/../", while "a..b" contains no match.
    return fmt::format("/{}/", name).find("/../") == std::string::npos;
}

// The owner is judged first, because only the owner can close a folder. For one's own folder, 0750
// leaves 0050 under the mask and is too open; 0700 leaves nothing and is private.
FolderAccess folderAccess(unsigned mode, unsigned owner, unsigned user) {
    if (owner != user) {
        return FolderAccess::Foreign;
    }
    return (mode & (S_IRWXG | S_IRWXO)) != 0 ? FolderAccess::TooOpen : FolderAccess::Private;
}

std::optional<std::string> makePrivateFolder(const Path& folder) {
    if (!isWholeName(folder)) {
        return "its name holds a zero byte";
    }
    std::error_code error;
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), error);
    }
    // Made with its final mode at once, so a new folder is not open even briefly. One that exists
    // already goes on to the checks below.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return std::strerror(errno);
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return "it is not a folder";
    }
    switch (folderAccess(status.st_mode, status.st_uid, ::geteuid())) {
    case FolderAccess::Private: return std::nullopt;
    case FolderAccess::Foreign: return "it belongs to another user, who could read the account saved in it";
    case FolderAccess::TooOpen: break;
    }
    if (::chmod(folder.c_str(), S_IRWXU) != 0) {
        return fmt::format("others may read it, and it cannot be closed to them: {}", std::strerror(errno));
    }
    log::info("{} was open to other users of this machine; it is now closed to them", folder.string());
    return std::nullopt;
}

void failRefusedWritesQuietly() {
    // The writes then fail with EPIPE and EFBIG.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

Path programFolder() {
    std::error_code error;
    // Linux shows the running program as this link; if it cannot be read, the answer is an empty
    // path.
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

// The temporary file sits in the target's own folder, since a rename replaces a file in one step
// only within one file system.
PendingFile::PendingFile(Path target)
    : target_(std::move(target)),
      temporary_(target_.parent_path() / ("." + uniqueSuffix() + std::string(pendingSuffix))) {
    failed_ = !isWholeName(target_) || !createParent(target_);
    if (!failed_) {
        // O_EXCL refuses a name that already exists instead of writing into it, and the umask
        // narrows 0666 as for any ordinary new file.
        descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        check(isOpen());
    }
}

PendingFile::~PendingFile() {
    if (isOpen()) {
        ::close(descriptor_);
    }
    ::unlink(temporary_.c_str());
}

bool PendingFile::write(std::string_view data) {
    // The system may take fewer bytes than offered: if it takes 4 of 10, the loop offers the other
    // 6.
    while (!failed_ && !data.empty()) {
        const auto written = ::write(descriptor_, data.data(), data.size());
        if (written >= 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
        } else {
            // A write interrupted by a signal is simply tried again; any other error ends the loop
            // through `failed_`.
            check(errno == EINTR);
        }
    }
    return !failed_;
}

bool PendingFile::makePrivate() {
    return !failed_ && check(::fchmod(descriptor_, S_IRUSR | S_IWUSR) == 0);
}

bool PendingFile::sync() {
    return !failed_ && check(::fdatasync(descriptor_) == 0);
}

bool PendingFile::commit() {
    // The descriptor is given up before the result is known, so the destructor cannot close it a
    // second time. Closing comes before renaming because an error at close must still keep the old
    // file.
    return !failed_ && check(::close(std::exchange(descriptor_, -1)) == 0) &&
           check(::rename(temporary_.c_str(), target_.c_str()) == 0);
}

// One failure makes all later steps answer false. It reads errno, so it must directly follow the
// call that it judges.
bool PendingFile::check(bool succeeded) {
    if (!succeeded) {
        failed_ = true;
        log::warn("cannot write {}: {}", target_.string(), std::strerror(errno));
    }
    return succeeded;
}

TemporaryFolder::TemporaryFolder() {
    auto name = (fs::temp_directory_path() / "zandrel-XXXXXX").string();
    // mkdtemp replaces the X's inside `name` itself, so the string holds the real path afterwards.
    if (!::mkdtemp(name.data())) {
        throw std::runtime_error(fmt::format("cannot make {}: {}", name, std::strerror(errno)));
    }
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace zandrel
