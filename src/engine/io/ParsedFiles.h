#pragma once

#include "engine/io/Files.h"

#include <memory>
#include <typeindex>

namespace zandrel {

/// What a name of the search paths finds: the file, as it was when something was made from it.
struct FileStamp {
    Path path;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

/// The file that `name` finds now, or nothing when it finds none.
std::optional<FileStamp> stampOf(std::string_view name);

/// What was made from resource files, such as a table or a layout read and parsed, kept for as long as every name that
/// it was made from still finds the same file, unchanged. Entering a table and leaving it again changes the search
/// paths twice; the texts and layouts that both find alike are not read again.
///
/// The application makes one as it starts, unless it is given one: a process that starts it many times may share one
/// between the starts, since nothing in it depends on the run that made it.
class ParsedFiles {
public:
    /// The names that a value was made from. A name that finds no file counts as well: once it finds one, the value
    /// is made again.
    class Sources {
    public:
        void add(std::string_view name) { stamps_.emplace_back(std::string(name), stampOf(name)); }

    private:
        friend ParsedFiles;
        std::vector<std::pair<std::string, std::optional<FileStamp>>> stamps_;
    };

    /// The value kept under `key`, or the one that `make(sources)` returns, once it has added to `sources` every
    /// name that it reads. A value that `make` throws for is not kept.
    template <typename T, typename Make>
    std::shared_ptr<const T> get(const std::string& key, Make&& make) {
        if (auto value = find(key, typeid(T))) {
            return std::static_pointer_cast<const T>(value);
        }
        Sources sources;
        auto made = std::make_shared<const T>(make(sources));
        keep(key, typeid(T), std::move(sources), made);
        return made;
    }

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::type_index type;
        Sources sources;
        std::shared_ptr<const void> value;
        /// The generation of the files under which the sources were last seen unchanged.
        unsigned checked = 0;
    };

    std::shared_ptr<const void> find(const std::string& key, std::type_index type);
    void keep(const std::string& key, std::type_index type, Sources sources, std::shared_ptr<const void> value);

    std::unordered_map<std::string, Entry> entries_;
};

/// The application's.
ParsedFiles& parsedFiles();

} // namespace zandrel
