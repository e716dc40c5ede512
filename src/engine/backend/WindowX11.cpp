// Xlib's headers define words such as None, Bool and Status as macros, so they stay inside this file.
#include "engine/backend/WindowX11.h"

#include "engine/core/LateLibrary.h"

#include <SDL_syswm.h>

namespace zandrel {
namespace {

// SDL has opened Xlib by the time a window shows through X; the program itself need not wait for it at its start.
constinit LateLibrary xlib("libX11.so.6");
constinit const LateFunction<decltype(XEventsQueued)> queuedEvents{xlib, "XEventsQueued"};
constinit const LateFunction<decltype(XConnectionNumber)> connectionNumber{xlib, "XConnectionNumber"};

} // namespace

struct XLink::Connection {
    Display* display;
    int socket;
};

std::unique_ptr<XLink> XLink::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display || !xlib.open()) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    return std::unique_ptr<XLink>(
        new XLink(std::make_unique<Connection>(Connection{display, connectionNumber(display)})));
}

XLink::XLink(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

XLink::~XLink() = default;

bool XLink::eventsQueued(Use use) {
    switch (use) {
    case Use::Nothing: return false;
    // Events read along with the reply wait in the queue, which this looks at without reading.
    case Use::RoundTrip: return queuedEvents(connection_->display, QueuedAlready) > 0;
    // With none queued, this sends what is buffered and reads what has arrived, so that a wait on the socket misses
    // no event that came in along with a reply.
    case Use::Some: break;
    }
    return queuedEvents(connection_->display, QueuedAfterFlush) > 0;
}

int XLink::descriptor() const {
    return connection_->socket;
}

} // namespace zandrel
