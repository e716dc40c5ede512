#include "boot/MyApp.h"

#include "boot/Attribution.h"
#include "boot/HotFix.h"
#include "engine/core/Errors.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Preferences.h"
#include "platform/Native.h"
#include "presentation/Toast.h"

namespace zandrel {
namespace {

constexpr double nativeToastSeconds = 2;
constexpr double setAsideToastSeconds = 4;

/// What an update has put in the writable folder hides the packaged file. Only short names of the base folder find
/// the package first, so that no update can break the dialogs that offer its retry.
std::vector<std::string> searchPaths() {
    const auto& writable = files().writablePath();
    std::vector<std::string> paths{"base/res/", writable + "base/res/", writable};
    if (const auto name = store().getString("saveFolderName"); isSafeRelativePath(name)) {
        paths.insert(paths.end(), {writable + name + "/base/res/", writable + name + "/"});
    }
    paths.insert(paths.end(), {writable + "client/res/", writable + "game/", "client/res/", "game/"});
    return paths;
}

void showNativeToast(const std::string& message) {
    if (stage().runningScene()) {
        showToast(message, nativeToastSeconds);
    }
}

/// On the next frame: the file is met while a screen is built, before it shows.
void announceSetAside(const Path&) {
    scheduler().post([] { showToast(tr("update_file_damaged"), setAsideToastSeconds); });
}

void announceScreenShot(const std::string& message) {
    sendClientNotify(notice::TakeScreenshot{.msg = message});
}

} // namespace

void MyApp::launch() {
    files().setSearchPaths(searchPaths());
    AppConfigs configs;
    if (hotfix::activate()) {
        configs.viewsRoot = {hotfix::viewsRoot};
    }
    // The welcome screen speaks the player's language before the user record exists.
    preferences().bLanguageEn = store().getBool("languageen", true);

    const auto application = std::make_shared<MyApp>(std::move(configs));
    runtime().install<AppContext>(application);
    guarded("the first scene", [&] { application->run(); });
}

MyApp::MyApp(AppConfigs configs) : AppBase(std::move(configs)) {
    auto& native = Native::getInstance();
    nativeCallbacks_.push_back(native.g_NativeToast.connect(showNativeToast));
    nativeCallbacks_.push_back(native.g_takeScreenShot.connect(announceScreenShot));
    nativeCallbacks_.push_back(native.JdataCallback.connect(attribution::JdataCallback));
    nativeCallbacks_.push_back(files().onSetAside.connect(announceSetAside));
}

} // namespace zandrel
