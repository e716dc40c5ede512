#include "app/Client.h"

#include "app/Registry.h"
#include "boot/MyApp.h"
#include "engine/backend/Headless.h"
#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/WebView.h"
#include "foundation/Layouts.h"
#include "platform/MultiPlatform.h"
#include "platform/Native.h"

#include <malloc.h>

namespace zandrel {
namespace {

constexpr const char* packageDigestKey = "packageDigest";

/// What an earlier build unpacked would hide this build's resources, so a new package makes a first start again.
/// Settings and accounts stay.
void dropStaleResources() {
    const auto archive = files().packagedRoot() / "client.zip";
    const auto digest = md5OfFile(archive);
    if (!digest) {
        throw std::runtime_error(fmt::format("cannot read {}; build the target 'assets'", archive.string()));
    }
    if (store().getString(packageDigestKey, *digest) != *digest) {
        for (const char* name : {"version.plist", "base", "baseupdate", "client", "game", "download"}) {
            removeDirectory(files().writablePath() + name);
        }
    }
    store().setString(packageDigestKey, *digest);
}

/// Pictures become pixels and are freed again all the time, in buffers of up to several megabytes. Left to itself,
/// glibc's allocator raises the size from which it maps such buffers on their own once it has freed the first of
/// them, and from then on keeps them in its heap, which they fragment: the process grows by tens of megabytes that
/// it no longer uses. A fixed threshold returns each large buffer to the system when it is freed.
void mapLargeBuffersOnTheirOwn() {
#ifdef __GLIBC__
    constexpr int threshold = 256 << 10;
    mallopt(M_MMAP_THRESHOLD, threshold);
#endif
}

} // namespace

Client::Client(const Clock& clock, ClientOptions options) : runtime_(clock, options.seed) {
    mapLargeBuffersOnTheirOwn();
    if (options.onError) {
        runtime_.onError.connect(std::move(options.onError)).detach();
    }
    // Services end newest first, and all later ones may use these as they end.
    settings() = std::move(options.settings);
    if (!options.dataFolder.empty() && !files().setWritablePath(options.dataFolder)) {
        throw std::runtime_error("cannot write to the folder " + options.dataFolder.string());
    }
    // A process that was killed in mid-write leaves its pieces, which nothing else would ever remove.
    removeUnfinishedWrites(files().writablePath());
    dropStaleResources();
    http();

    runtime_.emplace<Stage>();
    if (options.window) {
        runtime_.emplace<Window>(*options.window);
    } else {
        runtime_.emplace<Headless>();
    }
    Native::getInstance().attach(std::move(options.host));
    installTranslator();
    WebView::setBrowser([](const std::string& url) { return MultiPlatform::getInstance().openBrowser(url); });
    registerModules();
}

void Client::start() {
    MyApp::launch();
}

} // namespace zandrel
