/*
 * Hands out the one `Preferences` object that the runtime keeps.
 */
#include "foundation/Preferences.h"

#include "engine/core/Runtime.h"

namespace zandrel {

Preferences& preferences() {
    return runtime().obtain<Preferences>();
}

} // namespace zandrel
