#pragma once

#include "foundation/Definitions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The native layer's free functions. They need nothing of a phone, so they are compiled in and work with any host.
/// Callbacks come on later frames: guard them with whileAlive.
namespace zandrel::native {

/// The callback gets false when the app goes to the background and true when it returns. It replaces the earlier one.
void setbackgroundcallback(std::function<void(bool entering)> callback);
void removebackgroundcallback();

/// Milliseconds since the epoch.
std::int64_t currentTime();
bool isDebug();

/// The enciphered store `fileName` in the writable folder. False when the disk refuses.
bool saveByEncrypt(std::string_view fileName, std::string_view key, std::string_view text);
std::optional<std::string> readByDecrypt(std::string_view fileName, std::string_view key);

/// The detail of DOWN_ERROR_NET after a time-out.
inline constexpr int downloadTimedOut = 28;
/// The detail of DOWN_ERROR_NET for a file larger than its download allows.
inline constexpr int downloadTooLarge = 63;

/// What one download may take: none, or 0 seconds, is no limit. A download also times out when it stalls or crawls
/// (Downloader::stallTimeout).
struct DownloadLimits {
    std::optional<std::int64_t> maxBytes;
    double seconds = 0;
};

/// What a picture from the web may take (a banner, a code to scan): far more than any of them needs.
inline constexpr DownloadLimits pictureLimits{.maxBytes = 5 << 20, .seconds = 60};

/// The detail is the percentage for DOWN_PRO_INFO and an error number for a failure.
using DownloadCallback = std::function<void(appdf::DownloadCode code, int detail)>;

/// A `fileName` that would leave `folder` fails with DOWN_ERROR_PATH. A failed download, or one whose digest is not the
/// given `md5`, leaves the old file whole. One that passes its limits fails as too large or as timed out.
void downFileAsync(std::string url, const std::string& fileName, const std::filesystem::path& folder,
                   DownloadCallback callback, std::string md5 = {}, DownloadLimits limits = {});
/// The whole of a stored record file, to be read without a header; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readGameVideoFile(const std::filesystem::path& file);
/// In bytes; 0 when it cannot be learnt.
void getDownLoadFileSize(std::string url, std::function<void(std::int64_t size)> callback);
void unZipAsync(std::filesystem::path archive, std::filesystem::path folder,
                std::function<void(bool unpacked)> callback);

} // namespace zandrel::native
