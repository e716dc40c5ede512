/*
 * Parses the command line into one Arguments value, launches the sandbox with it, then loops: wait
 * on the reactor, poll the sandbox, print what the journal flagged. A signal ends the loop through
 * a flag, so the sandbox is torn down by leaving serve() in the normal way. An exception from
 * launching or serving reaches main, which prints one line to stderr and returns 1.
 */
#include "sandbox/core/Sandbox.h"
#include "sandbox/core/Scenario.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <random>

namespace {

using namespace zandrel;
using namespace zandrel::sandbox;

constexpr double secondsBetweenTicks = 0.02;

// A signal handler may do little more than set a flag of this type. The loop in serve() tests it
// once a turn, so a stop takes effect after the current wait and poll.
volatile std::sig_atomic_t stopRequested = 0;

struct Arguments {
    // The seed is drawn when the value is built, before parsing, so --seed replaces it and a run
    // without that option gets a fresh one.
    SandboxOptions options{.seed = std::random_device()(), .fixedPorts = true};
    std::string scenario = "default";
    Path clientSettings;
    bool verbose = false;
};

void say(std::string_view line) {
    fmt::print("sandbox: {}\n", line);
    std::fflush(stdout);
}

void serve(const Arguments& arguments) {
    const SystemClock clock;
    const auto started = launchSandbox(clock, arguments.options, {arguments.scenario}, say);
    Sandbox& sandbox = *started;
    if (arguments.verbose) {
        sandbox.journal()
            .onEntry
            .connect(
                [](const Journal::Entry& entry) { say((entry.sender == Sender::Client ? "> " : "< ") + entry.line); })
            .detach();
    }
    if (!arguments.clientSettings.empty() && !writeFile(arguments.clientSettings, sandbox.clientSettings().dump(4))) {
        throw std::runtime_error("cannot write " + arguments.clientSettings.string());
    }
    say(fmt::format("play money only; login server on port {}, web API at {}", sandbox.login().port(),
                    sandbox.web().url()));
    while (!stopRequested) {
        sandbox.reactor().wait(secondsBetweenTicks);
        sandbox.poll();
        for (const auto& flag : sandbox.journal().takeFlags()) {
            say("illegal message: " + flag);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("A play-money stand-in for the servers, on loopback only.", "zandrel-sandbox");
    app.add_option("--scenario", arguments.scenario, "The state to start in, laid over the default one");
    app.add_option("--save", arguments.options.saveFile,
                   "Keep accounts, the ledger, what players make and a hand in play in this file");
    app.add_option("--client-settings", arguments.clientSettings, "Once listening, write a client's settings here");
    app.add_option("--seed", arguments.options.seed, "Repeat the deals and draws of an earlier run");
    // The leading "!" makes this a negating flag in CLI11: giving --free-ports sets fixedPorts to
    // false.
    app.add_flag("!--free-ports", arguments.options.fixedPorts, "Listen on any free ports");
    app.add_flag("--verbose", arguments.verbose, "Print every packet and request");
    CLI11_PARSE(app, argc, argv);

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int) { stopRequested = 1; });
    }
    try {
        serve(arguments);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zandrel-sandbox: {}\n", error.what());
        return 1;
    }
}
