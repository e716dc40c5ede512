#pragma once

#include "engine/io/Downloader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Picture.h"
#include "ui/avatar/HeadInfo.h"

#include <set>

namespace zandrel {

/// Finds the players' own pictures for one avatar: in the cache, else by asking for the address and downloading.
class FaceLoader {
public:
    /// The address of a player's picture has come, to this avatar or another.
    using UrlListener = std::function<void(std::uint32_t userId, const std::string& url)>;
    using DownloadListener = std::function<void(const HeadInfo&, PicturePtr)>;

    /// Requests end when `view` leaves the scene.
    FaceLoader(Node& view, UrlListener onUrl, DownloadListener onDownload);

    /// Null when the player has no picture or it must be fetched first.
    PicturePtr resolve(const HeadInfo& info);

private:
    void download(const HeadInfo& info);
    void finishDownload(const HeadInfo& info);
    void askForUrl(const HeadInfo& info);

    Node& view_;
    UrlListener onUrl_;
    DownloadListener onDownload_;
    /// Whose address was asked for and has not come. It is not asked for again.
    std::optional<std::uint32_t> askedUser_;
    Subscription urlListener_;
    std::set<std::string> downloading_;
    Downloader downloader_;
};

} // namespace zandrel
