/*
 * Looks a module's factory up by type and name; an unknown key is logged and gives an empty value,
 * which `create` turns into null.
 */
#include "presentation/ModuleRegistry.h"

namespace zandrel {

std::any ModuleRegistry::load(const Key& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        log::info("no module \"{}\" is registered", key.second);
        return {};
    }
    // The hook is cleared before it runs, so loading the same module from inside it does not run
    // it again.
    if (const auto onFirstLoad = std::exchange(found->second.onFirstLoad, nullptr)) {
        onFirstLoad();
    }
    return found->second.factory;
}

} // namespace zandrel
