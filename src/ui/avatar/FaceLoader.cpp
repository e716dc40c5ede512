/*
 * Turns a HeadInfo into a picture at once, or starts the work that may bring one. A third-party
 * address leads to the cache or a download; otherwise a custom id leads to the cache or a request
 * for the address. The reply travels as an event, so other loaders waiting for the same player
 * hear it too. The owner then stores the address and calls resolve again, which takes the download
 * path.
 */
#include "ui/avatar/FaceLoader.h"

#include "foundation/Servers.h"
#include "net/HttpUtils.h"
#include "ui/avatar/FaceCache.h"

namespace zandrel {
namespace {

struct FaceUrlNotice {
    std::string faceurl;
    std::int64_t dwuserid = 0;
};
constexpr EventKey<FaceUrlNotice> faceUrlEvent{"face_urlhttp_request"};

// Without success, code 1, a user id and a non-empty address no event is sent, and the loader goes
// on waiting.
void announceUrl(RequestState state, const Json& reply, const std::string& /*message*/) {
    const auto url = reply["data"]["FaceUrl"].text().value_or("");
    const auto userId = reply["data"]["UserID"].integer();
    if (state == RequestState::Success && reply["code"].integer() == 1 && userId && !url.empty()) {
        events().dispatch(faceUrlEvent, FaceUrlNotice{url, *userId});
    }
}

} // namespace

FaceLoader::FaceLoader(Node& view, UrlListener onUrl, DownloadListener onDownload)
    : view_(view), onUrl_(std::move(onUrl)), onDownload_(std::move(onDownload)) {}

PicturePtr FaceLoader::resolve(const HeadInfo& info) {
    PicturePtr picture;
    if (info.bThirdPartyLogin && !info.szThirdPartyUrl.empty()) {
        picture = faceCache::findDownloaded(info);
        if (!picture) {
            download(info);
        }
    } else if (info.dwCustomID != 0) {
        picture = faceCache::findByCustomId(info);
        if (!picture && askedUser_ != info.dwUserID) {
            askForUrl(info);
        }
    }
    return picture;
}

void FaceLoader::download(const HeadInfo& info) {
    const auto name = faceCache::saveName(info);
    // An entry means that this name is being fetched, so repeated calls to resolve start one
    // download. Both outcomes erase it, or the name could not be fetched again.
    if (!downloading_.insert(name).second) {
        return;
    }
    // Has to come before finishDownload, since adoptDownload overwrites the index that names these
    // files.
    faceCache::dropForeignFiles(info);
    downloader_.start({.url = info.szThirdPartyUrl,
                       .file = faceCache::root() / name,
                       .onSuccess = [this, info] { finishDownload(info); },
                       .onError = [this, name](const DownloadError&) { downloading_.erase(name); },
                       .maxBytes = faceCache::maxPictureBytes,
                       .timeout = faceCache::downloadSeconds});
}

void FaceLoader::finishDownload(const HeadInfo& info) {
    downloading_.erase(faceCache::saveName(info));
    // A file that is no picture ends here without a callback, and the face on show stays.
    if (auto picture = faceCache::adoptDownload(info)) {
        onDownload_(info, std::move(picture));
    }
}

void FaceLoader::askForUrl(const HeadInfo& info) {
    askedUser_ = info.dwUserID;
    faceCache::dropOtherCustomFiles(info);
    urlListener_ = events().listen(faceUrlEvent, whileAlive(view_, [this](const FaceUrlNotice& notice) {
                                       if (askedUser_ && *askedUser_ == notice.dwuserid) {
                                           // askedUser_ is cleared before the call, so the
                                           // question is already closed when the listener calls
                                           // resolve.
                                           onUrl_(*std::exchange(askedUser_, std::nullopt), notice.faceurl);
                                       }
                                   }));
    if (info.dwUserID != 0) {
        HttpUtils::getInstance()
            .newRequest("GET", yl::webApiUrl(), fmt::format("action=getuserface&userid={}", info.dwUserID))
            ->bind(view_)
            .subscribe(announceUrl);
    }
}

} // namespace zandrel
