/*
 * Hands back a parsed value while the files it was made from still look the same. Each source name
 * is stored with the stamp it had during the making, and a lookup stamps the names again and drops
 * the entry at the first difference, so that the caller makes the value anew and stores it through
 * `keep`.
 */
#include "engine/io/ParsedFiles.h"

#include "engine/core/Runtime.h"

#include <sys/stat.h>

namespace zandrel {

std::optional<FileStamp> stampOf(std::string_view name) {
    auto path = files().find(name);
    struct stat status {};
    if (!path || ::stat(path->c_str(), &status) != 0) {
        return std::nullopt;
    }
    // Seconds and nanoseconds join in one number, so 2 s and 5 ns give 2'000'000'005.
    constexpr std::int64_t nanosecondsASecond = 1'000'000'000;
    return FileStamp{.path = std::move(*path),
                     .inode = status.st_ino,
                     .size = static_cast<std::uint64_t>(status.st_size),
                     .changedNanoseconds = status.st_mtim.tv_sec * nanosecondsASecond + status.st_mtim.tv_nsec};
}

std::shared_ptr<const void> ParsedFiles::find(const std::string& key, std::type_index type) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return nullptr;
    }
    auto& entry = found->second;
    const auto generation = files().generation();
    // Sources are stamped again only once the generation has moved on since the last check. A name
    // that found nothing then and finds nothing now compares equal, so it does not spoil the
    // entry.
    const bool unchanged = entry.type == type && (entry.checked == generation ||
                                                  std::ranges::all_of(entry.sources.stamps_, [](const auto& source) {
                                                      return stampOf(source.first) == source.second;
                                                  }));
    if (!unchanged) {
        entries_.erase(found);
        return nullptr;
    }
    entry.checked = generation;
    return entry.value;
}

void ParsedFiles::keep(const std::string& key, std::type_index type, Sources sources,
                       std::shared_ptr<const void> value) {
    entries_.insert_or_assign(
        key,
        Entry{.type = type, .sources = std::move(sources), .value = std::move(value), .checked = files().generation()});
}

ParsedFiles& parsedFiles() {
    return runtime().obtain<ParsedFiles>();
}

} // namespace zandrel
