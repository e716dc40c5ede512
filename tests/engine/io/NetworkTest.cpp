/*
 * Runs the HTTP client, the downloader, the TCP client and the web socket against small servers in
 * the same process, all on one reactor and one thread of control. A test starts a call, steps the
 * engine's time, then looks at what the handlers recorded. Most cases are about ends: time limits,
 * refusals, lost links, and handlers that abort, throw or destroy the object calling them. The
 * last test covers how a wait on a descriptor lets the following network poll be left out.
 */
#include "engine/io/Digest.h"
#include "engine/io/Downloader.h"
#include "engine/io/Encoding.h"
#include "engine/io/HttpClient.h"
#include "engine/io/TcpClient.h"
#include "engine/io/TcpStream.h"
#include "engine/io/WebSocket.h"
#include "sandbox/core/HttpServer.h"
#include "tests/support/RuntimeTest.h"

#include <openssl/sha.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <istream>

#include <unistd.h>

namespace zandrel {
namespace {

namespace asio = boost::asio;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The servers share the client's reactor.
class Network : public RuntimeTest {
protected:
    // Polls until two polls in a row have found nothing, so an exchange that goes back and forth
    // between client and server is done before the engine's own frame runs.
    void frame() override {
        while (pollNetwork() || pollNetwork()) {
        }
        RuntimeTest::frame();
    }

    std::shared_ptr<Reactor> sockets = reactor();
};

class Http : public Network {
protected:
    // Sends one call and returns its answer. The answer must not come from within the send, and
    // must come exactly once within two seconds, which leaves room for calls with a limit of one
    // second.
    HttpResponse fetch(HttpCall call) {
        std::vector<HttpResponse> responses;
        http().send(std::move(call), [&](const HttpResponse& response) { responses.push_back(response); });
        EXPECT_THAT(responses, IsEmpty());
        step(2);
        EXPECT_EQ(responses.size(), 1u);
        // With no answer this throws and fails the test, where a plain index would read past the
        // end.
        return responses.at(0);
    }

    // The server's handler uses these two, so they stand before it and are destroyed after it.
    std::map<std::string, ServedReply> replies;
    std::vector<ServedRequest> requests;
    HttpServer server{*sockets, 0, [this](const ServedRequest& request, const HttpServer::Respond& respond) {
                          requests.push_back(request);
                          // A path with no entry gets no reply at all and its connection is left
                          // waiting. The tests use "/silent" in this way to reach their time
                          // limits.
                          if (replies.contains(request.path)) {
                              respond(replies[request.path]);
                          }
                      }};
    TemporaryFolder folder;
};

/// An https server on 127.0.0.1 with a certificate of its own, made afresh, that answers each path from a table.
class TlsServer {
public:
    // Port 0 lets the system choose a free port, which url() then reads back. The certificate is
    // also written to a file, for a client to take as its authority.
    TlsServer(boost::asio::io_context& context, const Path& folder)
        : acceptor_(context, {asio::ip::address_v4::loopback(), 0}) {
        certificate = folder / "authority.pem";
        const auto [certificatePem, keyPem] = makeCertificate();
        writeFile(certificate, certificatePem);
        tls_.use_certificate_chain(asio::buffer(certificatePem));
        tls_.use_private_key(asio::buffer(keyPem), asio::ssl::context::pem);
        accept();
    }

    std::string url() const { return fmt::format("https://127.0.0.1:{}", acceptor_.local_endpoint().port()); }

    Path certificate;
    /// Whole replies, status line and headers included, by path.
    std::map<std::string, std::string> replies;

private:
    using Stream = asio::ssl::stream<asio::ip::tcp::socket>;

