#pragma once

#include <memory>

namespace boost::asio {
class io_context;
}

namespace zandrel {

/// Drives sockets. Their callbacks run only inside `poll` and `wait`.
class Reactor {
public:
    Reactor();
    ~Reactor();

    /// Runs what is ready, without blocking. True when there was anything.
    bool poll();
    /// As `poll`, but sleeps up to `seconds` until there is something.
    bool wait(double seconds);

    boost::asio::io_context& context() { return *context_; }

private:
    std::shared_ptr<boost::asio::io_context> context_;
};

/// The application's reactor, polled every frame. Sockets share it, so one may outlive the application.
std::shared_ptr<Reactor> reactor();

/// Moves what is ready on the application's sockets and HTTP calls, as every frame does. True when anything moved.
/// A test alternates it with its server's `poll` until both rest.
bool pollNetwork();

} // namespace zandrel
