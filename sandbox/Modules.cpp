#include "sandbox/Modules.h"

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

void addModules([[maybe_unused]] Sandbox& sandbox) {}

} // namespace zandrel::sandbox
