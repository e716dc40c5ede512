#include "app/Registry.h"

#include "boot/HotFixAfterScene.h"
#include "boot/WelcomeScene.h"
#include "foundation/Modules.h"

namespace zandrel {

void registerModules() {
    modules().add<WelcomeScene>(scenes::WelcomeScene);
    modules().add<WelcomeScene>(scenes::HotFixWelcomeScene);
    modules().add<HotFixAfterScene>(scenes::HotFixAfterScene);
}

} // namespace zandrel
