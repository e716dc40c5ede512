/*
 * Runs named files of commands against a sandbox, and starts one from its save with those files
 * laid over it. A file is read whole, stripped of blank and comment lines, and run in file order,
 * so a later command acts on what an earlier one left. At a start "default" goes first and resume
 * comes last.
 */
#include "sandbox/core/Scenario.h"

#include "sandbox/core/Sandbox.h"

#include <sstream>

namespace zandrel::sandbox {
namespace {

constexpr std::string_view suffix = ".scenario";

// A name that fails the path check gives nullopt just as an unreadable file does, so applyScenario
// reports both as no such scenario.
std::optional<std::string> readScenario(std::string_view name) {
    return isSafeRelativePath(name) ? readFile(dataFolder() / "scenarios" / fmt::format("{}{}", name, suffix))
                                    : std::nullopt;
}

} // namespace

std::vector<Scenario> listScenarios() {
    std::vector<Scenario> scenarios;
    for (const auto& file : listFiles(dataFolder() / "scenarios")) {
        if (file.ends_with(suffix)) {
            const auto name = file.substr(0, file.size() - suffix.size());
            const auto script = readScenario(name);
            // An unreadable script is still listed, with an empty description.
            CommandLine firstLine(script ? script->substr(0, script->find('\n')) : "");
            scenarios.push_back({name, firstLine.accept("#") ? firstLine.rest() : ""});
        }
    }
    return scenarios;
}

void applyScenario(Sandbox& sandbox, std::string_view name) {
    const auto script = readScenario(name);
    if (!script) {
        std::string names;
        for (const auto& scenario : listScenarios()) {
            names += " " + scenario.name;
        }
        throw CommandError(fmt::format("no scenario '{}'; there are:{}", name, names));
    }
    for (const auto& line : scriptLines(*script)) {
        try {
            sandbox.run(line.text);
        } catch (const CommandError& error) {
            // Commands above the failing line have taken effect and stay so. Only a CommandError
            // gains the file and line; other exceptions pass through unchanged.
            throw CommandError(fmt::format("{}{}:{}: {}", name, suffix, line.number, error.what()));
        }
    }
}

std::unique_ptr<Sandbox> launchSandbox(const Clock& clock, const SandboxOptions& options,
                                       const std::vector<std::string>& scenarios,
                                       const std::function<void(const std::string&)>& console) {
    auto sandbox = std::make_unique<Sandbox>(clock, options);
    // Scenarios speak as they are applied: a room that one opens says its number then.
    sandbox->console.connect(console).detach();
    applyScenario(*sandbox, "default");
    for (const auto& name : scenarios) {
        if (name != "default") {
            applyScenario(*sandbox, name);
        }
    }
    sandbox->resume();
    return sandbox;
}

std::vector<ScriptLine> scriptLines(const std::string& script) {
    std::vector<ScriptLine> lines;
    std::istringstream stream(script);
    int number = 1;
    for (std::string text; std::getline(stream, text); ++number) {
        // Skipped lines still count: in "# a", a blank line and "x", the command x is number 3.
        if (CommandLine line(text); !line.atEnd() && !line.nextStartsWith('#')) {
            lines.push_back({number, line.rest()});
        }
    }
    return lines;
}

} // namespace zandrel::sandbox
