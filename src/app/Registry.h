#pragma once

namespace zandrel {

/// Registers every scene, game and pop-up under its module name.
void registerModules();

} // namespace zandrel
