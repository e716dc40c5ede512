#pragma once

#include "engine/io/Disk.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    /// When given (in either case), a file with another MD5 is a failure.
    std::string md5;
    std::function<void()> onSuccess;
    std::function<void(const DownloadError&)> onError;
    /// `expected` is 0 when the server does not say.
    std::function<void(std::int64_t received, std::int64_t expected)> onProgress;
    /// A file that grows past this many bytes fails with TooLarge as soon as it does; 0 for no limit.
    std::int64_t maxBytes = 0;
    /// Seconds on the engine's clock for the whole download, after which it fails as timed out; 0 for no limit.
    /// Either way it fails after `Downloader::stallTimeout` seconds without a byte.
    double timeout = 0;
};

/// Fetches files. Notices come on later frames, and a notice may destroy the downloader. Destroying it aborts its
/// downloads without a notice.
class Downloader {
public:
    /// A download fails after this many seconds without a byte.
    static constexpr double stallTimeout = 30;

    Downloader();
    ~Downloader();

    void start(Download download);
    void abortAll();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace zandrel
