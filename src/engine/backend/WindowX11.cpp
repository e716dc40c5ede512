// Xlib's headers define words such as None, Bool and Status as macros, so they stay inside this file.
#include "engine/backend/WindowX11.h"

#include "engine/core/LateLibrary.h"

#include <SDL_syswm.h>

#include <cmath>

#include <poll.h>

namespace zandrel {
namespace {

// SDL has opened Xlib by the time a window shows through X; the program itself need not wait for it at its start.
constinit LateLibrary xlib("libX11.so.6");
constinit const LateFunction<decltype(XEventsQueued)> eventsQueued{xlib, "XEventsQueued"};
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

bool XLink::waitForEvents(double seconds, bool spoken) {
    Display* display = connection_->display;
    // With none queued, this sends what is buffered and reads what has arrived, so that the wait below misses no
    // event that came in along with a reply.
    if (spoken && eventsQueued(display, QueuedAfterFlush) > 0) {
        return true;
    }
    pollfd watched{.fd = connection_->socket, .events = POLLIN};
    // Rounded up: a wait that ends just before a timer is due costs a turn for nothing.
    const int milliseconds = seconds > 0 ? static_cast<int>(std::ceil(seconds * 1000)) : 0;
    return poll(&watched, 1, milliseconds) != 0;
}

} // namespace zandrel
