/*
 * Plays the journeys named on the command line one after another and turns their results into an
 * exit code. `main` reads the options once and hands them to `play`, which builds a separate
 * Driver for each journey, so no Driver is carried over from one to the next. A failure inside a
 * journey is printed and returned as false; an error outside one ends the program through main's
 * own handler. Both give exit code 1.
 */
#include "tools/drive/Driver.h"

#include <CLI/CLI.hpp>

namespace {

using namespace zandrel;
using namespace zandrel::drive;

bool play(const Path& journey, const DriverOptions& options, const std::string& size) {
    Driver driver(options);
    // The driver is built outside the try block so that the handler can still ask it for its
    // situation. An exception from its constructor therefore reaches main and ends the whole run.
    try {
        driver.run("window " + size);
        driver.runFile(journey);
        // Whatever a journey did, nothing it leaves behind holds a secret in the clear.
        driver.run("secrets-kept");
        // Stopping comes before the line that reports success, so an exception thrown here still
        // makes the journey fail.
        driver.stop();
        fmt::print("{}: passed ({:.1f} s on the client's clock)\n", journey.string(), driver.clock().monotonic());
        return true;
    } catch (const std::exception& error) {
        fmt::print("{}\n{}: FAILED\n{}\n", driver.situation(), journey.string(), error.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Path> journeys;
    DriverOptions options;
    std::string size = "1920x1080";
    bool listCommands = false;
    CLI::App arguments("Plays journeys: the whole client against the sandbox, with no window.", "zandrel-drive");
    arguments.add_option("journeys", journeys, "Files of commands; see docs/journeys.md");
    arguments.add_option("--shots", options.shotFolder, "Where `shot` writes (default: here)");
    arguments.add_option("--seed", options.seed, "For the client's and the sandbox's randomness (default: 1)");
    arguments.add_option("--size", size, "The window, as WxH (default: 1920x1080)");
    arguments.add_flag("--verbose", options.verbose, "Print every command, packet, request and log line");
    arguments.add_flag("--commands", listCommands, "List the commands of journeys and of the sandbox");
    // Returns from main at once on a bad argument or on --help, before any driver exists.
    CLI11_PARSE(arguments, argc, argv);

    // The log goes to standard error, and must stay in step with what is printed here.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (options.verbose) {
        log::setConsoleLevel(log::Level::Debug);
    }
    try {
        if (listCommands) {
            Driver driver;
            fmt::print("Journey:\n{}Sandbox:\n{}", driver.commands().help(), driver.sandbox().commands().help());
            return 0;
        }
        if (journeys.empty()) {
            throw std::runtime_error("name a journey; see --help");
        }
        // count_if, unlike any_of, goes through the whole list, so a failed journey does not keep
        // the later ones from being played.
        const auto failed = [&](const Path& journey) { return !play(journey, options, size); };
        return std::ranges::count_if(journeys, failed) == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zandrel-drive: {}\n", error.what());
        return 1;
    }
}
