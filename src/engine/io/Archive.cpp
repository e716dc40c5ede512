/*
 * Writes zip archives in one pass and unpacks them in small steps, both through libzip. Unpacking
 * goes through fixed stages: the names are checked, the entries are unpacked into a holding folder
 * inside the target, and the files are then moved into place, so an archive that proves damaged is
 * found out before anything is replaced. The blocking call runs the steps in a loop, while the
 * asynchronous one posts one batch at a time to the scheduler; both drive the same object. Inside,
 * a failure travels as std::runtime_error, and it leaves as the error text of a result.
 */
#include "engine/io/Archive.h"

#include "engine/core/Runtime.h"

#include <zip.h>

#include <fstream>
#include <set>

namespace zandrel {
namespace {

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// 1980-01-01, the format's first day, in its own notation.
constexpr zip_uint16_t fixedDate = (1 << 5) | 1;
constexpr zip_uint32_t compressionLevel = 3;
constexpr std::size_t chunkSize = 64 << 10;
/// A step is one chunk read or one file moved.
constexpr int stepsPerFrame = 96;
/// Keeps a small hostile archive from filling the disk.
constexpr std::uint64_t maxUnpackedSize = std::uint64_t(2) << 30;

// The deleter discards, so an archive that goes out of scope without a zip_close writes nothing.
// The reason is copied into a string before zip_error_fini frees the text.
Zip openZip(const Path& archive, int flags) {
    int code = 0;
    Zip zip(zip_open(archive.c_str(), flags, &code), zip_discard);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(reason);
    }
    return zip;
}

void addEntry(zip_t* zip, const ArchiveEntry& entry) {
    // The last argument leaves the buffer with the entry. libzip reads it only at zip_close, so
    // the entries must stay alive and unchanged until then.
    auto* source = zip_source_buffer(zip, entry.data.data(), entry.data.size(), 0);
    const auto index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // zip_file_add takes over the source only when it succeeds; after a failure it must be freed
    // here.
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error(fmt::format("{}: {}", entry.name, zip_strerror(zip)));
    }
    // Without a fixed time the entry would carry the current one, and the same entries would give
    // different bytes.
    zip_file_set_dostime(zip, index, 0, fixedDate, 0);
    zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, compressionLevel);
}

ArchiveResult failure(const Path& archive, const std::exception& error) {
    return {fmt::format("{}: {}", archive.filename().string(), error.what())};
}

/// Why the entries cannot all take their places in `folder`, if they cannot: a name that would be a file and a folder
/// at once, within the archive or against what the folder holds.
std::optional<std::string> clashOf(const std::vector<std::string>& names, const Path& folder) {
    // The set holds views into `names`. A name that occurs twice counts once here and is no clash.
    const std::set<std::string_view> files(names.begin(), names.end());
    for (const auto& name : names) {
        if (isDirectory(folder / name)) {
            return fmt::format("\"{}\" is a folder", name);
        }
        // Tries each parent in turn: "a/b/c.txt" gives "a", then "a/b".
        for (auto slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            const auto parent = std::string_view(name).substr(0, slash);
            std::error_code error;
            // The link itself is looked at, so a link that leads nowhere still counts as something
            // in the way.
            const auto status = std::filesystem::symlink_status(folder / parent, error);
            if (files.contains(parent) ||
                (std::filesystem::exists(status) && !std::filesystem::is_directory(folder / parent, error))) {
                return fmt::format("\"{}\" cannot be a folder for \"{}\"", parent, name);
            }
        }
    }
    return std::nullopt;
}

/// Unpacks every entry into a holding folder, and only then moves them into place. The files that they replace wait
/// in the holding folder until the last has moved, so that a move that fails puts back all that went before it: an
/// update is applied whole or not at all.
class Unpacker {
public:
    // Only chooses the holding folder's name; nothing is made on disk until the first `run`.
    // `holding_` is built from the member `folder_`, which must therefore stay declared before it.
    Unpacker(Path archive, Path folder)
        : archive_(std::move(archive)), folder_(std::move(folder)), holding_(holdingFolderIn(folder_)) {}
    ~Unpacker() { removeHolding(); }

