#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A scenario is a named starting state: the file sandbox/scenarios/NAME.scenario of sandbox commands, whose first line
// is a comment that describes it.
namespace zandrel {
class Clock;
} // namespace zandrel

namespace zandrel::sandbox {

class Sandbox;
struct SandboxOptions;

struct Scenario {
    std::string name;
    std::string description;
};

std::vector<Scenario> listScenarios();
/// Throws CommandError, naming the line at fault.
void applyScenario(Sandbox& sandbox, std::string_view name);

/// Starts a sandbox as the program does: from its save, with "default" and then each of `scenarios` laid over it, and
/// what the save held that needs them taken up. `console` hears every line for the person at the console, those of the
/// scenarios too. Throws CommandError for a scenario at fault, std::runtime_error when a port is taken.
std::unique_ptr<Sandbox> launchSandbox(const Clock& clock, const SandboxOptions& options,
                                       const std::vector<std::string>& scenarios,
                                       const std::function<void(const std::string&)>& console);

struct ScriptLine {
    int number = 0; ///< From 1.
    std::string text;
};

/// The lines that are neither empty nor comments, which start with "#".
std::vector<ScriptLine> scriptLines(const std::string& script);

} // namespace zandrel::sandbox
