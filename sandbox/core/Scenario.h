#pragma once

#include <string>
#include <string_view>
#include <vector>

// A scenario is a named starting state: the file sandbox/scenarios/NAME.scenario of sandbox commands, whose first line
// is a comment that describes it.
namespace zandrel::sandbox {

class Sandbox;

struct Scenario {
    std::string name;
    std::string description;
};

std::vector<Scenario> listScenarios();
/// Throws CommandError, naming the line at fault.
void applyScenario(Sandbox& sandbox, std::string_view name);

struct ScriptLine {
    int number = 0; ///< From 1.
    std::string text;
};

/// The lines that are neither empty nor comments, which start with "#".
std::vector<ScriptLine> scriptLines(const std::string& script);

} // namespace zandrel::sandbox
