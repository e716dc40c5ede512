/*
 * Turns a scene name into a view from the module registry, wraps it in a new scene and makes that
 * the running one. The view is built before the stage is touched, so a failed lookup throws while
 * the old scene is still in place.
 */
#include "boot/AppBase.h"

#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/Modules.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

void showWithScene(std::shared_ptr<Node> view, std::string_view name) {
    log::debug("entering {}", name);
    auto scene = create<Scene>();
    scene->setName(std::string(name));
    scene->addChild(std::move(view));
    stage().replaceScene(std::move(scene));
}

} // namespace

void AppBase::enterScene(std::string_view sceneName) {
    showWithScene(createView(sceneName), sceneName);
}

void AppBase::enterSceneEx(std::string_view sceneName) {
    showWithScene(createViewEx(sceneName), sceneName);
}

std::shared_ptr<Node> AppBase::createView(std::string_view name) const {
    for (const auto& root : configs_.viewsRoot) {
        const auto path = fmt::format("{}.{}", root, name);
        // The first root that has the module wins: with the default root, "WelcomeScene" is looked
        // up as "base.src.app.views.WelcomeScene".
        if (auto view = modules().create(SceneModule{path})) {
            return view;
        }
    }
    throw std::runtime_error(fmt::format(R"(AppBase:createView() - not found view "{}" in search paths "{}")", name,
                                         fmt::join(configs_.viewsRoot, ",")));
}

std::shared_ptr<Node> AppBase::createViewEx(std::string_view name) {
    // The name is looked up as given, so it must already include its root.
    if (auto view = modules().create(SceneModule{name})) {
        return view;
    }
    throw std::runtime_error(fmt::format(R"(AppBase:createView() - not found view "{}" )", name));
}

} // namespace zandrel
