#pragma once

#include "engine/io/Disk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace zandrel {

/// Settings and counters that outlast the process. Each write is stored at once, so there is nothing to flush.
///
/// A damaged or empty file is set aside, as `setAsideDamaged` says, and the store starts empty. When the disk refuses a
/// write, the setter logs why and answers false, and the value holds until the application ends. A store that cannot be
/// opened for writing, as on a full disk, is still read. The file and its side files are this user's alone.
class KeyValueStore {
public:
    explicit KeyValueStore(const Path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool has(std::string_view key) const;
    /// A key that is absent, or does not read as the kind asked for, gives the fallback.
    bool getBool(std::string_view key, bool fallback = false) const;
    std::int64_t getInteger(std::string_view key, std::int64_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    bool setBool(std::string_view key, bool value);
    bool setInteger(std::string_view key, std::int64_t value);
    bool setDouble(std::string_view key, double value);
    bool setString(std::string_view key, std::string_view value);
    bool remove(std::string_view key);

    /// Whether the key's value is on the disk, not only in memory.
    bool isSaved(std::string_view key) const;
    /// False while the disk refuses: since the store could only be opened for reading, or since its last write failed.
    bool canSave() const { return canSave_; }
    /// Whether the store started empty since its file was damaged. True at the first ask only, so that the player
    /// is told once.
    bool takeStartedAfresh();

private:
    int load(const Path& file, const char* fileSystem = nullptr);
    bool openToRead(const Path& file);
    bool reopen();
    bool execute(const char* text, std::initializer_list<std::string_view> arguments);

    Path file_;
    sqlite3* database_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
    /// Keys whose value in memory the disk has refused.
    std::set<std::string, std::less<>> unsaved_;
    bool canSave_ = true;
    bool startedAfresh_ = false;
};

/// The application's store, in the writable folder.
KeyValueStore& store();

} // namespace zandrel