    // Makes a key and a certificate that signs itself, and returns both as PEM text. It serves as
    // the server's certificate and as the authority that the client checks it against.
    static std::pair<std::string, std::string> makeCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* made = X509_new();
        // The field counts from zero, so 2 means an X.509 version 3 certificate, the kind that may
        // have extensions.
        X509_set_version(made, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(made), 1);
        // It is valid from an hour ago to an hour ahead, so a small difference between clocks does
        // no harm.
        X509_gmtime_adj(X509_getm_notBefore(made), -3600);
        X509_gmtime_adj(X509_getm_notAfter(made), 3600);
        X509_set_pubkey(made, key);
        X509_NAME* name = X509_get_subject_name(made);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, as a certificate that signs itself needs.
        X509_set_issuer_name(made, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, made, made, nullptr, nullptr, 0);
        // The client connects by number, so the address must be among the alternative names as an
        // IP entry. The second extension lets the certificate act as an authority.
        for (const auto& [nid, value] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(made, extension, -1);
            // Adding an extension copies it, so this one is still ours to free.
            X509_EXTENSION_free(extension);
        }
        // Signing comes after all the fields and extensions, because the signature covers them.
        X509_sign(made, key, EVP_sha256());
        const auto pem = [](const auto& write) {
            BIO* memory = BIO_new(BIO_s_mem());
            write(memory);
            char* data = nullptr;
            const long size = BIO_get_mem_data(memory, &data);
            // The data pointer leads into the BIO's own memory, so the text is copied out before
            // the BIO is freed.
            std::string text(data, static_cast<std::size_t>(size));
            BIO_free(memory);
            return text;
        };
        // Both texts are written before the certificate and the key are freed below.
        auto result = std::pair{pem([&](BIO* out) { PEM_write_bio_X509(out, made); }), pem([&](BIO* out) {
                                    PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
                                })};
        X509_free(made);
        EVP_PKEY_free(key);
        return result;
    }

    void accept() {
        auto stream = std::make_shared<Stream>(acceptor_.get_executor(), tls_);
        // The handler holds the stream, which keeps it alive until the connection arrives. When
        // the acceptor is destroyed the handler gets an error and returns before it touches the
        // server.
        acceptor_.async_accept(stream->lowest_layer(), [this, stream](const boost::system::error_code& error) {
            if (error) {
                return;
            }
            // Waits for the next connection before the handshake begins, so a slow client does not
            // hold up others.
            accept();
            stream->async_handshake(asio::ssl::stream_base::server, [this, stream](const auto& failed) {
                if (!failed) {
                    answer(stream);
                }
            });
        });
    }

    void answer(const std::shared_ptr<Stream>& stream) {
        auto request = std::make_shared<asio::streambuf>();
        // Reads up to the blank line that ends the headers. The buffer is shared with the handler,
        // as it must live until the read is done.
        asio::async_read_until(*stream, *request, "\r\n\r\n", [this, stream, request](const auto& error, std::size_t) {
            if (error) {
                return;
            }
            std::istream lines(request.get());
            std::string method;
            std::string path;
            // The request line begins with the method and the path, as in "GET /here HTTP/1.1", so
            // two words are enough.
            lines >> method >> path;
            // The write refers to the text without copying it, so the handler holds the reply
            // until it has gone out.
            auto reply = std::make_shared<std::string>(
                replies.contains(path) ? replies[path] : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            asio::async_write(*stream, asio::buffer(*reply), [stream, reply](const auto&, std::size_t) {
                boost::system::error_code ignored;
                // Closes the socket without a TLS goodbye. The replies give their length, so a
                // client can still tell that the body is whole.
                stream->lowest_layer().close(ignored);
            });
        });
    }

    asio::ssl::context tls_{asio::ssl::context::tls_server};
    asio::ip::tcp::acceptor acceptor_;
};

TEST_F(Http, AnHttpsCallIsRedirectedOnlyToHttps) {
    TlsServer secure(sockets->context(), folder.path());
    // The plain server has a good answer ready, so a call that followed the redirect would show in
    // the body and in the list of requests.
    replies["/to"] = {200, "in the clear"};
    const auto redirect = [](const std::string& to) {
        return fmt::format("HTTP/1.1 302 Found\r\nLocation: {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", to);
    };
    secure.replies["/secure"] = redirect(secure.url() + "/here");
    secure.replies["/here"] = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure";
    secure.replies["/plain"] = redirect(server.url() + "/to");
    const auto call = [&](const std::string& path) {
        return fetch({.url = secure.url() + path, .certificateAuthorities = secure.certificate});
    };
    EXPECT_EQ(call("/secure").body, "secure");
    const auto refused = call("/plain");
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.body, "");
    EXPECT_THAT(requests, IsEmpty()) << "the plain server never heard the call";
}

TEST_F(Http, CarriesQueriesBodiesAndUploads) {
    replies["/a b"] = {404, "gone"};
    const auto response = fetch({.url = server.url() + "/a b?name=₹ 1"});
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "gone");
    // The rupee sign becomes its three UTF-8 bytes and the blank becomes %20. In the path the
    // server sees the blank decoded again.
    EXPECT_EQ(requests.back().query, "name=%E2%82%B9%201");

