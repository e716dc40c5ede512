#include "app/Registry.h"

#include "boot/HotFixAfterScene.h"
#include "boot/WelcomeScene.h"
#include "features/service/ServiceLayer.h"
#include "features/service/WebViewLayer.h"
#include "features/settings/SettingLayer.h"
#include "foundation/Modules.h"
#include "games/rummy/play/GameLayer.h"
#include "lobby/ClientScene.h"
#include "login/GlobalMoudle.h"
#include "login/LogonScene.h"

namespace zandrel {

void registerModules() {
    modules().add<rummy::GameLayer>(games::rummy);
    modules().add<WelcomeScene>(scenes::WelcomeScene);
    modules().add<WelcomeScene>(scenes::HotFixWelcomeScene);
    modules().add<HotFixAfterScene>(scenes::HotFixAfterScene);
    modules().add<LogonScene>(scenes::LogonScene, loadClientGlobals);
    modules().add<ClientScene>(scenes::ClientScene);

    modules().add<ServiceLayer>(popups::ServiceLayer);
    modules().add<WebViewLayer>(popups::WebViewLayer);
    modules().add<SettingLayer>(popups::SettingLayer);
}

} // namespace zandrel
