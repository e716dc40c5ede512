#include "net/SocketSlot.h"

#include <utility>

namespace zandrel {

SocketSlot::~SocketSlot() {
    if (socket_) {
        socket_->relaseSocket();
    }
}

ClientSocket& SocketSlot::open(ClientSocket::Callback onEvent) {
    release();
    const int generation = generation_;
    socket_ = ClientSocket::createSocket([this, generation, onEvent = std::move(onEvent)](InputStream& event) {
        if (generation == generation_) {
            onEvent(event);
        }
    });
    return *socket_;
}

bool SocketSlot::release() {
    if (!socket_) {
        return false;
    }
    ++generation_;
    std::exchange(socket_, nullptr)->relaseSocket();
    return true;
}

} // namespace zandrel
