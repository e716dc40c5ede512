#pragma once

namespace zandrel::sandbox {

class Sandbox;

/// The commands that need no module: accounts, pushes, faults and scenarios. docs/journeys.md describes them.
void addCoreCommands(Sandbox& sandbox);

} // namespace zandrel::sandbox
