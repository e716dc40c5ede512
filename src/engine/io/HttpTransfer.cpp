/*
 * Carries one HTTP call from curl options to a finished response. The constructor configures the
 * handle and joins it to the multi; curl then calls back into `receive` and, for public-only
 * calls, `openSocket`. The client reports activity times, results and time-outs to it, and asks
 * for the notices afterwards. Each way to end passes through `detach`, which sets `finished_` and
 * leaves the multi once, while the easy handle stays readable until destruction.
 */
#include "engine/io/HttpTransfer.h"

#include "engine/core/Errors.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace zandrel {
namespace {

constexpr const char* protocols = "http,https";
constexpr long maxRedirects = 5;
/// Of a reply that is kept in memory.
constexpr std::size_t maxBodySize = 32 << 20;

/// The schemes, as curl names them, that a call to `url` may be redirected to: only https from https, since a step
/// down to plain http would carry the call's query, body and cookies in the clear.
const char* redirectProtocols(std::string_view url) {
    constexpr std::string_view secure = "https://";
    const bool isSecure = url.size() >= secure.size() &&
                          std::equal(secure.begin(), secure.end(), url.begin(),
                                     [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return isSecure ? "https" : protocols;
}

std::string escapeUrl(std::string_view url) {
    std::string escaped;
    for (const unsigned char c : url) {
        // "%" is left alone, so that parts already escaped are not escaped twice: "a b%20c"
        // becomes "a%20b%20c".
        escaped += c <= ' ' || c >= 0x7F ? fmt::format("%{:02X}", c) : std::string(1, static_cast<char>(c));
    }
    return escaped;
}

bool isLoopback(std::string_view url) {
    const auto scheme = url.find("://");
    url.remove_prefix(scheme == std::string_view::npos ? 0 : scheme + 3);
    const auto host = url.substr(0, url.find_first_of(":/?"));
    return host == "127.0.0.1" || host == "localhost" || url.starts_with("[::1]");
}

/// Whether an IPv4 address, in network order, lies in one of the ranges that the public internet does not route.
bool isPublicV4(const std::array<std::uint8_t, 4>& a) {
    struct Range {
        std::uint32_t base;
        int bits;
    };
    static constexpr Range reserved[] = {
        {0x00000000, 8},  // this network
        {0x0A000000, 8},  // private
        {0x64400000, 10}, // shared by carriers
        {0x7F000000, 8},  // loopback
        {0xA9FE0000, 16}, // link-local
        {0xAC100000, 12}, // private
        {0xC0000000, 24}, // protocol assignments
        {0xC0000200, 24}, // documentation
        {0xC0A80000, 16}, // private
        {0xC6120000, 15}, // benchmarking
        {0xC6336400, 24}, // documentation
        {0xCB007100, 24}, // documentation
        {0xE0000000, 4},  // multicast
        {0xF0000000, 4},  // reserved, and the broadcast address
    };
    const std::uint32_t value =
        (std::uint32_t{a[0]} << 24) | (std::uint32_t{a[1]} << 16) | (std::uint32_t{a[2]} << 8) | a[3];
    return std::ranges::none_of(reserved, [value](const Range& range) {
        return (value >> (32 - range.bits)) == (range.base >> (32 - range.bits));
    });
}

bool isPublicV6(const std::array<std::uint8_t, 16>& a) {
    const auto startsWith = [&a](std::initializer_list<std::uint8_t> prefix) {
        return std::equal(prefix.begin(), prefix.end(), a.begin());
    };
    // IPv4 mapped into IPv6, compatible with it, or translated from it (NAT64): the IPv4 address decides.
    const bool mapped = startsWith({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
    const bool translated = startsWith({0, 0x64, 0xFF, 0x9B, 0, 0, 0, 0, 0, 0, 0, 0});
    const bool compatible = startsWith({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (mapped || translated || compatible) {
        return isPublicV4({a[12], a[13], a[14], a[15]});
    }
    // The mask drops the lowest bit, so both 0xFC and 0xFD match. The next two keep the top two
    // bits of the second byte: 0x80 to 0xBF is link-local, 0xC0 to 0xFF site-local.
    const bool uniqueLocal = (a[0] & 0xFE) == 0xFC;
    const bool linkLocal = a[0] == 0xFE && (a[1] & 0xC0) == 0x80;
    const bool siteLocal = a[0] == 0xFE && (a[1] & 0xC0) == 0xC0;
    const bool multicast = a[0] == 0xFF;
    const bool documentation = startsWith({0x20, 0x01, 0x0D, 0xB8});
    return !(uniqueLocal || linkLocal || siteLocal || multicast || documentation);
}

bool isPublicSocketAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, bytes.size());
        return isPublicV4(bytes);
    }
    if (address->sa_family == AF_INET6) {
        std::array<std::uint8_t, 16> bytes{};
        std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, bytes.size());
        return isPublicV6(bytes);
    }
    // An address of another family cannot be judged, so it counts as not public.
    return false;
}

template <typename T>
T infoOf(CURL* handle, CURLINFO what) {
    // `T` must be the type that curl writes for `what`, `long` or `curl_off_t` here, since the
    // variadic call cannot check it. Zero remains if curl has no answer.
    T value{};
    curl_easy_getinfo(handle, what, &value);
    return value;
}

} // namespace

bool isPublicAddress(std::string_view numeric) {
    // `inet_pton` needs a terminated string, which a view does not promise. Host names fail both
    // parses and give false.
    const std::string text(numeric);
    std::array<std::uint8_t, 16> v6{};
    if (std::array<std::uint8_t, 4> v4{}; inet_pton(AF_INET, text.c_str(), v4.data()) == 1) {
        return isPublicV4(v4);
    }
    return inet_pton(AF_INET6, text.c_str(), v6.data()) == 1 && isPublicV6(v6);
}

// Curl keeps pointers to this object and to the body in `call_`, so the transfer must stay where
// it was built. On failure it is finished from the start.
HttpTransfer::HttpTransfer(CURLM* multi, HttpCall call, HttpClient::Handler handler, double now)
    : multi_(multi), call_(std::move(call)), handler_(std::move(handler)), startedAt_(now), activeAt_(now) {
    configure();
    if (!attachUploads()) {
        fail("a file to upload cannot be read");
    } else if (const auto result = curl_multi_add_handle(multi_, handle_); result != CURLM_OK) {
        fail(curl_multi_strerror(result));
    }
}

// The handle leaves the multi before it is freed, and the header list and form go last because the
// handle refers to them.
HttpTransfer::~HttpTransfer() {
    detach();
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
    curl_mime_free(form_);
}

void HttpTransfer::configure() {
    // Curl copies this string, so the temporary may end with the line.
    curl_easy_setopt(handle_, CURLOPT_URL, escapeUrl(call_.url).c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(call_.url));
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    if (!call_.certificateAuthorities.empty()) {
        curl_easy_setopt(handle_, CURLOPT_CAINFO, call_.certificateAuthorities.c_str());
        // Without this, curl could still accept authorities from its default folder beside the
        // given file.
        curl_easy_setopt(handle_, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // Or else an abort would wait for a name lookup that is under way.
    curl_easy_setopt(handle_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    if (call_.publicOnly) {
        curl_easy_setopt(handle_, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(handle_, CURLOPT_OPENSOCKETFUNCTION, &HttpTransfer::openSocket);
        curl_easy_setopt(handle_, CURLOPT_OPENSOCKETDATA, this);
    } else if (isLoopback(call_.url)) {
        curl_easy_setopt(handle_, CURLOPT_PROXY, "");
    }
    if (call_.method == "HEAD") {
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    } else if (call_.method == "POST" && call_.uploads.empty()) {
        // The explicit size lets a body contain zero bytes. Curl does not copy the body; it reads
        // from `call_` during the transfer.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call_.body.size()));
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, call_.body.data());
    }
    // A name with nothing after the colon removes that header; otherwise curl may hold back a
    // larger body while it waits for the server's consent.
    headers_ = curl_slist_append(headers_, "Expect:");
    for (const auto& header : call_.headers) {
        headers_ = curl_slist_append(headers_, header.c_str());
    }
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

bool HttpTransfer::attachUploads() {
    if (call_.uploads.empty()) {
        return true;
    }
    // The form belongs to this object from here on, so the early return below leaves it to the
    // destructor.
    form_ = curl_mime_init(handle_);
    for (const auto& upload : call_.uploads) {
        auto* part = curl_mime_addpart(form_);
        curl_mime_name(part, upload.field.c_str());
        if (!isFile(upload.file) || curl_mime_filedata(part, upload.file.c_str()) != CURLE_OK) {
            return false;
        }
        curl_mime_type(part, upload.contentType.c_str());
    }
    return curl_easy_setopt(handle_, CURLOPT_MIMEPOST, form_) == CURLE_OK;
}

std::size_t HttpTransfer::receive(char* data, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.received_ += static_cast<std::int64_t>(size);
    // Stays false unless the piece is accepted, and then the error code makes curl end the call.
    // In memory, a body of exactly 32 MiB passes and one byte more fails.
    bool taken = false;
    guarded("HTTP body", [&] {
        taken = transfer.call_.sink ? transfer.call_.sink({data, size})
                                    : transfer.response_.body.append(data, size).size() <= maxBodySize;
    });
    return taken ? size : CURL_WRITEFUNC_ERROR;
}

curl_socket_t HttpTransfer::openSocket(void* self, curlsocktype, curl_sockaddr* address) {
    // Checked at the socket, the address is the one connected to, whatever the name or a redirect said.
    if (!isPublicSocketAddress(&address->addr)) {
        // Curl may go on to another address of the same name. The flag therefore matters only if
        // the whole call fails; `finish` ignores it after a success.
        static_cast<HttpTransfer*>(self)->addressRefused_ = true;
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

bool HttpTransfer::noteActivity(double now) {
    // Counts both directions, headers included, so a long upload with no reply yet is not taken
    // for a stall.
    const std::int64_t moved = received_ + infoOf<long>(handle_, CURLINFO_REQUEST_SIZE) +
                               infoOf<long>(handle_, CURLINFO_HEADER_SIZE) +
                               infoOf<curl_off_t>(handle_, CURLINFO_SIZE_UPLOAD_T);
    // Compares for any change, not for growth. A total of 1200 seen twice leaves `activeAt_` as it
    // was, and the stall time runs on.
    if (std::exchange(bytesMoved_, moved) == moved) {
        return false;
    }
    activeAt_ = now;
    return true;
}

void HttpTransfer::finish(CURLcode result) {
    if (result != CURLE_OK) {
        fail(addressRefused_ ? "the address is not one of the public internet" : curl_easy_strerror(result));
        // The flags are set after `fail`, which builds a new response and would wipe them, along
        // with any partial body.
        response_.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        response_.addressRefused = addressRefused_;
        return;
    }
    response_.status = static_cast<int>(infoOf<long>(handle_, CURLINFO_RESPONSE_CODE));
    // Curl gives -1 for an unknown length, which leaves `contentLength` without a value rather
    // than at 0.
    if (const auto length = infoOf<curl_off_t>(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T); length >= 0) {
        response_.contentLength = length;
    }
    detach();
}

void HttpTransfer::checkTimeouts(double now) {
    // With a start at 10 and a limit of 30, the call is late from 40 on. The stall limit counts
    // from the last activity instead.
    const bool late = call_.timeout > 0 && now - startedAt_ >= call_.timeout;
    const bool stalled = call_.stallTimeout > 0 && now - activeAt_ >= call_.stallTimeout;
    // A call that ended in this same poll is still waiting for its report; without this test its
    // result could turn into a time-out.
    if (!finished_ && (late || stalled)) {
        finish(CURLE_OPERATION_TIMEDOUT);
    }
}

void HttpTransfer::reportProgress() {
    // Several pieces received since the last pass make one notice, and a pass without new bytes
    // makes none.
    if (call_.onProgress && std::exchange(reported_, received_) != received_) {
        const auto expected = std::max<curl_off_t>(infoOf<curl_off_t>(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
        guarded("HTTP progress", [&] { call_.onProgress(received_, expected); });
    }
}

void HttpTransfer::reportResult() const {
    if (handler_) {
        guarded("HTTP reply", [&] { handler_(response_); });
    }
}

void HttpTransfer::fail(std::string error) {
    response_ = {.error = std::move(error)};
    detach();
}

void HttpTransfer::detach() {
    // The flag is set before the handle is removed, so a later `fail` or the destructor does not
    // remove it again.
    if (!std::exchange(finished_, true)) {
        curl_multi_remove_handle(multi_, handle_);
    }
}

} // namespace zandrel
