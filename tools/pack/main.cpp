/*
 * Stages the assets for the client or publishes them for an update server. Staging is skipped
 * while a saved stamp matches the present state; publishing is not. Exit codes are 2 for wrong
 * usage, 1 for a failure and 0 otherwise.
 */
#include "tools/pack/Package.h"

#include <cstdio>

namespace {

using namespace zandrel;

constexpr const char* usage =
    R"(Usage: zandrel-pack stage ASSETS BUILD      makes BUILD/package, which the client starts from
       zandrel-pack publish ASSETS FOLDER   makes the folder that an update server publishes
)";

void stageIfChanged(const Path& assets, const Path& build) {
    const auto package = build / "package";
    const auto cache = build / "package-cache";
    // Evaluated anew at each call, because staging changes the package's own fingerprint.
    const auto state = [&] {
        return pack::fingerprint(assets) + pack::fingerprint(package) +
               pack::fingerprint(programFolder(), "zandrel-pack");
    };
    if (readFile(cache / "staged") != state()) {
        pack::stage(pack::collect(assets, cache), package);
        // Written last, so that a staging that throws leaves the old stamp and the next run tries
        // again.
        writeFile(cache / "staged", state());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view verb = argc == 4 ? argv[1] : "";
    if ((verb != "stage" && verb != "publish") || !isDirectory(argv[2])) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        if (verb == "stage") {
            stageIfChanged(argv[2], argv[3]);
        } else {
            pack::publish(pack::collect(argv[2], TemporaryFolder().path()), argv[3]);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zandrel-pack: error: {}\n", error.what());
        return 1;
    }
}
