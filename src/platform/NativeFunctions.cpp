#include "platform/NativeFunctions.h"

#include "engine/core/Singleton.h"
#include "engine/io/Archive.h"
#include "engine/io/Downloader.h"
#include "engine/io/HttpClient.h"
#include "engine/io/SecureStore.h"

#include <fstream>
#include <iterator>

namespace zandrel::native {
namespace {

struct BackgroundListener : Singleton<BackgroundListener> {
    Subscription subscription;
};

struct FileDownloads : Singleton<FileDownloads> {
    Downloader downloader;
};

appdf::DownloadCode codeOf(const DownloadError& error) {
    switch (error.code) {
    case DownloadError::CreateFolder: return appdf::DOWN_ERROR_PATH;
    case DownloadError::WriteFile: return appdf::DOWN_ERROR_CREATEFILE;
    case DownloadError::BadAddress: return appdf::DOWN_ERROR_CREATEURL;
    default: return appdf::DOWN_ERROR_NET;
    }
}

int detailOf(const DownloadError& error) {
    if (error.code == DownloadError::TooLarge) {
        return downloadTooLarge;
    }
    return error.timedOut ? downloadTimedOut : error.status;
}

} // namespace

void setbackgroundcallback(std::function<void(bool)> callback) {
    BackgroundListener::getInstance().subscription =
        runtime().onBackground.connect([callback = std::move(callback)](bool away) { callback(!away); });
}

void removebackgroundcallback() {
    if (auto* listener = BackgroundListener::findInstance()) {
        listener->subscription.cancel();
    }
}

std::int64_t currentTime() {
    return wallClock().nowMillis();
}

bool isDebug() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool saveByEncrypt(std::string_view fileName, std::string_view key, std::string_view text) {
    return secureStore(fileName).set(key, text);
}

std::optional<std::string> readByDecrypt(std::string_view fileName, std::string_view key) {
    return secureStore(fileName).get(key).text();
}

void downFileAsync(std::string url, const std::string& fileName, const Path& folder, DownloadCallback callback,
                   std::string md5, DownloadLimits limits) {
    if (!isSafeRelativePath(fileName)) {
        scheduler().post([callback] { callback(appdf::DOWN_ERROR_PATH, 0); });
        return;
    }
    FileDownloads::getInstance().downloader.start({
        .url = std::move(url),
        .file = folder / fileName,
        .md5 = std::move(md5),
        .onSuccess = [callback] { callback(appdf::DOWN_COMPELETED, 0); },
        .onError = [callback](const DownloadError& error) { callback(codeOf(error), detailOf(error)); },
        .onProgress =
            [callback](std::int64_t received, std::int64_t expected) {
                if (expected > 0) {
                    callback(appdf::DOWN_PRO_INFO, static_cast<int>(std::min(received, expected) * 100 / expected));
                }
            },
        .maxBytes = limits.maxBytes,
        .timeout = limits.seconds,
    });
}

std::optional<std::vector<std::uint8_t>> readGameVideoFile(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

void getDownLoadFileSize(std::string url, std::function<void(std::int64_t)> callback) {
    http().remoteSize(std::move(url), [callback = std::move(callback)](auto size) { callback(size.value_or(0)); });
}

void unZipAsync(Path archive, Path folder, std::function<void(bool)> callback) {
    unzipAsync(std::move(archive), std::move(folder),
               [callback = std::move(callback)](const ArchiveResult& result) { callback(result.ok()); });
}

} // namespace zandrel::native
