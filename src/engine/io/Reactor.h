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

    /// Lets the frame's next poll pass, for a loop that has just waited on the sockets until its time ran out and
    /// has asked nothing of them since: the poll would find only what came in the moments between, which the next
    /// wait finds as soon as it begins.
    void passNextPoll() { passNextPoll_ = true; }
    /// The frame's poll: `poll`, unless it was let pass.
    void framePoll();

    boost::asio::io_context& context() { return *context_; }

private:
    std::shared_ptr<boost::asio::io_context> context_;
    bool passNextPoll_ = false;
};

/// A descriptor that is not one of the reactor's own sockets, such as a display's connection, watched for reading
/// along with them, so that one wait ends for either. It is never read or closed here.
class ReadableWatch {
public:
    ReadableWatch(std::shared_ptr<Reactor> reactor, int descriptor);
    ReadableWatch(const ReadableWatch&) = delete;
    ReadableWatch& operator=(const ReadableWatch&) = delete;
    ~ReadableWatch();

    /// Waits up to `seconds` until the descriptor can be read or a socket has something, and runs what is ready on
    /// the sockets. True when the descriptor has become readable since the last call that said so; it may say so
    /// once more than needed, after the descriptor's owner has already read what came.
    bool wait(double seconds);
    /// After a wait whose time ran out with nothing ready, when nothing has been asked of the sockets since, lets
    /// the frame's next poll of them pass (`Reactor::passNextPoll`).
    void spareNextPoll();

private:
    struct State;
    std::shared_ptr<Reactor> reactor_;
    std::shared_ptr<State> state_;
};

/// The application's reactor, polled every frame. Sockets share it, so one may outlive the application.
std::shared_ptr<Reactor> reactor();

/// Moves what is ready on the application's sockets and HTTP calls, as every frame does. True when anything moved.
/// A test alternates it with its server's `poll` until both rest.
bool pollNetwork();

} // namespace zandrel
