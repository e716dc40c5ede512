#include "update/ClientUpdate.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "foundation/Language.h"
#include "foundation/WebRequest.h"
#include "platform/EventTrack.h"
#include "platform/NativeFunctions.h"
#include "update/Archives.h"
#include "update/Listeners.h"

namespace zandrel {
namespace {

constexpr const char* archiveName = "client.zip";
constexpr int listRetries = 3;
constexpr double listRetryDelay = 0.1;
constexpr int fullPercent = 100;

} // namespace

void ClientUpdate::upDateClient() {
    if (!isSafeRelativePath(sync_.item().folder)) {
        finish(tr(FolderSync::unsafePathKey));
    } else if (!createDirectories(sync_.item().dst)) {
        finish("failed to create folder");
    } else {
        EventTrack::recordExt(BasePoint::BASE_GET_RES_CFG_BEG, sync_.item().newfileurl);
        requestList();
    }
}

void ClientUpdate::requestList() {
    appdf::onHttpJsionTable(
        sync_.item().newfileurl, "GET", "",
        whileAlive(lifetime_, [this](const std::optional<Json>& list, const std::optional<std::string>& text) {
            if (list) {
                applyList(*list, *text);
            } else {
                retryList(text == appdf::timeoutResponse);
            }
        }));
}

void ClientUpdate::retryList(bool timedOut) {
    if (timedOut) {
        EventTrack::recordExt(BasePoint::BASE_GET_RES_CFG_TIME_OUT);
    }
    EventTrack::recordExt(BasePoint::BASE_GET_RES_CFG_FAILD,
                          fmt::format("{} retry times:{}", FolderSync::noListMessage, ++listFailures_));
    if (listFailures_ <= listRetries) {
        timer_ = scheduler().after(listRetryDelay, [this] { requestList(); });
        return;
    }
    EventTrack::recordExt(BasePoint::BASE_GET_RES_CFG_FAILD,
                          native::isDebug() ? FolderSync::debugNoReplyMessage : FolderSync::noListMessage);
    finish(sync_.noReplyMessage());
}

void ClientUpdate::applyList(const Json& list, const std::string& text) {
    EventTrack::recordExt(BasePoint::BASE_GET_RES_CFG_SUC);
    if (const auto error = sync_.adopt(list, text, files().read("filemd5List.json").value_or(""))) {
        finish(error);
        return;
    }
    const auto alive = lifetime_.watch();
    if (const auto count = static_cast<int>(sync_.downloads()->size()); count > 0) {
        EventTrack::recordExt(BasePoint::BASE_HOTUPDATE_BEG);
        tellListener(listener_.updateBarFirst, count);
    }
    if (alive) {
        UpdateFile();
    }
}

void ClientUpdate::UpdateFile() {
    sync_.download(
        0, [this](const DownLoadTask::Progress& now) { tellListener(listener_.updateProgress, now.index, now.count); },
        std::bind_front(&ClientUpdate::finish, this));
}

void ClientUpdate::downloadClientZip() {
    auto& queue = archive_.emplace(sync_.item().dst);
    queue.pushTask({.url = sync_.item().downurl + archiveName, .saveName = archiveName});
    queue.setOnNotifyFuc([this](const DownLoadTask::Progress& now) {
        timer_.cancel();
        tellListener(listener_.updateProgress, now.received, now.expected);
    });
    queue.setOnCompleteFuc([this] { unpackArchive(); });
    queue.setOnErrorFuc([this](const std::string&, const DownloadError& error) {
        log::info("the update's archive failed: {}", error.text);
        finish(FolderSync::failureMessage(error));
    });
    timer_ = scheduler().every(1, [this] { simulateProgress(); });
    queue.start();
}

/// Keeps the bar moving while the server has sent nothing yet.
void ClientUpdate::simulateProgress() {
    if (++simulatedPercent_ == fullPercent) {
        timer_.cancel();
    }
    tellListener(listener_.updateProgress, simulatedPercent_, fullPercent - 1);
}

void ClientUpdate::unpackArchive() {
    timer_.cancel();
    unpackDownload(sync_.item().dst + archiveName, whileAlive(lifetime_, [this](bool unpacked) {
                       finish(unpacked ? std::nullopt : std::optional<std::string>(tr("update_unpack_failed")));
                   }));
}

void ClientUpdate::finish(const std::optional<std::string>& error) {
    timer_.cancel();
    tellListener(listener_.updateResult, !error, error.value_or(""));
}

} // namespace zandrel
