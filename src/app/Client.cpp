#include "app/Client.h"

#include "app/Registry.h"
#include "boot/MyApp.h"
#include "engine/backend/Headless.h"
#include "engine/backend/RasterCache.h"
#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/WebView.h"
#include "platform/MultiPlatform.h"
#include "platform/Native.h"
#include "presentation/AudioSpeaker.h"
#include "presentation/Layouts.h"
#include "presentation/StageScreen.h"
#include "update/MoveRecord.h"

#include <malloc.h>

namespace zandrel {
namespace {

constexpr const char* packageDigestKey = "packageDigest";
/// The size and time of the package whose digest was last taken, and that digest.
constexpr const char* packageStampKey = "packageStamp";
/// The costly pictures that a start paints, such as the welcome screen's backdrop and logo at 8 and 3 MB, are kept for
/// the next start in a folder of this many bytes at most.
constexpr std::size_t keptRasterBytes = 48 << 20;

/// Digesting the whole package at every start would read megabytes before the first frame, so the digest is taken
/// again only once the file's size or time differs from those it was last taken for.
std::optional<std::string> packageDigest(const Path& archive) {
    std::error_code error;
    const auto size = std::filesystem::file_size(archive, error);
    const auto time = std::filesystem::last_write_time(archive, error);
    if (error) {
        return std::nullopt;
    }
    const auto stamp = fmt::format("{} {}", size, time.time_since_epoch().count());
    const auto known = store().getString(packageDigestKey, "");
    if (!known.empty() && store().getString(packageStampKey, "") == stamp + " " + known) {
        return known;
    }
    auto digest = md5OfFile(archive);
    if (digest) {
        store().setString(packageStampKey, stamp + " " + *digest);
    }
    return digest;
}

/// What an earlier build unpacked would hide this build's resources, so a new package makes a first start again.
/// Settings and accounts stay.
void dropStaleResources() {
    const auto archive = files().packagedRoot() / "client.zip";
    const auto digest = packageDigest(archive);
    if (!digest) {
        throw std::runtime_error(fmt::format("cannot read {}; build the target 'assets'", archive.string()));
    }
    if (store().getString(packageDigestKey, *digest) != *digest) {
        for (const char* name : {"version.plist", "base", "baseupdate", "client", "game", "download"}) {
            removeDirectory(files().writablePath() + name);
        }
    }
    if (store().getString(packageDigestKey, "") != *digest) {
        store().setString(packageDigestKey, *digest);
    }
}

/// Pictures become pixels and are freed again all the time, in buffers of up to several megabytes. Left to itself,
/// glibc's allocator raises the size from which it maps such buffers on their own once it has freed the first of
/// them, and from then on keeps them in its heap, which they fragment: the process grows by tens of megabytes that
/// it no longer uses. A fixed threshold returns each large buffer to the system when it is freed. Each thread that
/// paints would also get a heap of its own, which keeps what it frees: they share one beside the client's.
void mapLargeBuffersOnTheirOwn() {
#ifdef __GLIBC__
    constexpr int threshold = 256 << 10;
    mallopt(M_MMAP_THRESHOLD, threshold);
    constexpr int heaps = 2;
    mallopt(M_ARENA_MAX, heaps);
#endif
}

} // namespace

Client::Client(const Clock& clock, ClientOptions options) : runtime_(clock, options.seed) {
    mapLargeBuffersOnTheirOwn();
    if (options.onError) {
        runtime_.onError.connect(std::move(options.onError)).detach();
    }
    // Services end newest first, and all later ones may use these as they end.
    if (options.parsedFiles) {
        runtime_.install(std::move(options.parsedFiles));
    }
    settings() = std::move(options.settings);
    if (!options.dataFolder.empty()) {
        if (const auto problem = files().setWritablePath(options.dataFolder)) {
            throw std::runtime_error(fmt::format("cannot keep data in {}: {}", options.dataFolder.string(), *problem));
        }
    }
    // A process that was killed in mid-write leaves its pieces, which nothing else would ever remove.
    removeUnfinishedWrites(files().writablePath());
    dropStaleResources();
    // An update that a kill cut short amid its moves is taken back whole, before anything reads the folder.
    settleUnfinishedUpdates(files().writablePath());
    http();

    runtime_.emplace<Stage>();
    installStageScreen();
    installAudioSpeaker();
    if (options.window) {
        runtime_.emplace<Window>(*options.window);
        Painter::install().keepRastersIn(
            std::make_unique<RasterCache>(Path(files().writablePath()) / "pictures", keptRasterBytes));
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
