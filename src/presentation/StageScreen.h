#pragma once

namespace zandrel {

/// Installs in the runtime the `Screen` through which the libraries below this one show their toasts and turn the
/// stage. Whoever makes the stage calls it.
void installStageScreen();

} // namespace zandrel
