/*
 * Puts the client's global managers into a fresh state. The constructor of GlobalMoudle does all
 * the work: it destroys what an earlier run left, makes the shared data and the dispatcher, and
 * then makes the managers that build on them. The object itself is not needed afterwards, so
 * loadClientGlobals() lets it go when it returns.
 */
#include "login/GlobalMoudle.h"

#include "account/GlobalUserItem.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/Pictures.h"
#include "foundation/CallBackManager.h"
#include "foundation/DispatchEventManager.h"
#include "foundation/Notify.h"
#include "foundation/Servers.h"
#include "net/HttpUtils.h"
#include "net/SessionManager.h"
#include "platform/Native.h"
#include "table/GameVideo.h"
#include "table/privateroom/PriQueryDialogs.h"
#include "table/privateroom/PriRoom.h"

namespace zandrel {
namespace {

/// Only supplied artwork has this sheet; the built-in pictures are found by their names.
constexpr const char* publicSheet = "public/public.plist";

// The text "ios_openurl" has a message of its own; any other text is passed on unchanged as
// SystemInfo.
void announceSystemInfo(const std::string& info) {
    if (info == "ios_openurl") {
        sendClientNotify(yl::CLIENT_MSG_IOS_OPENURL);
    } else {
        sendClientNotify(notice::SystemInfo{.msg = info});
    }
}

struct NativeHooks {
    // The subscription lasts as long as this object, which is why the runtime holds it and not a
    // local variable.
    Subscription systemInfo = Native::getInstance().g_SystemInfo.connect(announceSystemInfo);
};

} // namespace

GlobalMoudle::GlobalMoudle() {
    cleanGlobalMoudle();
    loadGlobalMoudle();
    loadModuleFinish();
}

void GlobalMoudle::cleanGlobalMoudle() {
    PriRoom::destroyInstance();
    GameVideo::destroyInstance();
    // findInstance() is used because getInstance() would create a manager merely to destroy it. An
    // existing one is shut down first and destroyed after that.
    if (auto* sessions = SessionManager::findInstance()) {
        sessions->onDestroy();
        SessionManager::destroyInstance();
    }
    if (auto* requests = HttpUtils::findInstance()) {
        requests->unDispose();
        HttpUtils::destroyInstance();
    }
    CallBackManager::destroyInstance();
    DispatchEventManager::destroyInstance();
}

void GlobalMoudle::loadGlobalMoudle() {
    log::info("GlobalMoudle - loadGlobalMoudle");
    // Made before the managers that read them, and so ended after them.
    yl::servers();
    GlobalUserItem::getInstance();
    DispatchEventManager::getInstance();
}

void GlobalMoudle::loadModuleFinish() {
    // cleanGlobalMoudle() has destroyed the earlier PriRoom along with its dialogs, so the new one
    // must be given them again.
    PriRoom::getInstance().setDialogs(std::make_shared<PriQueryDialogs>());
    SessionManager::getInstance();
    HttpUtils::getInstance();
    GameVideo::getInstance();
}

void loadClientGlobals() {
    const GlobalMoudle bootstrap;
    runtime().obtain<NativeHooks>();
    if (files().exists(publicSheet)) {
        pictures().loadSheet(publicSheet);
    }
}

} // namespace zandrel
