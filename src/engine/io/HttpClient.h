#pragma once

#include "engine/io/Disk.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

/// A file sent as one field of a multipart form.
struct FormFile {
    std::string field;
    Path file;
    std::string contentType = "application/octet-stream";
};

struct HttpCall {
    /// "GET", "POST" or "HEAD".
    std::string method = "GET";
    /// Only http and https. Spaces, control characters and bytes beyond ASCII are escaped on the way out.
    std::string url;
    /// Sent as a form unless a header names another Content-Type.
    std::string body;
    /// Whole lines: "Content-Type: application/json".
    std::vector<std::string> headers;
    /// With any of these, the call is a multipart POST and `body` is not sent.
    std::vector<FormFile> uploads;
    /// Seconds on the engine's clock for the whole call; 0 for no limit.
    double timeout = 30;
    /// Seconds without a byte in either direction; 0 for no limit.
    double stallTimeout = 0;
    /// Connects only to addresses of the public internet, after every redirect and whatever a name resolves to, and
    /// never through a proxy, so that the address checked is the peer's: for addresses that a server hands over.
    bool publicOnly = false;
    /// A PEM file of the certificate authorities to trust in place of the system's: for a server that a test makes.
    Path certificateAuthorities;
    /// Takes the body piece by piece in place of `HttpResponse::body`; false ends the call as a failure.
    /// It runs in the middle of the transfer, so it must not start or abort calls.
    std::function<bool(std::string_view)> sink;
    /// At most once a frame: bytes received, and bytes expected or 0 when the server does not say.
    std::function<void(std::int64_t received, std::int64_t expected)> onProgress;
};

struct HttpResponse {
    /// 0 when no whole answer came: a time-out, a refused or broken link, a bad address or certificate.
    int status = 0;
    std::string body;
    /// Why the status is 0.
    std::string error;
    bool timedOut = false;
    /// A call that is `publicOnly` met an address that is not.
    bool addressRefused = false;
    std::optional<std::int64_t> contentLength;

    bool ok() const { return status >= 200 && status < 300; }
};

/// Runs HTTP calls from the frame loop. Certificates are verified and redirects followed, never from https to http.
class HttpClient {
public:
    /// Never 0.
    using Id = std::uint64_t;
    using Handler = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();

    /// The handler runs once, on a later frame, unless the call is aborted or the application ends first.
    Id send(HttpCall call, Handler handler = {});
    /// The size of a remote file, or no value when it cannot be learnt.
    Id remoteSize(std::string url, std::function<void(std::optional<std::int64_t>)> handler);
    /// Harmless for a call that has ended.
    void abort(Id id);
    bool isPending(Id id) const;
    std::size_t pendingCount() const;

    /// Moves the bytes that are ready, and calls no handler. True when anything moved.
    bool transfer();

private:
    struct State;
    void deliver();

    std::unique_ptr<State> state_;
};

/// Whether a numeric IPv4 or IPv6 address is one of the public internet: not loopback, private, shared, link-local,
/// multicast, reserved or set aside for documentation. An IPv4 address inside IPv6 is judged as itself.
bool isPublicAddress(std::string_view numeric);

/// The application's HTTP client.
HttpClient& http();

} // namespace zandrel
