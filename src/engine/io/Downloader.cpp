/*
 * Fetches an address into a pending file and lets it take the target's place only once the reply
 * has passed each check. `start` ties a job to an HTTP call through two closures, the sink that
 * writes the body and the handler that judges and reports, so the job lives as long as they do.
 * The shared state keeps the ids to abort and the lifetime that guards failures posted for later.
 */
#include "engine/io/Downloader.h"

#include "engine/core/Runtime.h"
#include "engine/io/Digest.h"
#include "engine/io/HttpClient.h"

#include <strings.h>

namespace zandrel {
namespace {

/// One download's file, from its first byte until it is accepted or dropped.
class Job {
public:
    // `file_` is built from the member, since the parameter is already moved from; this needs
    // `download_` declared before it.
    explicit Job(Download download) : download_(std::move(download)), file_(std::in_place, download_.file) {}

    /// Why it cannot start, if so.
    std::optional<DownloadError> obstacle() const {
        if (!download_.url.starts_with("http://") && !download_.url.starts_with("https://")) {
            return DownloadError{DownloadError::BadAddress, 0, "not a web address"};
        }
        if (file_->isOpen()) {
            return std::nullopt;
        }
        // With the folder there, the fault lies in opening the file; without it, in making the
        // folder.
        return isDirectory(download_.file.parent_path())
                   ? writeError()
                   : DownloadError{DownloadError::CreateFolder, 0, "cannot make the folder"};
    }

    /// The most bytes that it takes.
    std::int64_t maxBytes() const { return download_.maxBytes.value_or(Downloader::unlistedMaxBytes); }

    // False ends the transfer, and `writable_` keeps the cause for `accept`, which would otherwise
    // see just a broken call.
    bool write(std::string_view data) {
        if (!download_.md5.empty()) {
            digest_.add(data);
        }
        return writable_ = file_->write(data);
    }

    // A refused address or a failed write also leaves the status at 0, so both are tested before
    // the network case, which would hide them.
    std::optional<DownloadError> accept(const HttpResponse& response) {
        if (response.tooLarge) {
            return DownloadError{DownloadError::TooLarge, 0, fmt::format("larger than {} bytes", maxBytes())};
        }
        if (response.addressRefused) {
            return DownloadError{DownloadError::BadAddress, 0, response.error};
        }
        if (!writable_) {
            return writeError();
        }
        if (response.status == 0) {
            return DownloadError{DownloadError::Network, 0, response.error, response.timedOut};
        }
        if (!response.ok()) {
            return DownloadError{DownloadError::HttpStatus, response.status, fmt::format("HTTP {}", response.status)};
        }
        if (!download_.md5.empty() && strcasecmp(digest_.hex().c_str(), download_.md5.c_str()) != 0) {
            return DownloadError{DownloadError::WrongDigest, response.status, "the file's MD5 is not the listed one"};
        }
        return file_->sync() && file_->commit() ? std::nullopt : std::optional(writeError());
    }

    void report(const std::optional<DownloadError>& error) {
        // The pending file goes before a handler runs, so a handler that starts the same download
        // again does not meet this one.
        file_.reset();
        if (error && download_.onError) {
            download_.onError(*error);
        } else if (!error && download_.onSuccess) {
            download_.onSuccess();
        }
    }

private:
    static DownloadError writeError() { return {DownloadError::WriteFile, 0, "cannot write the file"}; }

    Download download_;
    std::optional<PendingFile> file_;
    Md5Stream digest_;
    bool writable_ = true;
};

} // namespace

struct Downloader::State {
    std::vector<HttpClient::Id> calls;
    Lifetime lifetime;
};

Downloader::Downloader() : state_(std::make_shared<State>()) {}

Downloader::~Downloader() {
    abortAll();
}

void Downloader::start(Download download) {
    HttpCall call{.url = download.url,
                  .timeout = download.timeout,
                  .stallTimeout = stallTimeout,
                  .stallBytes = stallBytes,
                  .publicOnly = download.publicOnly,
                  .onProgress = download.onProgress};
    // This empties `download`, so the call's fields are copied from it above, and the size bound
    // is asked of the job.
    const auto job = std::make_shared<Job>(std::move(download));
    call.maxBytes = job->maxBytes();
    if (const auto error = job->obstacle()) {
        // Posted even though the error is known now, so that the caller never hears of it inside
        // `start`.
        scheduler().post(whileAlive(state_->lifetime, [job, error] { job->report(error); }));
        return;
    }
    call.sink = [job](std::string_view data) { return job->write(data); };
    // Ended calls are dropped here, so the list holds no more than the pending ones and the new
    // one.
    std::erase_if(state_->calls, [](HttpClient::Id id) { return !http().isPending(id); });
    state_->calls.push_back(
        http().send(std::move(call), [job](const HttpResponse& response) { job->report(job->accept(response)); }));
}

void Downloader::abortAll() {
    state_->lifetime.renew();
    // `abortAll` also runs in the destructor, perhaps after the runtime has gone; then there is no
    // client left to ask.
    auto* client = Runtime::exists() ? runtime().find<HttpClient>() : nullptr;
    for (const auto id : std::exchange(state_->calls, {})) {
        if (client) {
            client->abort(id);
        }
    }
}

} // namespace zandrel
