/*
 * Runs TCP streams and a loopback listener on the reactor's context. A `TcpStream` is a thin owner
 * of a shared `Socket`; pending operations hold the socket too, so it can outlive the stream until
 * they end. An outgoing socket is resolved, connected and opened, and then starts one read after
 * another. An accepted one is opened by the listener but reads nothing until `start` gives it
 * handlers. Closing drops the handlers at once, while bytes already queued may still go out.
 */
#include "engine/io/TcpStream.h"

#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <fcntl.h>

namespace zandrel {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using Error = boost::system::error_code;

constexpr std::size_t readSize = 64 << 10;
constexpr std::size_t maxQueuedSize = 256 << 20;

int statusOf(const Error& error) {
    // The end of the stream is not a system error to asio, so without this case it would be
    // reported as EHOSTUNREACH.
    if (error == asio::error::eof) {
        return ECONNRESET;
    }
    // The remaining errors that have no number of the system's are those of a name lookup.
    return !error || error.category() == boost::system::system_category() ? error.value() : EHOSTUNREACH;
}

/// Or else a browser that the client opens would keep the link up.
void keepFromChildren(int descriptor) {
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

} // namespace

struct TcpStream::Socket : std::enable_shared_from_this<Socket> {
    enum class Phase { Connecting, Open, Closed };

    explicit Socket(asio::io_context& context) : link(context), resolver(context) {}

    void resolve(const std::string& host, std::uint16_t port) {
        Error notNumeric;
        if (const auto address = asio::ip::make_address(host, notNumeric); !notNumeric) {
            connect({{address, port}});
            return;
        }
        resolver.async_resolve(host, std::to_string(port),
                               [self = shared_from_this()](const Error& error, tcp::resolver::results_type found) {
                                   // If the stream was closed during the lookup, `connected`
                                   // returns at once, and no connect is started on the closed
                                   // link.
                                   if (error || self->phase == Phase::Closed) {
                                       self->connected(error);
                                   } else {
                                       self->connect({found.begin(), found.end()});
                                   }
                               });
    }

    void connect(const std::vector<tcp::endpoint>& endpoints) {
        asio::async_connect(link, endpoints, [self = shared_from_this()](const Error& error, const tcp::endpoint&) {
            self->connected(error);
        });
    }

    void connected(const Error& error) {
        if (phase == Phase::Closed) {
            return;
        }
        // Copied because `close` empties `handlers`, and because the handler may itself close the
        // stream while it runs. It is called last, when the phase is settled, so it can already
        // write.
        const auto handler = handlers.onConnected;
        if (error) {
            close();
        } else {
            open();
            read();
        }
        if (handler) {
            handler(statusOf(error));
        }
    }

    void open() {
        Error ignored;
        link.set_option(tcp::no_delay(true), ignored);
        // `flush` relies on this: a full send buffer must give `would_block` rather than hold up
        // the thread.
        link.non_blocking(true, ignored);
        keepFromChildren(link.native_handle());
        phase = Phase::Open;
    }

    void read() {
        link.async_read_some(asio::buffer(incoming), [self = shared_from_this()](const Error& error, std::size_t size) {
            self->received(error, size);
        });
    }

    void received(const Error& error, std::size_t size) {
        if (phase != Phase::Open) {
            return;
        }
        const auto current = handlers;
        if (error) {
            close();
            if (current.onClosed) {
                current.onClosed(statusOf(error));
            }
            return;
        }
        // The next read starts first, so that a handler that throws does not end the reading.
        const Bytes data(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(size));
        // This read fills `incoming` again, which is why the handler is given a copy.
        read();
        if (current.onData) {
            current.onData(data);
        }
    }

    // Sends from `sent` onwards until the queue is empty or the system takes no more. If 60 of 100
    // bytes go out, `sent` is 60 and the rest follows once the socket is writable. True means sent
    // or still waiting; an error discards the queue.
    bool flush() {
        Error error;
        while (!error && sent < outgoing.size()) {
            sent += link.write_some(asio::buffer(outgoing) + sent, error);
        }
        if (error == asio::error::would_block) {
            link.async_wait(tcp::socket::wait_write, [self = shared_from_this()](const Error&) { self->flush(); });
            return true;
        }
        outgoing.clear();
        sent = 0;
        // `close` left the link open for the queued bytes. With the queue now empty, calling it
        // again shuts the link.
        if (phase == Phase::Closed) {
            close();
        }
        return !error;
    }

