#pragma once

namespace zandrel::sandbox {

class Sandbox;

/// Adds every module, each after those it uses.
void addModules(Sandbox& sandbox);

} // namespace zandrel::sandbox
