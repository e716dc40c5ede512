/*
 * Takes lines from the runtime's log signal and appends them, time-stamped, to one file.
 * requestUserLogStatus() subscribes on the test channel and asks for the button layer; from then
 * on append() runs for each line and opens the file when it is not open. The open stream decides
 * whether cleanGameLog() has anything to delete, while the file's start time is kept in the
 * key-value store.
 */
#include "ui/LogManager.h"

#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Stage.h"
#include "foundation/ClientConfig.h"
#include "foundation/Settings.h"
#include "platform/ErrorReport.h"
#include "presentation/Toast.h"
#include "ui/LogLayer.h"

namespace zandrel {
namespace {

constexpr std::string_view beginTimeKey = "LOG_BEGIN_TIME";
constexpr std::int64_t rotationSeconds = 600;
constexpr const char* layerName = "ui.LogLayer";
constexpr int layerOrder = 99999;

} // namespace

void LogManager::requestUserLogStatus() {
    if (clientConfig().ClientType != ClientConfig::testChannel) {
        return;
    }
    if (!capture_.isActive()) {
        capture_ = runtime().onLog.connect([this](log::Level, std::string_view line) { append(line); });
    }
    createLogLayer();
}

void LogManager::createLogLayer() {
    if (settings().platform == Platform::Desktop || !capture_.isActive()) {
        return;
    }
    // Posted, so the running scene is looked up when the task runs. The name check there keeps two
    // queued tasks from adding two layers.
    scheduler().post([] {
        auto* scene = stage().runningScene();
        if (scene && !scene->childByName(layerName)) {
            scene->addChild(create<LogLayer>(), layerOrder)->setName(layerName);
        }
    });
}

void LogManager::openDocumentInResourceFolder() {
    if (const auto text = readFile(getLogPath())) {
        ExternalFun::reportCashByPost(*text);
        showToast("submit suc to logo svr", 2);
    }
}

void LogManager::cleanGameLog() {
    if (file_.is_open()) {
        clear();
        removeFile(getLogPath());
    }
}

void LogManager::clearAllLog() {
    const auto folder = getLogPath().parent_path();
    clear();
    removeDirectory(folder);
    createDirectories(folder);
}

Path LogManager::getLogPath() {
    return Path(files().writablePath()) / "log" / "android" / settings().logFileName;
}

void LogManager::setBeginTime(std::int64_t seconds) {
    store().setInteger(beginTimeKey, seconds);
}

std::int64_t LogManager::getBeginTime() {
    return store().getInteger(beginTimeKey, wallClock().now());
}

void LogManager::append(std::string_view line) {
    const auto now = wallClock().now();
    // With the stream open, a file begun at second 1000 is still used at 1600, as 600 is not over
    // the limit; at 1601 it is deleted and this line starts a new one.
    if (now - getBeginTime() > rotationSeconds) {
        cleanGameLog();
    }
    if (!file_.is_open()) {
        createDirectories(getLogPath().parent_path());
        file_.open(getLogPath(), std::ios::app);
        setBeginTime(now);
    }
    file_ << wallClock().localTime(now).format("[%Y-%m-%d %H:%M:%S]") << line << '\n' << std::flush;
}

} // namespace zandrel