    /// The result, once there is one.
    std::optional<ArchiveResult> run(int steps) {
        try {
            if (!zip_) {
                open();
            }
            // A file with content takes at least three steps: a read, an empty read that shows its
            // end, and a move. So 96 steps cover at most 32 such files from start to end.
            for (; steps > 0 && moved_ < entries_.size(); --steps) {
                // Moves begin only once the last entry is unpacked, which keeps damage and a full
                // disk from being discovered between two moves.
                unpacked_ < entries_.size() ? unpackChunk() : moveEntry();
            }
        } catch (const std::runtime_error& error) {
            // The order matters: the replaced files wait in the holding folder, and removing it
            // first would destroy them.
            putBack();
            removeHolding();
            return failure(archive_, error);
        }
        if (moved_ < entries_.size()) {
            return std::nullopt;
        }
        removeHolding();
        return ArchiveResult();
    }

    double progress() const {
        // Each entry counts twice, once unpacked and once moved: with 4 entries unpacked and 2 of
        // them moved, 6 / 8 gives 0.75. An empty archive counts as done, which also avoids
        // dividing by zero.
        return entries_.empty() ? 1 : static_cast<double>(unpacked_ + moved_) / (2.0 * std::ssize(entries_));
    }

private:
    struct Entry {
        zip_uint64_t index;
        std::string name;
        /// Where the file that it replaces waits, once it has moved.
        std::optional<Path> replaced{};
    };

    void open() {
        zip_ = openZip(archive_, ZIP_RDONLY);
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip_.get(), 0); ++index) {
            const char* found = zip_get_name(zip_.get(), index, 0);
            // A name that libzip cannot give becomes empty, which isSafeRelativePath refuses.
            const std::string name = found ? found : "";
            if (!isSafeRelativePath(name)) {
                throw std::runtime_error(fmt::format("the entry \"{}\" would leave its folder", name));
            }
            // Entries for folders are skipped; renameFile makes the folders that files need.
            if (!name.ends_with('/')) {
                entries_.push_back({static_cast<zip_uint64_t>(index), name});
            }
        }
        std::vector<std::string> names;
        std::ranges::transform(entries_, std::back_inserter(names), &Entry::name);
        if (const auto clash = clashOf(names, folder_)) {
            throw std::runtime_error(*clash);
        }
        if (!createDirectories(holding_)) {
            throw std::runtime_error("cannot make the folder");
        }
    }

    // Files in the holding folder are named by their position, "0", "1" and so on, so entries that
    // share a name or lie in subfolders need no care here.
    void unpackChunk() {
        const auto& entry = entries_[unpacked_];
        if (!input_) {
            input_.reset(zip_fopen_index(zip_.get(), entry.index, 0));
            output_.open(holding_ / std::to_string(unpacked_), std::ios::binary);
        }
        const auto size = input_ ? zip_fread(input_.get(), chunk_.data(), chunk_.size()) : -1;
        if (size < 0) {
            throw std::runtime_error(fmt::format("the entry \"{}\" is damaged", entry.name));
        }
        // Counts the bytes that really come out, over all entries together and before they are
        // written, rather than the sizes that the archive declares.
        total_ += size;
        if (total_ > maxUnpackedSize) {
            throw std::runtime_error("it unpacks to too much");
        }
        // Flushed at once, so that a full disk shows here, while the entry is known. An output
        // that failed to open is caught here too, even for an empty entry.
        if (!output_.write(chunk_.data(), size).flush()) {
            throw std::runtime_error(fmt::format("cannot write \"{}\"", entry.name));
        }
        // A read of zero bytes is the end of the entry; the next step opens the following one.
        if (size == 0) {
            input_.reset();
            output_.close();
            ++unpacked_;
        }
    }

    void moveEntry() {
        auto& entry = entries_[moved_];
        const Path target = folder_ / entry.name;
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            // If entries 0 and 1 are both "a.txt", "replaced-0" holds the user's old file and
            // "replaced-1" the file that entry 0 brought.
            const Path kept = holding_ / fmt::format("replaced-{}", moved_);
            if (!renameFile(target, kept)) {
                throw std::runtime_error(fmt::format("cannot replace \"{}\"", entry.name));
            }
            entry.replaced = kept;
        }
        if (!renameFile(holding_ / std::to_string(moved_), target)) {
            // This entry is not yet counted in `moved_`, so `putBack` would pass it over; its old
            // file has to return here.
            if (entry.replaced) {
                renameFile(*entry.replaced, target);
            }
            throw std::runtime_error(fmt::format("cannot write \"{}\"", entry.name));
        }
        ++moved_;
    }

    /// Undoes the moves made, the last first, since two entries may share a name.
    void putBack() {
        for (auto entry = std::make_reverse_iterator(entries_.begin() + static_cast<std::ptrdiff_t>(moved_));
             entry != entries_.rend(); ++entry) {
            const Path target = folder_ / entry->name;
            // A target that replaced nothing was not there before, so undoing its move means
            // removing it.
            if (entry->replaced ? !renameFile(*entry->replaced, target) : !removeFile(target)) {
                log::warn("\"{}\" of {} cannot be put back as it was", entry->name, archive_.string());
            }
        }
        moved_ = 0;
    }

    void removeHolding() {
        std::error_code ignored;
        std::filesystem::remove_all(holding_, ignored);
    }

    Path archive_;
    Path folder_;
    Path holding_;
    // Must stay declared before `input_`: members are destroyed in reverse order, and the open
    // entry has to be closed before its archive is discarded.
    Zip zip_{nullptr, zip_discard};
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> input_{nullptr, zip_fclose};
    std::ofstream output_;
    std::vector<char> chunk_ = std::vector<char>(chunkSize);
    std::vector<Entry> entries_;
    std::size_t unpacked_ = 0;
    std::size_t moved_ = 0;
    std::uint64_t total_ = 0;
};

