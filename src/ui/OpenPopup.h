#pragma once

#include "presentation/ModuleRegistry.h"
#include "ui/TransitionLayer.h"

#include <string>
#include <type_traits>
#include <utility>

namespace zandrel {

/// The one way to open a registered pop-up: built over the scene's node with its parameter and level, named after its
/// module, so that the scene finds it by that name, and handed to `show`, which puts it among the scene's pop-ups.
/// Null, and nothing shown, when no feature has registered it. `LobbyHost::open` and `PlazaHost::open` are this over
/// their scenes.
template <typename Show, typename... Param>
TransitionLayer* openPopup(Node& scene, Show&& show, Module<TransitionLayer, Node*, Param...> module,
                           std::type_identity_t<Param>... args) {
    const auto popup = modules().create(module, &scene, std::move(args)...);
    if (popup) {
        popup->setName(std::string(module.name));
        std::forward<Show>(show)(popup);
    }
    return popup.get();
}

} // namespace zandrel
