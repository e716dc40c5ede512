#pragma once

#include "net/ClientSocket.h"

#include <memory>

namespace zandrel {

/// The one socket of an owner that makes a new one for every connection. Each socket has a generation, which moves on
/// whenever a socket is released, and a report of a socket whose generation has passed is dropped, even one already
/// on its way: only the socket in the slot speaks to the owner.
class SocketSlot {
public:
    SocketSlot() = default;
    SocketSlot(const SocketSlot&) = delete;
    SocketSlot& operator=(const SocketSlot&) = delete;
    ~SocketSlot();

    /// Releases the socket held, if any, and holds a new one that hands its reports to `onEvent` while it is held.
    ClientSocket& open(ClientSocket::Callback onEvent);
    /// Releases the socket held and forgets it; false when there was none, and then the generation stays.
    bool release();

    [[nodiscard]] explicit operator bool() const { return socket_ != nullptr; }
    [[nodiscard]] ClientSocket* operator->() const { return socket_.get(); }
    /// Starts at 0; one more for each socket released.
    [[nodiscard]] int generation() const { return generation_; }

private:
    std::shared_ptr<ClientSocket> socket_;
    int generation_ = 0;
};

} // namespace zandrel
