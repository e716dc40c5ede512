/*
 * Looks a face up in memory first, then on disk, and registers what it reads as a frame under the
 * user's save name, so that the next lookup ends in memory. Downloads lie in the folder of the
 * user id, while findByCustomId searches the folder of the custom id. An index in the folder, not
 * a directory scan, tells the search by custom id and the clean-ups which files there are.
 */
#include "ui/avatar/FaceCache.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Pictures.h"

namespace zandrel::faceCache {
namespace {

constexpr const char* indexName = "face.vt";

Path folderOf(std::uint32_t id) {
    return root() / std::to_string(id);
}

// User 7 with custom id 42 gets "42_custom_42.vt"; with custom id 0 it is "0_custom_0.vt".
std::string fileName(const HeadInfo& info) {
    return fmt::format("{0}_custom_{0}.vt", info.dwCustomID);
}

bool isCustom(std::string_view name) {
    return name.find("custom") != std::string_view::npos;
}

// A missing or malformed index gives an empty list. Names that fail isSafeRelativePath are
// skipped, since callers join them to the folder to read or delete files.
std::vector<std::string> readIndex(const Path& folder) {
    const auto text = isFile(folder / indexName) ? readFile(folder / indexName) : std::nullopt;
    const Json index = Json::parse(text.value_or("")).value_or(Json());
    std::vector<std::string> names;
    for (const Json& item : index.items()) {
        if (const auto name = item.text(); name && isSafeRelativePath(*name)) {
            names.push_back(*name);
        }
    }
    return names;
}

void writeIndex(const Path& folder, const std::vector<std::string>& names) {
    if (isDirectory(folder)) {
        writeFile(folder / indexName, names.empty() ? "{}" : Json::array({names.begin(), names.end()}).dump());
    }
}

// A size that cannot be read counts as not oversized, and a file of exactly 2097152 bytes still
// passes.
bool isOversized(const Path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > static_cast<std::uintmax_t>(maxPictureBytes);
}

/// The frame's name holds the user id, since all pictures of third parties have the custom id 0.
PicturePtr load(const HeadInfo& info, const Path& file) {
    if (isFile(file) && isOversized(file)) {
        log::warn("a kept face of more than {} bytes is deleted unread", maxPictureBytes);
        removeFile(file);
        return nullptr;
    }
    auto picture = isFile(file) ? pictures().find(file.string()) : nullptr;
    if (picture) {
        pictures().addFrame(saveName(info), picture);
    }
    return picture;
}

// Clears the frame named after the folder, the picture held by path and the file itself, so that
// memory does not go on serving a deleted file.
void drop(std::uint32_t folderId, const std::string& name) {
    pictures().removeFrame(fmt::format("{}/{}", folderId, name));
    pictures().forget((folderOf(folderId) / name).string());
    removeFile(folderOf(folderId) / name);
}

} // namespace

Path root() {
    return Path(files().writablePath()) / "face";
}

std::string saveName(const HeadInfo& info) {
    return fmt::format("{}/{}", info.dwUserID, fileName(info));
}

PicturePtr findDownloaded(const HeadInfo& info) {
    const auto known = pictures().frame(saveName(info));
    return known ? known : load(info, root() / saveName(info));
}

PicturePtr findByCustomId(const HeadInfo& info) {
    if (auto known = pictures().frame(saveName(info))) {
        return known;
    }
    const Path folder = folderOf(info.dwCustomID);
    for (const auto& name : readIndex(folder)) {
        if (auto picture = load(info, folder / name)) {
            return picture;
        }
    }
    return nullptr;
}

// The save name is the same for every download with these ids, so the old frame and picture must
// go before findDownloaded, which would otherwise return them instead of the new file.
PicturePtr adoptDownload(const HeadInfo& info) {
    writeIndex(folderOf(info.dwUserID), {fileName(info)});
    pictures().removeFrame(saveName(info));
    pictures().forget((root() / saveName(info)).string());
    return findDownloaded(info);
}

// The index is left as it is; adoptDownload replaces it with the one new name once the download
// has finished.
void dropForeignFiles(const HeadInfo& info) {
    for (const auto& name : readIndex(folderOf(info.dwUserID))) {
        if (!isCustom(name)) {
            drop(info.dwUserID, name);
        }
    }
}

void dropOtherCustomFiles(const HeadInfo& info) {
    std::vector<std::string> kept;
    for (const auto& name : readIndex(folderOf(info.dwCustomID))) {
        if (!isCustom(name)) {
            kept.push_back(name);
        } else if (name != fileName(info)) {
            drop(info.dwCustomID, name);
        }
    }
    writeIndex(folderOf(info.dwCustomID), kept);
}

} // namespace zandrel::faceCache
