#pragma once

#include "engine/io/Disk.h"
#include "engine/io/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zandrel {

struct DownloadError {
    enum Code { CreateFolder = 1, WriteFile, BadAddress, Network, HttpStatus, WrongDigest, TooLarge };

    Code code = Network;
    /// The HTTP status, or 0 when there was none.
    int status = 0;
    std::string text;
    bool timedOut = false;
};

struct Download {
    std::string url;
    /// Replaced only by a whole, accepted download. Missing folders are made.
    Path file;
    /// When given (in either case), a file with another MD5 is a failure. It is taken as the bytes come.
    std::string md5;
    std::function<void()> onSuccess;
    std::function<void(const DownloadError&)> onError;
    /// `expected` is 0 when the server does not say.
    std::function<void(std::int64_t received, std::int64_t expected)> onProgress;
    /// A body longer than this many bytes is cut off as `TooLarge`, and no byte past it is written: the size that a
    /// list gives, or a bound that fits what is fetched. None for a file whose size nothing gives:
    /// Downloader::unlistedMaxBytes.
    std::optional<std::int64_t> maxBytes;
    /// Seconds on the engine's clock for the whole download, however steadily bytes come; 0 for no limit.
    double timeout = 0;
    /// Only from the public internet (see HttpCall); another address fails as `BadAddress`.
    bool publicOnly = false;
};

/// Fetches files. Notices come on later frames, and a notice may destroy the downloader. Destroying it aborts its
/// downloads without a notice.
class Downloader {
public:
    /// A download fails, as timed out, when fewer than `stallBytes` bytes come in this many seconds: one that has
    /// stopped, or crawls too slowly ever to end.
    static constexpr double stallTimeout = stallSeconds;
    static constexpr std::int64_t stallBytes = stallFloorBytes;
    /// The bound of a download that gives none: generous for a whole client's archive, and still a bound.
    static constexpr std::int64_t unlistedMaxBytes = std::int64_t{512} << 20;

    Downloader();
    ~Downloader();

    void start(Download download);
    void abortAll();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace zandrel