    void close() {
        phase = Phase::Closed;
        // The handlers are destroyed only as this function returns, after the state has changed,
        // since what they capture may lead back here.
        const auto dropped = std::exchange(handlers, {});
        resolver.cancel();
        if (outgoing.empty()) {
            Error ignored;
            link.close(ignored);
        }
    }

    tcp::socket link;
    tcp::resolver resolver;
    Handlers handlers;
    Phase phase = Phase::Connecting;
    Bytes incoming = Bytes(readSize);
    Bytes outgoing;
    std::size_t sent = 0;
};

std::unique_ptr<TcpStream> TcpStream::connect(Reactor& reactor, const std::string& host, std::uint16_t port,
                                              Handlers handlers) {
    const auto socket = std::make_shared<Socket>(reactor.context());
    socket->handlers = std::move(handlers);
    socket->resolve(host, port);
    return std::make_unique<TcpStream>(socket);
}

TcpStream::TcpStream(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) {}

TcpStream::~TcpStream() {
    close();
}

void TcpStream::start(Handlers handlers) {
    // For accepted streams, and once only: a second read under way would share the same buffer.
    socket_->handlers = std::move(handlers);
    socket_->read();
}

bool TcpStream::isOpen() const {
    return socket_->phase == Socket::Phase::Open;
}

bool TcpStream::write(ByteView bytes) {
    auto& queue = socket_->outgoing;
    // The queue keeps its sent bytes until it is emptied, so they count as well. With 200 MiB
    // queued, 56 MiB more is taken and 57 MiB is refused whole.
    if (!isOpen() || queue.size() + bytes.size() > maxQueuedSize) {
        return false;
    }
    const bool waiting = !queue.empty();
    queue.insert(queue.end(), bytes.begin(), bytes.end());
    // While earlier bytes wait, a flush is already due and will send these after them; another
    // would start a second wait.
    return waiting || socket_->flush();
}

void TcpStream::close() {
    // Dropping the handlers may destroy this stream, so the copy keeps the socket alive until its
    // `close` returns.
    const auto socket = socket_;
    socket->close();
}

struct TcpListener::Acceptor : std::enable_shared_from_this<Acceptor> {
    Acceptor(asio::io_context& context, Handler onAccept)
        : context(context), acceptor(context), onAccept(std::move(onAccept)) {}

    void bind(std::uint16_t wanted, bool listening) {
        try {
            acceptor.close();
            acceptor.open(tcp::v4());
            keepFromChildren(acceptor.native_handle());
            acceptor.set_option(tcp::acceptor::reuse_address(true));
            acceptor.bind({asio::ip::address_v4::loopback(), wanted});
            // Port 0 lets the system choose. The number it chose is stored, so that a later
            // rebinding asks for the same one.
            port = acceptor.local_endpoint().port();
            // When not listening, the port stays bound, so its number is held while connections
            // are refused.
            accepting = listening;
            if (accepting) {
                acceptor.listen();
                accept();
            }
        } catch (const boost::system::system_error& error) {
            throw std::runtime_error(fmt::format("cannot listen on port {}: {}", wanted, error.code().message()));
        }
    }

    void accept() {
        const auto socket = std::make_shared<TcpStream::Socket>(context);
        acceptor.async_accept(socket->link, [self = shared_from_this(), socket](const Error& error) {
            // Rebinding or destruction ended this accept. Going on would add a second chain of
            // accepts beside the one that `bind` starts.
            if (error == asio::error::operation_aborted || !self->accepting) {
                return;
            }
            // Asked for before the handler runs, so that one that throws does not end the
            // accepting.
            self->accept();
            if (!error) {
                socket->open();
                self->onAccept(std::make_unique<TcpStream>(socket));
            }
        });
    }

    asio::io_context& context;
    tcp::acceptor acceptor;
    Handler onAccept;
    std::uint16_t port = 0;
    bool accepting = false;
};

TcpListener::TcpListener(Reactor& reactor, std::uint16_t port, Handler onAccept)
    : acceptor_(std::make_shared<Acceptor>(reactor.context(), std::move(onAccept))) {
    acceptor_->bind(port, true);
}

TcpListener::~TcpListener() {
    Error ignored;
    // Cleared before the close, so that an accept that has completed but not yet been delivered
    // does not reach the handler.
    acceptor_->accepting = false;
    acceptor_->acceptor.close(ignored);
}

std::uint16_t TcpListener::port() const {
    return acceptor_->port;
}

void TcpListener::setAccepting(bool accepting) {
    // Rebinding without a change would drop the connections that still wait to be accepted.
    if (accepting != acceptor_->accepting) {
        acceptor_->bind(acceptor_->port, accepting);
    }
}

} // namespace zandrel
