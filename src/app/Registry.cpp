#include "app/Registry.h"

#include "foundation/Modules.h"

namespace zandrel {

void registerModules() {}

} // namespace zandrel
