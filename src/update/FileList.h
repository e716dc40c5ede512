#pragma once

#include "engine/io/Json.h"

namespace zandrel {

/// One entry of a "filemd5List.json".
struct ListedFile {
    std::string path; ///< The entry's "path" and "name", joined.
    std::string md5;
    /// The entry's "size": no byte past it is fetched. None when the list gives no size that a file can have.
    std::optional<std::int64_t> size{};

    bool operator==(const ListedFile&) const = default;
};

using FileList = std::vector<ListedFile>;

/// Nothing when there is no "listdata" array. Entries without a "path" are left out, and of two entries with one path
/// the first counts.
std::optional<FileList> parseFileList(const Json& list);

/// Whether every entry names a file inside the folder that the list is joined to.
bool staysInside(const FileList& list);

/// The entries of `wanted` that `installed` lacks or holds with another digest.
FileList changedFiles(const FileList& installed, const FileList& wanted);
/// The entries of `installed` that `wanted` no longer names.
FileList droppedFiles(const FileList& installed, const FileList& wanted);

} // namespace zandrel
