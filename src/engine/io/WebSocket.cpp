#include "engine/io/WebSocket.h"

#include "engine/core/Errors.h"
#include "engine/io/Reactor.h"

#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace zandrel {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using Error = boost::system::error_code;
using State = WebSocket::State;
using SecureStream = asio::ssl::stream<tcp::socket>;

struct Address {
    bool secure = false;
    /// The host with its port, as the address gave them.
    std::string authority;
    std::string host;
    std::string port;
    std::string target;
};

std::optional<Address> parseAddress(std::string_view url) {
    Address address{.secure = url.starts_with("wss://")};
    if ((!address.secure && !url.starts_with("ws://")) ||
        std::ranges::any_of(url, [](unsigned char c) { return c <= ' '; })) {
        return std::nullopt;
    }
    url.remove_prefix(url.find("//") + 2);
    address.authority = url.substr(0, url.find_first_of("/?"));
    url.remove_prefix(address.authority.size());
    address.target = (url.starts_with('/') ? "" : "/") + std::string(url);
    const auto colon = address.authority.find(':');
    address.host = address.authority.substr(0, colon);
    address.port = colon != std::string::npos ? address.authority.substr(colon + 1) : address.secure ? "443" : "80";
    return address.host.empty() ? std::nullopt : std::optional(address);
}

/// The link itself, which its pending operations keep alive.
template <typename Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool secure = std::is_same_v<Stream, SecureStream>;

    Session(asio::io_context& context, Address address, WebSocket::Handlers handlers)
        : address_(std::move(address)), handlers_(std::move(handlers)), resolver_(context) {
        if constexpr (secure) {
            auto& tls = tls_.emplace(asio::ssl::context::tls_client);
            tls.set_default_verify_paths();
            tls.set_verify_mode(asio::ssl::verify_peer);
            auto* handle = stream_.emplace(context, tls).next_layer().native_handle();
            SSL_set_tlsext_host_name(handle, address_.host.c_str());
            SSL_set1_host(handle, address_.host.c_str());
        } else {
            stream_.emplace(context);
        }
        stream_->set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
    }

    State state() const { return state_; }

    void start() {
        resolver_.async_resolve(address_.host, address_.port, then([this](const tcp::resolver::results_type& found) {
                                    asio::async_connect(boost::beast::get_lowest_layer(*stream_), found,
                                                        then([this](const tcp::endpoint&) { secureLink(); }));
                                }));
    }

    void send(std::string message, bool binary) {
        outgoing_.emplace_back(std::move(message), binary);
        if (outgoing_.size() == 1) {
            writeNext();
        }
    }

    void close() {
        if (state_ == State::Connecting) {
            state_ = State::Closing;
            asio::post(resolver_.get_executor(), [self = this->shared_from_this()] { self->end({}); });
        } else if (state_ == State::Open) {
            state_ = State::Closing;
            if (outgoing_.empty()) {
                writeNext();
            }
        }
    }

    void abandon() {
        handlers_ = {};
        end({});
    }

private:
    /// A completion handler that goes on with `next` unless the link has failed or ended.
    template <typename Next>
    auto then(Next next) {
        return [self = this->shared_from_this(), next](const Error& error,
                                                       const auto&... results) -> decltype(next(results...)) {
            if (error) {
                self->end(error);
            } else if (self->state_ != State::Closed) {
                next(results...);
            }
        };
    }

    template <typename Handler, typename... Args>
    static void notify(Handler handler, const Args&... args) {
        if (handler) {
            guarded("web socket", [&] { handler(args...); });
        }
    }

    void secureLink() {
        if constexpr (secure) {
            stream_->next_layer().async_handshake(asio::ssl::stream_base::client, then([this] { upgrade(); }));
        } else {
            upgrade();
        }
    }

    void upgrade() {
        stream_->async_handshake(address_.authority, address_.target, then([this] {
                                     state_ = State::Open;
                                     read();
                                     notify(handlers_.onOpen);
                                 }));
    }

    void read() {
        stream_->async_read(incoming_, then([this](std::size_t size) {
                                const auto message = boost::beast::buffers_to_string(incoming_.data());
                                const bool binary = stream_->got_binary();
                                incoming_.consume(size);
                                read();
                                notify(handlers_.onMessage, message, binary);
                            }));
    }

    void writeNext() {
        if (!outgoing_.empty()) {
            stream_->binary(outgoing_.front().second);
            stream_->async_write(asio::buffer(outgoing_.front().first), then([this](std::size_t) {
                                     outgoing_.pop_front();
                                     writeNext();
                                 }));
        } else if (state_ == State::Closing) {
            stream_->async_close(websocket::close_code::normal, then([this] { end({}); }));
        }
    }

    void end(const Error& error) {
        const auto before = std::exchange(state_, State::Closed);
        if (before == State::Closed) {
            return;
        }
        Error ignored;
        resolver_.cancel();
        boost::beast::get_lowest_layer(*stream_).close(ignored);
        if (error && error != websocket::error::closed && before != State::Closing) {
            notify(handlers_.onError, error.message());
        }
        notify(handlers_.onClose);
    }

    Address address_;
    WebSocket::Handlers handlers_;
    State state_ = State::Connecting;
    tcp::resolver resolver_;
    std::optional<asio::ssl::context> tls_;
    std::optional<websocket::stream<Stream, false>> stream_;
    boost::beast::flat_buffer incoming_;
    /// Each message, and whether it is binary.
    std::deque<std::pair<std::string, bool>> outgoing_;
};

template <typename Stream>
class Socket final : public WebSocket {
public:
    Socket(Address address, Handlers handlers)
        : session_(std::make_shared<Session<Stream>>(reactor_->context(), std::move(address), std::move(handlers))) {
        session_->start();
    }
    ~Socket() override { session_->abandon(); }

    State state() const override { return session_->state(); }
    bool send(std::string message, bool binary) override {
        if (state() != State::Open) {
            return false;
        }
        session_->send(std::move(message), binary);
        return true;
    }
    void close() override { session_->close(); }

private:
    std::shared_ptr<Reactor> reactor_ = reactor();
    std::shared_ptr<Session<Stream>> session_;
};

} // namespace

std::unique_ptr<WebSocket> WebSocket::open(std::string_view url, Handlers handlers) {
    auto address = parseAddress(url);
    if (!address) {
        return nullptr;
    }
    if (address->secure) {
        return std::make_unique<Socket<SecureStream>>(std::move(*address), std::move(handlers));
    }
    return std::make_unique<Socket<tcp::socket>>(std::move(*address), std::move(handlers));
}

} // namespace zandrel