// Posts itself again until there is a result. The copied shared pointer keeps the unpacker alive
// between batches.
void unpackNextFrame(std::shared_ptr<Unpacker> unpacker, std::function<void(const ArchiveResult&)> onDone,
                     std::function<void(double)> onProgress) {
    scheduler().post([=] {
        const auto result = unpacker->run(stepsPerFrame);
        // A failed run reports no progress; a successful one reports 1 before `onDone` is called.
        if (onProgress && (!result || result->ok())) {
            guarded("unzip progress", [&] { onProgress(unpacker->progress()); });
        }
        if (!result) {
            unpackNextFrame(unpacker, onDone, onProgress);
        } else if (onDone) {
            onDone(*result);
        }
    });
}

} // namespace

ArchiveResult writeZip(const Path& archive, const std::vector<ArchiveEntry>& entries) {
    try {
        if (archive.has_parent_path()) {
            createDirectories(archive.parent_path());
        }
        auto zip = openZip(archive, ZIP_CREATE | ZIP_TRUNCATE);
        for (const auto& entry : entries) {
            addEntry(zip.get(), entry);
        }
        // The archive is written only here. If that fails, `zip` still owns the handle, so its
        // error can be read and the deleter discards it.
        if (zip_close(zip.get()) != 0) {
            throw std::runtime_error(zip_strerror(zip.get()));
        }
        [[maybe_unused]] auto* closed = zip.release(); // A close that succeeds frees it.
        return {};
    } catch (const std::runtime_error& error) {
        return failure(archive, error);
    }
}

ArchiveResult unzip(const Path& archive, const Path& folder) {
    Unpacker unpacker(archive, folder);
    while (true) {
        if (const auto result = unpacker.run(stepsPerFrame)) {
            return *result;
        }
    }
}

void unzipAsync(Path archive, Path folder, std::function<void(const ArchiveResult&)> onDone,
                std::function<void(double)> onProgress) {
    unpackNextFrame(std::make_shared<Unpacker>(std::move(archive), std::move(folder)), std::move(onDone),
                    std::move(onProgress));
}

} // namespace zandrel
