#include "engine/io/KeyValueStore.h"

#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// With a write-ahead log a write survives a kill, and the frame loop need not wait for the disk.
constexpr const char* setUp = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                              "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL)";
/// How long to wait for a second client on the same folder.
constexpr int busyMillis = 100;

Statement prepare(sqlite3* database, const char* text) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, text, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

/// Makes the file when it is missing, and lets no one else read it or the side files, which take its mode when SQLite
/// makes them. A failure is left to the open that follows, which tells it better.
void makePrivate(const Path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) {
        ::fchmod(descriptor, S_IRUSR | S_IWUSR);
        ::close(descriptor);
    }
    for (const auto* side : {"-wal", "-shm"}) {
        ::chmod((file.string() + side).c_str(), S_IRUSR | S_IWUSR);
    }
}

std::string column(const Statement& statement, int index) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.get(), index));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement.get(), index)) : std::string();
}

/// SQLite takes an empty file for a new store and throws away the write-ahead log beside it, though a store that it
/// wrote is never empty and that log may hold every setting.
bool isEmptyFile(const Path& file) {
    std::error_code error;
    return isFile(file) && std::filesystem::file_size(file, error) == 0 && !error;
}

} // namespace

KeyValueStore::KeyValueStore(const Path& file) : file_(file) {
    const bool emptied = isEmptyFile(file);
    makePrivate(file);
    int result = emptied ? SQLITE_NOTADB : load(file);
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) {
        sqlite3_close(std::exchange(database_, nullptr));
        // The log goes with its file: whatever can still be rescued from them is in the pair.
        const auto copy = setAsideDamaged(file);
        const Path journal = file.string() + "-wal";
        if (copy && isFile(journal)) {
            renameFile(journal, copy->string() + "-wal");
        }
        removeFile(file.string() + "-shm");
        log::warn("{} is {}: the settings start from their defaults, and {}", file.string(),
                  emptied ? "empty" : "damaged",
                  copy ? "what it held is kept as " + copy->string() : std::string("it cannot be moved aside"));
        startedAfresh_ = true;
        values_.clear();
        makePrivate(file);
        result = copy ? load(file) : SQLITE_CANTOPEN;
    }
    if (result == SQLITE_OK) {
        return;
    }
    sqlite3_close(std::exchange(database_, nullptr));
    values_.clear();
    canSave_ = false;
    if (openToRead(file)) {
        log::warn("cannot open {} to write: {}; the settings are read, and changes last until the application ends",
                  file.string(), sqlite3_errstr(result));
    } else {
        log::warn("cannot open {}: {}; settings will not be saved", file.string(), sqlite3_errstr(result));
    }
}

bool KeyValueStore::takeStartedAfresh() {
    return std::exchange(startedAfresh_, false);
}

KeyValueStore::~KeyValueStore() {
    sqlite3_close(database_);
}

bool KeyValueStore::has(std::string_view key) const {
    return values_.contains(key);
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const auto text = getString(key);
    return text == "true" || (text != "false" && fallback);
}

std::int64_t KeyValueStore::getInteger(std::string_view key, std::int64_t fallback) const {
    return Json(getString(key)).integer().value_or(fallback);
}

double KeyValueStore::getDouble(std::string_view key, double fallback) const {
    return Json(getString(key)).number().value_or(fallback);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string(fallback) : found->second;
}

bool KeyValueStore::setBool(std::string_view key, bool value) {
    return setString(key, value ? "true" : "false");
}

bool KeyValueStore::setInteger(std::string_view key, std::int64_t value) {
    return setString(key, std::to_string(value));
}

bool KeyValueStore::setDouble(std::string_view key, double value) {
    return setString(key, fmt::to_string(value));
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
    if (!database_) {
        reopen();
    }
    const auto& [storedKey, storedValue] = *values_.insert_or_assign(std::string(key), std::string(value)).first;
    return execute("INSERT OR REPLACE INTO entries VALUES (?, ?)", {storedKey, storedValue});
}

bool KeyValueStore::remove(std::string_view key) {
    if (!database_) {
        reopen();
    }
    const std::string name(key);
    values_.erase(name);
    return execute("DELETE FROM entries WHERE key = ?", {name});
}

bool KeyValueStore::isSaved(std::string_view key) const {
    return has(key) && !unsaved_.contains(key);
}

int KeyValueStore::load(const Path& file, const char* fileSystem) {
    const int flags = fileSystem ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int result = sqlite3_open_v2(file.c_str(), &database_, flags, fileSystem); result != SQLITE_OK) {
        return result;
    }
    sqlite3_busy_timeout(database_, busyMillis);
    if (fileSystem) {
        // The file is as it was: there is nothing to set up, and nothing may be written.
    } else if (const int result = sqlite3_exec(database_, setUp, nullptr, nullptr, nullptr); result != SQLITE_OK) {
        return result;
    }
    const auto rows = prepare(database_, "SELECT key, value FROM entries");
    int result = rows ? sqlite3_step(rows.get()) : sqlite3_errcode(database_);
    for (; result == SQLITE_ROW; result = sqlite3_step(rows.get())) {
        values_[column(rows, 0)] = column(rows, 1);
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

/// The ordinary way to the file needs shared memory beside it, which a full disk cannot give. This one keeps the index
/// of the write-ahead log in the process, and so still finds what the last run wrote, even when a kill left it in the
/// log. It locks the file against other processes while the store lives.
bool KeyValueStore::openToRead(const Path& file) {
    if (isFile(file) && load(file, "unix-excl") == SQLITE_OK) {
        return true;
    }
    sqlite3_close(std::exchange(database_, nullptr));
    values_.clear();
    return false;
}

/// A store that could not be opened at all tries again at each write, since the disk may have room by then. What was
/// set in the meantime is newer than what the disk holds, and is saved first.
bool KeyValueStore::reopen() {
    auto meantime = std::exchange(values_, {});
    makePrivate(file_);
    if (load(file_) != SQLITE_OK) {
        sqlite3_close(std::exchange(database_, nullptr));
        values_ = std::move(meantime);
        return false;
    }
    log::info("{} can be opened again", file_.string());
    for (const auto& key : std::exchange(unsaved_, {})) {
        if (const auto found = meantime.find(key); found != meantime.end()) {
            setString(key, found->second);
        } else {
            remove(key);
        }
    }
    return true;
}

bool KeyValueStore::execute(const char* text, std::initializer_list<std::string_view> arguments) {
    const std::string key(*arguments.begin());
    canSave_ = false;
    if (!database_) {
        unsaved_.insert(key);
        return false;
    }
    if (const auto statement = prepare(database_, text)) {
        int index = 0;
        for (const auto argument : arguments) {
            sqlite3_bind_text(statement.get(), ++index, argument.data(), static_cast<int>(argument.size()),
                              SQLITE_STATIC);
        }
        canSave_ = sqlite3_step(statement.get()) == SQLITE_DONE;
    }
    if (canSave_) {
        unsaved_.erase(key);
        return true;
    }
    unsaved_.insert(key);
    log::warn("cannot save the setting {}: {}", key, sqlite3_errmsg(database_));
    return false;
}

KeyValueStore& store() {
    auto* instance = runtime().find<KeyValueStore>();
    return instance ? *instance : runtime().emplace<KeyValueStore>(files().writablePath() + "store.db");
}

} // namespace zandrel
