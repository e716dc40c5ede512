#pragma once

#include "engine/scene/Node.h"
#include "foundation/AppContext.h"

namespace zandrel {

struct AppConfigs {
    /// The module roots under which createView looks for a short name, in order.
    std::vector<std::string> viewsRoot{"base.src.app.views"};
    std::string defaultSceneName = "WelcomeScene";
};

/// Builds scenes from the module registry. A view is shown inside a new scene that bears the name it was asked for by.
/// Every operation throws std::runtime_error when no such module is registered, and the running scene then stays.
class AppBase : public AppContext {
public:
    explicit AppBase(AppConfigs configs = {}) : configs_(std::move(configs)) {}

    void run() { enterScene(configs_.defaultSceneName); }
    /// By a short name.
    void enterScene(std::string_view sceneName);
    void enterSceneEx(std::string_view sceneName) override;

    [[nodiscard]] std::shared_ptr<Node> createView(std::string_view name) const;
    [[nodiscard]] static std::shared_ptr<Node> createViewEx(std::string_view name);

private:
    AppConfigs configs_;
};

} // namespace zandrel