    replies["/"] = {};
    const auto body = secureRandomBytes(100'000);
    EXPECT_TRUE(fetch({.method = "POST", .url = server.url(), .body = body, .headers = {"Content-Type: a/b"}}).ok());
    // Compared inside EXPECT_TRUE so that a failure does not print 100,000 random bytes.
    EXPECT_TRUE(requests.back().body == body);
    EXPECT_EQ(requests.back().headers["content-type"], "a/b");

    writeFile(folder.path() / "log", "the log");
    EXPECT_TRUE(fetch({.url = server.url(), .uploads = {{"report", folder.path() / "log"}}}).ok());
    EXPECT_THAT(requests.back().body, testing::AllOf(HasSubstr("name=\"report\""), HasSubstr("the log")));
    // A file that cannot be read fails the call, instead of sending an empty part.
    EXPECT_FALSE(fetch({.url = server.url(), .uploads = {{"report", folder.path() / "none"}}}).ok());
}

TEST_F(Http, FollowsRedirectsButNeverOffTheWeb) {
    writeFile(folder.path() / "secret", "secret");
    const auto local = "file://" + (folder.path() / "secret").string();
    replies["/to"] = {200, "here"};
    replies["/from"] = {.status = 302, .headers = {{"Location", "/to"}}};
    replies["/sly"] = {.status = 302, .headers = {{"Location", local}}};
    EXPECT_EQ(fetch({.url = server.url() + "/from"}).body, "here");
    // A redirect to a file, a file asked for directly and an empty address all end with status 0
    // and no body, though the file is there to be read.
    for (const auto& url : {server.url() + "/sly", local, std::string()}) {
        const auto response = fetch({.url = url});
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_EQ(response.body, "") << url;
    }
}

TEST_F(Http, TellsATimeOutFromARefusal) {
    EXPECT_TRUE(fetch({.url = server.url() + "/silent", .timeout = 1}).timedOut);
    // From here on a connection is refused, which must come back as a failure without the mark of
    // a time out.
    server.setAccepting(false);
    const auto refused = fetch({.url = server.url(), .timeout = 1});
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.timedOut);
}

TEST_F(Http, AHandlerMayAbortACallThatHasAlreadyBeenAnswered) {
    replies["/"] = {};
    HttpClient::Id second = 0;
    // Holds a reference to the second id, which is set on the next line, before any step lets an
    // answer in.
    http().send({.url = server.url()}, [&](const HttpResponse&) { http().abort(second); });
    second = http().send({.url = server.url()}, [](const HttpResponse&) { ADD_FAILURE(); });
    step(0.2);
    // Both calls reached the server, yet the second handler must stay silent, and neither call may
    // be left pending.
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(http().pendingCount(), 0u);
}

