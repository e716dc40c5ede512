#include "app/Client.h"
#include "app/DesktopHost.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>

#include <random>

namespace {

using namespace zandrel;

Path defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return Path(data) / "zandrel";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return Path(home) / ".local/share/zandrel";
    }
    throw std::runtime_error("there is no home folder; name a writable folder with --data");
}

} // namespace

int main(int argc, char** argv) {
    Path config;
    Path data;
    bool mute = false;
    bool verbose = false;
    CLI::App arguments("Zandrel Rummy", "zandrel");
    arguments.add_option("--config", config, "The settings file that names the servers")->required();
    arguments.add_option("--data", data, "The writable folder (default: zandrel under XDG_DATA_HOME)");
    arguments.add_flag("--mute", mute, "Open no sound device");
    arguments.add_flag("--verbose", verbose, "Print the whole log, not only warnings");
    CLI11_PARSE(arguments, argc, argv);

    // A peer that has gone, or a full disk, is an error of one write, not the end of the program.
    failRefusedWritesQuietly();
    // The writable folder holds the device's identity, on which a guest's account hangs: whatever this program makes
    // is the player's alone.
    ::umask(S_IRWXG | S_IRWXO);
    if (verbose) {
        log::setConsoleLevel(log::Level::Debug);
    }
    try {
        const SystemClock clock;
        Client client(clock, {.settings = Settings::load(config),
                              .dataFolder = data.empty() ? defaultDataFolder() : data,
                              .seed = std::random_device()(),
                              .window = WindowOptions{.title = "Zandrel Rummy", .sound = !mute},
                              .host = std::make_shared<DesktopHost>()});
        client.start();
        runtime().get<Window>().run();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zandrel: {}\n", error.what());
        return 1;
    }
}
