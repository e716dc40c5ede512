#include "boot/HotFix.h"

#include "engine/io/Files.h"
#include "foundation/AppContext.h"
#include "foundation/Definitions.h"
#include "update/Archives.h"
#include "update/Version.h"

#include <fmt/core.h>

namespace zandrel::hotfix {

std::string folder() {
    return files().writablePath() + "baseupdate/";
}

bool activate() {
    if (!isFile(folder() + "base/start")) {
        return false;
    }
    files().addSearchPath(folder(), true);
    files().addSearchPath(folder() + "base/res/", true);
    return true;
}

bool excute(std::optional<std::int64_t> newVersion, const Listener& listener) {
    if (!isNewer(newVersion, app().getVersionMgr().getCmdVersion().value_or(appdf::CMD_VERSION))) {
        return false;
    }
    const auto name = fmt::format("command_{}.zip", *newVersion);
    removeFile(folder() + name);
    installArchive({.baseUrl = app()._updateUrl + "/",
                    .name = name,
                    .folder = folder(),
                    .onProgress = listener.onProgress,
                    .onDone = [version = *newVersion, onDone = listener.onDone](bool installed) {
                        if (installed) {
                            app().getVersionMgr().setCmdVersion(version);
                            activate();
                        }
                        onDone(installed);
                    }});
    return true;
}

} // namespace zandrel::hotfix
