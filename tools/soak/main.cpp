/*
 * Runs one of three long soaks, chosen by a subcommand, and reports the outcome through the exit
 * code: 0 for a pass, 1 for an exception. The subcommands fill one shared set of options, from
 * which a line that describes the run is built. That line is printed before the soak starts and
 * again with the verdict, so a run that dies midway has still shown its seed.
 */
#include "tools/soak/Soak.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    using namespace zandrel;
    soak::SoakOptions options;
    Path program;
    CLI::App arguments("Long runs that look for faults; docs/soak.md describes them.", "zandrel-soak");
    arguments.require_subcommand(1);
    // All three subcommands bind the same options, which works because exactly one of them must be
    // given. The command is returned so that the caller can add options of its own.
    const auto add = [&](const char* name, const char* what, const char* counted) {
        auto* command = arguments.add_subcommand(name, what);
        command->add_option("count", options.count, counted)->required()->check(CLI::Range(1, 100'000'000));
        command->add_option("--seed", options.seed, "Repeats a run (default: 1)");
        command->add_flag("--verbose", options.verbose, "Print every command, packet and request");
        return command;
    };
    add("hands", "A scripted player plays hands while links fail and the app is sent away and restarted", "Hands");
    auto* monkey =
        add("monkey", "Random taps, drags, typing and back keys over every scenario, with replies delayed and refused",
            "Events");
    monkey->add_option("--scenario", options.scenarios, "Only this scenario; may be given again");
    monkey->add_option("--route", options.routes, "Only this route to the friend features; may be given again");
    add("kill", "The program is killed while it unpacks, updates and writes its settings", "Kills")
        ->add_option("--program", program, "The zandrel program")
        ->required();
    // For --help or a bad argument this macro returns from main with CLI11's exit code, so the
    // code below runs only with options that parsed.
    CLI11_PARSE(arguments, argc, argv);

    // The log goes to standard error, and must stay in step with what is printed here.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (options.verbose) {
        log::setConsoleLevel(log::Level::Debug);
    }
    const auto* chosen = arguments.get_subcommands().front();
    auto repeat = fmt::format("{} {} --seed {}", chosen->get_name(), options.count, options.seed);
    for (const auto& scenario : options.scenarios) {
        repeat += " --scenario " + scenario;
    }
    // The quotes make a shell take a route with spaces as one argument, as in --route 'a b'.
    for (const auto& route : options.routes) {
        repeat += fmt::format(" --route '{}'", route);
    }
    fmt::print("soak {}\n", repeat);
    try {
        if (chosen->get_name() == "hands") {
            soak::soakHands(options);
        } else if (chosen->get_name() == "monkey") {
            soak::soakMonkey(options);
        } else {
            soak::soakKills(options, program);
        }
        fmt::print("soak {}: passed\n", repeat);
        return 0;
    } catch (const std::exception& error) {
        fmt::print("{}\nsoak {}: FAILED; the same seed repeats it\n", error.what(), repeat);
        return 1;
    }
}
