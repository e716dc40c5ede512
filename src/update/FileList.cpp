#include "update/FileList.h"

#include "engine/io/Disk.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace zandrel {
namespace {

/// Of two entries with one path, the first counts.
std::unordered_map<std::string_view, std::string_view> digestsByPath(const FileList& list) {
    std::unordered_map<std::string_view, std::string_view> digests;
    for (const auto& file : list) {
        digests.emplace(file.path, file.md5);
    }
    return digests;
}

} // namespace

std::optional<FileList> parseFileList(const Json& list) {
    if (!list["listdata"].isArray()) {
        return std::nullopt;
    }
    FileList files;
    std::unordered_set<std::string> listed;
    for (const auto& entry : list["listdata"].items()) {
        const auto folder = entry["path"].text();
        if (!folder) {
            continue;
        }
        auto path = *folder + entry["name"].text().value_or("");
        // A path named twice would be fetched twice against two digests, and one of them must fail.
        if (listed.insert(path).second) {
            auto size = entry["size"].integer();
            if (size && *size < 0) {
                size.reset();
            }
            files.push_back({std::move(path), entry["md5"].text().value_or(""), size});
        }
    }
    return files;
}

bool staysInside(const FileList& list) {
    return std::ranges::all_of(list, isSafeRelativePath, &ListedFile::path);
}

FileList changedFiles(const FileList& installed, const FileList& wanted) {
    const auto digests = digestsByPath(installed);
    auto changed = wanted;
    std::erase_if(changed, [&](const ListedFile& file) {
        const auto found = digests.find(file.path);
        return found != digests.end() && found->second == file.md5;
    });
    return changed;
}

FileList droppedFiles(const FileList& installed, const FileList& wanted) {
    const auto digests = digestsByPath(wanted);
    auto dropped = installed;
    std::erase_if(dropped, [&](const ListedFile& file) { return digests.contains(file.path); });
    return dropped;
}

} // namespace zandrel
