// Xlib's headers define words such as None, Bool and Status as macros, so they stay inside this file.
#include "engine/backend/WindowX11.h"

#include "engine/backend/WindowImage.h"
#include "engine/core/LateLibrary.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <memory>
#include <string_view>
#include <utility>

namespace zandrel {
namespace {

// SDL has opened Xlib by the time a window shows through X; the program itself need not wait for it at its start.
constinit LateLibrary xlib("libX11.so.6");
constinit const LateFunction<decltype(XEventsQueued)> queuedEvents{xlib, "XEventsQueued"};
constinit const LateFunction<decltype(XConnectionNumber)> connectionNumber{xlib, "XConnectionNumber"};
constinit const LateFunction<decltype(XNextEvent)> nextEvent{xlib, "XNextEvent"};
constinit const LateFunction<decltype(XDisplayString)> displayString{xlib, "XDisplayString"};
constinit const LateFunction<decltype(XOpenDisplay)> openDisplay{xlib, "XOpenDisplay"};
constinit const LateFunction<decltype(XCloseDisplay)> closeDisplay{xlib, "XCloseDisplay"};
constinit const LateFunction<decltype(XGetWindowAttributes)> windowAttributes{xlib, "XGetWindowAttributes"};
constinit const LateFunction<decltype(XCreateGC)> createGc{xlib, "XCreateGC"};
constinit const LateFunction<decltype(XFreeGC)> freeGc{xlib, "XFreeGC"};
constinit const LateFunction<decltype(XSync)> sync{xlib, "XSync"};
constinit const LateFunction<decltype(XFlush)> flush{xlib, "XFlush"};
constinit const LateFunction<decltype(XSetErrorHandler)> setErrorHandler{xlib, "XSetErrorHandler"};
constinit const LateFunction<decltype(XNextRequest)> nextRequest{xlib, "XNextRequest"};
constinit const LateFunction<decltype(XLastKnownRequestProcessed)> lastProcessed{xlib, "XLastKnownRequestProcessed"};
// The extension for shared memory, which SDL opens as well where the display has it.
constinit LateLibrary xext("libXext.so.6");
constinit const LateFunction<decltype(XShmQueryExtension)> shmQuery{xext, "XShmQueryExtension"};
constinit const LateFunction<decltype(XShmCreateImage)> shmCreateImage{xext, "XShmCreateImage"};
constinit const LateFunction<decltype(XShmAttach)> shmAttach{xext, "XShmAttach"};
constinit const LateFunction<decltype(XShmDetach)> shmDetach{xext, "XShmDetach"};
constinit const LateFunction<decltype(XShmPutImage)> shmPutImage{xext, "XShmPutImage"};

/// Only a display on this machine can see the program's memory; one reached over the network would attach whatever
/// its own machine holds under the same number, if anything.
bool isLocal(Display* display) {
    const std::string_view name = displayString(display);
    return name.starts_with(':') || name.starts_with("unix:");
}

class SharedImages;

/// Errors that the display reports: those on the link's own connection are a refusal, and anything else goes on to
/// the handler that was there before. Xlib has one handler for the whole program.
struct Refusals {
    SharedImages* link = nullptr;
    XErrorHandler previous = nullptr;
    bool installed = false;
};
constinit Refusals refusals;

int noteRefusal(Display* display, XErrorEvent* error);

/// What showing the window's pixels needs: a connection of its own, the window, a context for drawing on it. The
/// display's word that it has read an image comes on that connection, which nothing waits on: it is read when the
/// next frame is due, by which time it has nearly always come, so that it costs the program no wake of its own.
class SharedImages final : public ImageLink {
public:
    SharedImages(Display* own, ::Window window)
        : display_(own), window_(window), gc_(createGc(own, window, 0, nullptr)) {
        refusals.link = this;
        if (!std::exchange(refusals.installed, true)) {
            refusals.previous = setErrorHandler(noteRefusal);
        }
    }
    SharedImages(const SharedImages&) = delete;
    SharedImages& operator=(const SharedImages&) = delete;
    ~SharedImages() override {
        freeGc(display_, gc_);
        refusals.link = nullptr;
        closeDisplay(display_);
    }

    [[nodiscard]] const Display* display() const { return display_; }

