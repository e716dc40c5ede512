// The file lists of the update server: parsed, checked to stay inside their folder and compared.
#include "update/FileList.h"
#include "engine/io/Disk.h"

#include <stdexcept>

// Input that is not JSON, or not a file list, ends the run quietly; a parsed list that breaks a
// property checked below throws.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    const auto json = Json::parse({reinterpret_cast<const char*>(data), size});
    if (!json) {
        return 0;
    }
    const auto list = parseFileList(*json);
    if (!list) {
        return 0;
    }
    if (staysInside(*list)) {
        for (const auto& file : *list) {
            const Path path(file.path);
            // The search compares whole path components, so "a/../b" is caught while "a..b"
            // passes.
            if (path.is_absolute() || std::ranges::find(path, "..") != path.end()) {
                throw std::logic_error("a list that leaves its folder passed as one that stays: " + file.path);
            }
        }
    }
    const FileList none;
    // Against an empty list each entry must count as changed, repeated ones included; against
    // itself, a list changes and drops nothing.
    if (changedFiles(none, *list).size() != list->size() || !droppedFiles(*list, *list).empty() ||
        !changedFiles(*list, *list).empty()) {
        throw std::logic_error("a list differs from itself");
    }
    return 0;
}