TEST_F(Http, ADownloadReplacesItsFileOnlyWhenWholeAndAccepted) {
    const auto content = secureRandomBytes(500'000);
    const auto file = folder.path() / "sub/file";
    replies = {{"/good", {200, content}}, {"/missing", {404, "no"}}, {"/wrong", {200, "other"}}, {"/cut", {0}}};
    writeFile(file, "old");
    Downloader downloader;
    std::pair<std::int64_t, std::int64_t> progress;
    // Gives 0 for success, the error's code for a failure and nothing if neither was told. The
    // callbacks write to a local variable, so the step must outlast the download: it runs a second
    // past the stall limit.
    const auto download = [&](const std::string& url) {
        std::optional<int> outcome;
        downloader.start({url, file, md5HexUpper(content), [&] { outcome = 0; },
                          [&](const DownloadError& error) { outcome = error.code; },
                          [&](std::int64_t got, std::int64_t expected) {
                              progress = {got, expected};
                          }});
        step(Downloader::stallTimeout + 1);
        return outcome;
    };
    EXPECT_EQ(download(server.url() + "/missing"), DownloadError::HttpStatus);
    EXPECT_EQ(download(server.url() + "/wrong"), DownloadError::WrongDigest);
    EXPECT_EQ(download(server.url() + "/cut"), DownloadError::Network);
    EXPECT_EQ(download(server.url() + "/silent"), DownloadError::Network);
    EXPECT_EQ(download("ftp://127.0.0.1/x"), DownloadError::BadAddress);
    // Five failures have left the old content in place: a wrong status, a wrong digest, a broken
    // link, a stall and an address that is not of the web.
    EXPECT_EQ(readFile(file), "old");

    EXPECT_EQ(download(server.url() + "/good"), 0);
    EXPECT_TRUE(readFile(file) == content);
    EXPECT_THAT(progress, testing::Pair(500'000, 500'000));
    // The target is the one file left, so the failed downloads have cleaned up whatever they had
    // written.
    EXPECT_THAT(listFiles(folder.path()), ElementsAre("sub/file"));

    std::optional<std::int64_t> size;
    http().remoteSize(server.url() + "/good", [&](auto answer) { size = answer; });
    step(0.2);
    EXPECT_EQ(size, 500'000);
}

TEST_F(Http, ADownloadIsBoundedInSizeTimeAndAddress) {
    const auto file = folder.path() / "file";
    writeFile(file, "old");
    replies["/big"] = {200, std::string(2000, 'x')};
    // A server that never ends its body, a byte every 50 ms.
    std::vector<std::unique_ptr<TcpStream>> drips;
    // Promises 1,000,000 bytes. At 20 bytes a second that takes about 14 hours, but the bytes keep
    // coming, so the download does not stall and just the limit on the whole time can end it.
    TcpListener dripping{*sockets, 0, [&](std::unique_ptr<TcpStream> stream) {
                             stream->start({});
                             stream->write(asBytes("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n"));
                             drips.push_back(std::move(stream));
                         }};
    const Subscription drip = scheduler().every(0.05, [&] {
        for (const auto& stream : drips) {
            stream->write(asBytes("x"));
        }
    });
    Downloader downloader;
    const auto download = [&](Download wanted) {
        std::optional<DownloadError> failure;
        wanted.file = file;
        wanted.onSuccess = [] { ADD_FAILURE(); };
        wanted.onError = [&](const DownloadError& error) { failure = error; };
        downloader.start(std::move(wanted));
        // One second more than the longest limit used here, which is 10.
        step(11);
        return failure.value_or(DownloadError{});
    };
    EXPECT_EQ(download({.url = server.url() + "/big", .maxBytes = 1000}).code, DownloadError::TooLarge);
    const auto endless = download({.url = fmt::format("http://127.0.0.1:{}/", dripping.port()), .timeout = 10});
    EXPECT_TRUE(endless.timedOut);
    // Counted just before the call for public addresses, to show that the local server did not
    // hear of it.
    const std::size_t served = requests.size();
    EXPECT_EQ(download({.url = server.url() + "/big", .publicOnly = true}).code, DownloadError::BadAddress);
    EXPECT_EQ(requests.size(), served) << "refused before connecting";
    EXPECT_EQ(readFile(file), "old");
    EXPECT_THAT(listFiles(folder.path()), ElementsAre("file"));

    // The last two lie just outside closed ranges: one right below the range shared by carriers,
    // one right above a private range.
    for (const auto* open : {"8.8.8.8", "2a00:1450::1", "::ffff:8.8.4.4", "100.63.0.1", "172.32.0.1"}) {
        EXPECT_TRUE(isPublicAddress(open)) << open;
    }
    // Private, local, shared, multicast and broadcast addresses. An IPv4 address inside an IPv6
    // one is judged by what it holds, whether mapped or in the translation prefix, and text that
    // is no address is refused.
    for (const auto* closed : {"127.0.0.1", "10.1.2.3", "172.16.0.1", "192.168.1.1", "169.254.169.254", "100.64.0.1",
                               "0.0.0.0", "224.0.0.1", "255.255.255.255", "::1", "::", "fe80::1", "fd00::1",
                               "::ffff:127.0.0.1", "64:ff9b::a00:1", "ff02::1", "not an address"}) {
        EXPECT_FALSE(isPublicAddress(closed)) << closed;
    }
}

TEST_F(Http, ADownloadEndsAtItsSizeOrTimeAndKeepsTheOldFile) {
    replies["/big"] = {200, std::string(100'000, 'x')};
    const auto file = folder.path() / "file";
    writeFile(file, "old");
    Downloader downloader;
    std::map<std::string, std::optional<DownloadError>> outcomes;
    const auto download = [&](const std::string& path, std::int64_t maxBytes, double timeout) {
        // The path is captured by value because the callbacks run after this function has
        // returned.
        downloader.start({.url = server.url() + path,
                          .file = file,
                          .onSuccess = [&, path] { outcomes[path] = std::nullopt; },
                          .onError = [&, path](const DownloadError& error) { outcomes[path] = error; },
                          .maxBytes = maxBytes,
                          .timeout = timeout});
    };
    // One byte less than the body of 100,000, so the limit is passed at the very end.
    download("/big", 99'999, 0);
    download("/silent", 0, 2);
    step(2.5);
    // An empty outcome means success, so a missing one must be ruled out first: the index below
    // would add an empty entry and look like a success.
    ASSERT_TRUE(outcomes.contains("/big") && outcomes.contains("/silent"));
    EXPECT_EQ(outcomes["/big"]->code, DownloadError::TooLarge);
    EXPECT_TRUE(outcomes["/silent"]->timedOut) << "well before a stall would end it";
    EXPECT_EQ(readFile(file), "old");

    outcomes.clear();
    download("/big", 100'000, 2);
    step(0.5);
    ASSERT_TRUE(outcomes.contains("/big"));
    EXPECT_FALSE(outcomes["/big"]) << "a file of just the size is whole";
    EXPECT_EQ(readFile(file).value_or("").size(), 100'000u);
}

TEST_F(Http, ANoticeMayDestroyItsDownloader) {
    replies["/"] = {200, "data"};
    std::optional<Downloader> downloader(std::in_place);
    downloader->start({.url = server.url(),
                       .file = folder.path() / "file",
                       .onSuccess = [] { ADD_FAILURE(); },
                       .onProgress = [&](auto, auto) { downloader.reset(); }});
    step(0.2);
    EXPECT_FALSE(downloader);
    EXPECT_THAT(listFiles(folder.path()), IsEmpty());
}

class Tcp : public Network {
protected:
    // A whole frame of 9 bytes: the length stands in the third byte and the mark is the one byte
    // after the header.
    static Bytes packet(std::uint8_t mark) { return {2, 0, 9, 0, 1, 0, 1, 0, mark}; }
    // Both ends make their cipher here, with the same key and starting block, so what one
    // enciphers the other can decipher.
    static std::unique_ptr<ChannelCipher> cipher() { return makeChannelCipher({1}, {2}); }

    // Opens the link and polls until it is quiet. The events wait in the client until a test
    // dispatches them, and the cipher starts when the connect answer is dispatched, not when the
    // link opens.
    void connect() {
        client->open("127.0.0.1", listener.port(), [this](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                client->startCipher(cipher());
                events.push_back(fmt::format("answer {}", event.status));
            } else if (event.kind == TcpEvent::Kind::Packet) {
                events.push_back(fmt::format("packet {}", event.packet.back()));
                afterPacket();
            } else {
                events.push_back(fmt::format("lost {}", event.status));
            }
        });
        frame();
    }
    // Enciphers with the peer's running state, so packets must go out in the order in which they
    // were enciphered.
    void serve(Bytes bytes) {
        peerCipher->encipher(bytes);
        peer->write(bytes);
        frame();
    }

    std::unique_ptr<TcpStream> peer;
    std::unique_ptr<ChannelCipher> peerCipher = cipher();
    std::string heard;
    // A new connection takes the place of the former peer, which lets a test connect again.
    TcpListener listener{*sockets, 0, [this](std::unique_ptr<TcpStream> stream) {
                             peer = std::move(stream);
                             peer->start({.onData = [this](ByteView bytes) { heard += asText(bytes); }});
                         }};
    // Optional, so that a handler can destroy the client while it is dispatching.
    std::optional<TcpClient> client{std::in_place};
    std::vector<std::string> events;
    std::function<void()> afterPacket = [] {};
};

TEST_F(Tcp, ThePumpIsBoundedAndPacketsSentBeforeALossStillArrive) {
    EXPECT_FALSE(client->hasEvents());
    connect();
    EXPECT_TRUE(client->hasEvents()) << "the connect answer waits";
    client->dispatch(64);
    EXPECT_FALSE(client->hasEvents()) << "a pump would find nothing";
    serve(packet(1));
    EXPECT_TRUE(client->hasEvents());
    serve(packet(2));
    // At most one event is handed out, so of the two packets that have come in the second stays.
    client->dispatch(1);
    EXPECT_THAT(events, ElementsAre("answer 0", "packet 1"));
    EXPECT_TRUE(client->hasEvents()) << "the second packet waits";

    ASSERT_TRUE(client->write(packet(9)));
    frame();
    // What the peer heard is still enciphered. Deciphering uses the other direction of its cipher,
    // which the two packets served before have not moved on.
    Bytes sent(heard.begin(), heard.end());
    peerCipher->decipher(sent);
    EXPECT_EQ(sent, packet(9));

    // The link goes while packet 2 still waits. That packet must come out before the loss, and the
    // loss must be told once.
    peer.reset();
    frame();
    client->dispatch(64);
    client->dispatch(64);
    EXPECT_FALSE(client->hasEvents());
    EXPECT_THAT(events, ElementsAre("answer 0", "packet 1", "packet 2", fmt::format("lost {}", ECONNRESET)));
    EXPECT_FALSE(client->write(packet(9)));
}

TEST_F(Tcp, ARefusalAndAnImpossibleSizeFailTheLink) {
    listener.setAccepting(false);
    connect();
    client->dispatch(64);
    listener.setAccepting(true);
    connect();
    // The length says 7, less than the header of 8 bytes itself, so no frame can be cut and the
    // link fails with a protocol error.
    serve({2, 0, 7, 0, 1, 0, 1, 0});
    client->dispatch(64);
    EXPECT_THAT(events,
                ElementsAre(fmt::format("answer {}", ECONNREFUSED), "answer 0", fmt::format("lost {}", EPROTO)));
}

TEST_F(Tcp, AFloodPastTheBacklogIsALossReportedAtOnce) {
    connect();
    client->dispatch(64);
    // Small frames, far more of them than the pump delivers in the time that a reconnection allows.
    Bytes flood;
    // Goes just past 17 MiB: at 9 bytes a packet that is 1,980,644 packets. The mark wraps round
    // at 256, which does not matter here.
    for (int i = 0; flood.size() <= (17 << 20); ++i) {
        const auto frame = packet(static_cast<std::uint8_t>(i));
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    serve(flood);
    // Runs at least one frame, then goes on until the peer sees its link closed, with 100 frames
    // as a bound so that a failure does not hang.
    for (int turn = 0; turn < 100 && (turn == 0 || peer->isOpen()); ++turn) {
        frame();
    }
    client->dispatch(64);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), fmt::format("lost {}", ENOBUFS));
    // One dispatch of at most 64 events leaves nothing, so the rest of the flood was dropped and
    // did not hold back the news of the loss.
    EXPECT_FALSE(client->hasEvents());
    EXPECT_FALSE(client->isOpen());
}

TEST_F(Tcp, AConnectTimesOutOnTheEnginesClock) {
    int status = 0;
    client->open("127.0.0.1", listener.port(), [&](const TcpEvent& event) { status = event.status; });
    // Ticks the scheduler alone. A frame would poll the sockets and let the connection succeed,
    // while here just the engine's time moves on.
    scheduler().tick(8);
    client->dispatch(64);
    EXPECT_EQ(status, ETIMEDOUT);
}

TEST_F(Tcp, AHandlerMayThrowOrDestroyItsClient) {
    connect();
    for (const std::uint8_t mark : {1, 2, 3}) {
        // The packets arrive before the connect answer is dispatched, and so before the cipher
        // starts, yet they must come out readable.
        serve(packet(mark));
    }
    afterPacket = [] { throw std::runtime_error("handler"); };
    // The exception leaves the dispatch with packet 1 already taken, so the next dispatch goes on
    // with packet 2 and does not repeat it.
    EXPECT_THROW(client->dispatch(64), std::runtime_error);
    afterPacket = [this] { client.reset(); };
    // The handler of packet 2 destroys the client, so the dispatch must stop there without
    // touching it: packet 3 is not heard.
    client->dispatch(64);
    EXPECT_THAT(events, ElementsAre("answer 0", "packet 1", "packet 2"));
}

TEST_F(Tcp, ATakenPortIsNamed) {
    // The port is in use by the fixture's own listener, so binding it again throws, and the
    // message must hold its number.
    EXPECT_THAT([&] { TcpListener(*sockets, listener.port(), {}); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(std::to_string(listener.port()))));
}

TEST_F(Tcp, AWebSocketOpensTalksAndReportsABrokenLink) {
    // Just the scheme is wrong here: an address that is not of a web socket gives no socket at
    // all.
    EXPECT_FALSE(WebSocket::open("http://127.0.0.1/", {}));
    const auto socket =
        WebSocket::open(fmt::format("ws://127.0.0.1:{}/chat", listener.port()),
                        {.onOpen = [&] { events.emplace_back("open"); },
                         .onMessage = [&](const std::string& message, bool) { events.push_back(message); },
                         .onClose = [&] { events.emplace_back("close"); },
                         .onError = [&](const std::string&) { events.emplace_back("error"); }});
    EXPECT_FALSE(socket->send("early"));
    while (!heard.ends_with("\r\n\r\n")) {
        ASSERT_TRUE(sockets->wait(60)); // The address is looked up on another thread.
    }

    // The key in the request is 16 bytes in base64, so 24 characters. The WebSocket protocol has
    // the server add this fixed text, hash both with SHA-1 and send the result back in base64 as
    // proof.
    const auto challenge = heard.substr(heard.find("Key: ") + 5, 24) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::array<std::uint8_t, SHA_DIGEST_LENGTH> digest{};
    SHA1(asBytes(challenge).data(), challenge.size(), digest.data());
    // A whole text frame, "hi" with its length of 2, follows the headers in the same write, so the
    // client must keep what it reads past the blank line.
    peer->write(asBytes("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
                        "Sec-WebSocket-Accept: " +
                        base64Encode(asText(digest)) + "\r\n\r\n\x81\x02hi"));
    frame();
    heard.clear();
    EXPECT_TRUE(socket->send("abc", true));
    frame();
    // 0x82 is a whole binary message. 0x83 is the mask bit, which frames from a client must carry,
    // with the length 3.
    EXPECT_THAT(heard, testing::StartsWith("\x82\x83"));
    peer.reset();
    frame();
    EXPECT_THAT(events, ElementsAre("open", "hi", "error", "close"));
}

TEST_F(Network, AWaitThatFoundNothingLetsTheFramesNextPollPassOnceAndOnlyThen) {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    int ran = 0;
    // Leaves work in the reactor that just a poll or a wait will run, so the count tells whether
    // one took place.
    const auto postWork = [&] { boost::asio::post(sockets->context(), [&] { ++ran; }); };
    const auto spareAndTurn = [&](ReadableWatch& watch) {
        watch.spareNextPoll();
        postWork();
        // Calls the runtime directly, because the fixture's frame polls by itself and would run
        // the work whether or not the runtime's poll was left out.
        runtime().frame(0);
    };
    {
        ReadableWatch watch(sockets, pipeEnds[0]);
        // Nothing is ready, so this wait ends at its time limit and earns the right to leave out
        // one poll.
        EXPECT_FALSE(watch.wait(1e-6));
        spareAndTurn(watch);
        EXPECT_EQ(ran, 0) << "the poll that would have followed the wait passed";
        runtime().frame(0);
        EXPECT_EQ(ran, 1) << "and only that one";

        spareAndTurn(watch);
        EXPECT_EQ(ran, 2) << "a wait spares one poll at most";

        postWork();
        // The posted work runs inside this wait, which still returns false as the pipe has nothing
        // to read.
        EXPECT_FALSE(watch.wait(1));
        EXPECT_EQ(ran, 3);
        spareAndTurn(watch);
        EXPECT_EQ(ran, 4) << "a wait that ran something spares nothing: what else is ready waits for the poll";

        // Makes the pipe readable, so the next wait ends because of the descriptor.
        ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
        EXPECT_TRUE(watch.wait(1));
        spareAndTurn(watch);
        EXPECT_EQ(ran, 5) << "nor does one that the descriptor ended";
    }
    // The watch has gone with the block above, so the descriptor is no longer being watched when
    // it is closed.
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace
} // namespace zandrel