    std::optional<Memory> attach(int width, int height) override {
        XWindowAttributes window{};
        if (refused_ || windowAttributes(display_, window_, &window) == 0) {
            return std::nullopt;
        }
        auto shared = std::make_unique<Shared>();
        shared->image = shmCreateImage(display_, window.visual, static_cast<unsigned>(window.depth), ZPixmap, nullptr,
                                       &shared->info, static_cast<unsigned>(width), static_cast<unsigned>(height));
        constexpr int hostOrder = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
        if (!shared->image || shared->image->bits_per_pixel != 32 || shared->image->byte_order != hostOrder) {
            forget(*shared);
            return std::nullopt;
        }
        const auto bytes =
            static_cast<std::size_t>(shared->image->bytes_per_line) * static_cast<std::size_t>(shared->image->height);
        shared->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shared->info.shmid < 0) {
            forget(*shared);
            return std::nullopt;
        }
        void* at = shmat(shared->info.shmid, nullptr, 0);
        if (at == reinterpret_cast<void*>(-1)) {
            shmctl(shared->info.shmid, IPC_RMID, nullptr);
            forget(*shared);
            return std::nullopt;
        }
        shared->info.shmaddr = shared->image->data = static_cast<char*>(at);
        shared->info.readOnly = True;
        shmAttach(display_, &shared->info);
        own();
        // The one round trip of an image's life: whether the display could attach it is known only from its answer.
        sync(display_, False);
        // The memory goes once both sides have let go of it, even if the program ends abruptly.
        shmctl(shared->info.shmid, IPC_RMID, nullptr);
        if (refused_) {
            shmdt(at);
            shared->image->data = nullptr;
            forget(*shared);
            return std::nullopt;
        }
        const XImage& image = *shared->image;
        Memory memory{.pixels = at,
                      .width = image.width,
                      .height = image.height,
                      .pitch = image.bytes_per_line,
                      .format = SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(image.red_mask),
                                                           static_cast<Uint32>(image.green_mask),
                                                           static_cast<Uint32>(image.blue_mask), 0),
                      .handle = reinterpret_cast<std::uintptr_t>(shared.get())};
        (void)shared.release();
        return memory;
    }

    void detach(const Memory& memory) override {
        std::unique_ptr<Shared> shared(reinterpret_cast<Shared*>(memory.handle));
        // The display's hold goes as it reads the request, after all that was sent before it; the memory is freed
        // once both holds have gone.
        shmDetach(display_, &shared->info);
        own();
        flush(display_);
        shmdt(shared->info.shmaddr);
        shared->image->data = nullptr;
        forget(*shared);
    }

    Mark put(const Memory& memory, std::span<const SDL_Rect> areas) override {
        XImage* image = reinterpret_cast<Shared*>(memory.handle)->image;
        for (std::size_t at = 0; at < areas.size(); ++at) {
            const SDL_Rect& area = areas[at];
            shmPutImage(display_, window_, gc_, image, area.x, area.y, area.x, area.y, static_cast<unsigned>(area.w),
                        static_cast<unsigned>(area.h), at + 1 == areas.size() ? True : False);
        }
        const Mark mark = own();
        flush(display_);
        return mark;
    }

    Mark finished() override {
        if (lastProcessed(display_) < lastOwn_) {
            read();
        }
        return lastProcessed(display_);
    }

    void awaitWord() override {
        constexpr int patienceMs = 100;
        pollfd socket{.fd = connectionNumber(display_), .events = POLLIN};
        if (poll(&socket, 1, patienceMs) > 0) {
            read();
        } else {
            // The answer comes by itself; a round trip after a long silence makes sure of it.
            sync(display_, False);
        }
    }

    [[nodiscard]] bool failed() const override { return refused_; }

    void refuse() { refused_ = true; }

private:
    struct Shared {
        XShmSegmentInfo info{};
        XImage* image = nullptr;
    };

    /// The mark of the request just sent.
    Mark own() {
        lastOwn_ = nextRequest(display_) - 1;
        return lastOwn_;
    }

    /// What has come, which Xlib counts as it reads it. Only the display's words that it has read an image come on
    /// this connection, and they say nothing more.
    void read() {
        queuedEvents(display_, QueuedAfterReading);
        for (XEvent event; queuedEvents(display_, QueuedAlready) > 0;) {
            nextEvent(display_, &event);
        }
    }

    /// Lets go of the image's record. The memory is not its own.
    static void forget(Shared& shared) {
        if (XImage* image = std::exchange(shared.image, nullptr)) {
            image->data = nullptr;
            // It points at the segment's record, which is not Xlib's to free.
            image->obdata = nullptr;
            XDestroyImage(image);
        }
    }

    Display* display_;
    ::Window window_;
    GC gc_;
    Mark lastOwn_ = 0;
    bool refused_ = false;
};

int noteRefusal(Display* display, XErrorEvent* error) {
    if (refusals.link && refusals.link->display() == display) {
        refusals.link->refuse();
        return 0;
    }
    return refusals.previous ? refusals.previous(display, error) : 0;
}

} // namespace

struct XLink::Connection {
    Display* display;
    int socket;
    ::Window window;
};

std::unique_ptr<XLink> XLink::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display || !xlib.open()) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    return std::unique_ptr<XLink>(new XLink(std::make_unique<Connection>(
        Connection{.display = display, .socket = connectionNumber(display), .window = info.info.x11.window})));
}

XLink::XLink(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

XLink::~XLink() = default;

std::unique_ptr<ImageLink> XLink::sharedImages() {
    if (!isLocal(connection_->display) || !xext.open()) {
        return nullptr;
    }
    Display* own = openDisplay(displayString(connection_->display));
    if (!own) {
        return nullptr;
    }
    if (shmQuery(own) == 0) {
        closeDisplay(own);
        return nullptr;
    }
    return std::make_unique<SharedImages>(own, connection_->window);
}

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
