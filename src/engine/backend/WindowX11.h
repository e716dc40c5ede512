#pragma once

#include <memory>

struct SDL_Window;

namespace zandrel {

/// The X connection beneath a window that SDL shows through X. Watching it directly lets a turn with no input leave
/// SDL's event pump alone, which reads the connection several times over on every call, and lets the loop wait for
/// input, the sockets and the next turn in one call to the system, where SDL's wait pumps twice before it sleeps.
class XLink {
public:
    /// Nothing unless the window is shown through X.
    static std::unique_ptr<XLink> of(SDL_Window* window);
    XLink(const XLink&) = delete;
    XLink& operator=(const XLink&) = delete;
    ~XLink();

    /// What has been done on the connection since the last look at it.
    enum class Use {
        /// Nothing: no event can wait in its buffers.
        Nothing,
        /// The last was a round trip, which sent all that was buffered and read all that had come.
        RoundTrip,
        /// Anything else.
        Some,
    };
    /// Sends the requests that wait in the buffer, and tells whether events that have already come wait to be read.
    /// Before a wait on the connection itself, which sees only what is yet to come. Looks no further than `use` needs:
    /// a read for nothing costs a call to the system.
    bool eventsQueued(Use use);
    /// The connection's socket, to wait on.
    [[nodiscard]] int descriptor() const;

private:
    struct Connection;
    explicit XLink(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

} // namespace zandrel
