// Archives from the update server, unpacked into a folder that nothing may leave.
#include "engine/io/Archive.h"
#include "engine/io/Disk.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static const TemporaryFolder scratch;
    const Path archive = scratch.path() / "input.zip";
    const Path folder = scratch.path() / "unpacked";
    // The scratch folder lasts for the whole process, so an earlier input's files must go first,
    // or the checks below would blame this archive for them.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!writeFile(archive, {reinterpret_cast<const char*>(data), size})) {
        throw std::runtime_error("cannot write the archive");
    }
    const auto result = unzip(archive, folder);
    // Walks the parent of the target folder, so that an entry named "../x" shows up as "x" beside
    // the two expected names.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
        const auto where = entry.path().lexically_relative(scratch.path());
        if (where != "input.zip" && *where.begin() != "unpacked") {
            throw std::logic_error("an archive wrote outside its folder: " + where.string());
        }
    }
    // A failed unzip must leave nothing behind, not even the entries unpacked before the error.
    if (!result.ok() && !std::filesystem::is_empty(folder)) {
        throw std::logic_error("a failed unzip left files: " + result.error);
    }
    return 0;
}
