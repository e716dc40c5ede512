#include "engine/backend/Window.h"

#include "engine/backend/Cairo.h"
#include "engine/backend/Mixer.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/SdlObjects.h"
#include "engine/backend/WindowX11.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Reactor.h"
#include "engine/scene/Audio.h"
#include "engine/scene/Stage.h"

#include <SDL.h>

#include <cmath>
#include <thread>

#include <unistd.h>

namespace zandrel {
namespace {

constexpr double frameSeconds = 1.0 / 60;
/// Once nothing is due, the loop still turns this often, for what it can only look at: the sockets, where it does not
/// wait on them, web transfers, the end of a sound that someone waits for.
constexpr double idleFrameSeconds = 1.0 / 20;
/// For this long after input, the loop turns with every frame of the display, for the replies that it brings.
constexpr double secondsUntilIdle = 0.5;
/// What only a sharper texture would improve waits for a frame that is due, or this long.
constexpr double secondsUntilSharper = 0.2;
/// Where the window's events are watched on its display's connection, SDL's own pump still runs this often, for
/// what it does besides reading events: turning signals into a quit, keeping the screen saver away.
constexpr double secondsBetweenPumps = 0.25;
constexpr int leastSide = 320;

class Video {
public:
    Video() {
        sdl::useLargeBuffers();
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The software renderer would otherwise show its frames through OpenGL, even an emulated one.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, hasGpu() ? "1" : "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
        }
        // With no display SDL falls back on a driver that shows nothing.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("cannot open a window: there is no display");
        }
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    /// Without a device, OpenGL is emulated: far slower and larger than the software renderer.
    static bool hasGpu() {
        std::error_code error;
        return std::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"},
                                   [&](const char* device) { return std::filesystem::exists(device, error); });
    }
};

template <typename T>
T* required(T* made) {
    if (!made) {
        throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    }
    return made;
}

SDL_Renderer* createAccelerated(SDL_Window* window) {
    return Video::hasGpu() ? sdl::createRenderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                           : nullptr;
}

/// Draws straight into the window's own pixels, which stay from one frame to the next, so that showing a frame
/// sends the display only what has changed.
SDL_Renderer* createOnSurface(SDL_Window* window) {
    return required(sdl::createSoftwareRenderer(required(sdl::windowSurface(window))));
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* accelerated = createAccelerated(window);
    return accelerated ? accelerated : createOnSurface(window);
}

bool drawsOnPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_TAB: return Key::Tab;
    default: return std::nullopt;
    }
}

std::string readClipboard() {
    const Owned<char, SDL_free> text(SDL_GetClipboardText());
    return text ? text.get() : "";
}

} // namespace

class Window::Loop {
public:
    explicit Loop(const WindowOptions& options)
        : window_(required(sdl::createWindow(options.title.c_str(), static_cast<int>(options.size.width),
                                             static_cast<int>(options.size.height),
                                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI))),
          sdl_(createRenderer(window_.get())), accelerated_(!drawsOnPixels(sdl_.get())),
          renderer_(sdl_.get(), Painter::install(), accelerated_ ? nullptr : sdl::windowSurface(window_.get())) {
        rememberSurface();
        xlink_ = XLink::of(window_.get());
        if (xlink_) {
            watch_ = std::make_unique<ReadableWatch>(reactor(), xlink_->descriptor());
        }
        SDL_SetWindowMinimumSize(window_.get(), leastSide, leastSide);
        SDL_StopTextInput();
        takeWindowSize();
        touchPixelsBeside();
    }

    void turn() {
        if (touching_.joinable()) {
            touching_.join();
        }
        // Text typed through an input method may come by another way than the display's connection.
        if (wait() || SDL_IsTextInputActive() == SDL_TRUE || clock_.monotonic() - lastPump_ >= secondsBetweenPumps) {
            // What this pump brings came after the last one, and input ends a wait at once: it may have come as long
            // ago as the turns since the last pump took for their own work, outside the waits.
            const double now = clock_.monotonic();
            const double work = std::max(0.0, now - std::exchange(lastPump_, now) - std::exchange(listened_, 0));
            stage().input().heardSince(runtime().clock().monotonic() - work);
            spoken_ = XLink::Use::Some;
            for (SDL_Event event; SDL_PollEvent(&event);) {
                guarded("input", [&] { handle(event); });
            }
        } else if (watch_ && !looking_) {
            // No input was handled and no web transfer hands anything on, so nothing has been asked of the sockets
            // since the wait, which may have looked at them a moment ago.
            watch_->spareNextPoll();
        }
        const double now = clock_.monotonic();
        runtime().frame(now - std::exchange(lastTurn_, now));
        followStage();
        if (!sdl_) {
            // A renderer could not be made on the window's new pixels: try again rather than draw with none.
            guarded("window", [&] { remakeRenderer(); });
        }
        const bool due = stage().hasChanged() || (stage().isDirty() && now - lastDrawn_ >= secondsUntilSharper);
        if (due && sdl_ && !runtime().isInBackground()) {
            lastDrawn_ = now;
            renderer_.render(stage());
            present();
            ++framesDrawn_;
        }
    }

    std::size_t textureCount() { return renderer_.textures().count(); }
    /// After a call to SDL that may have used the display's connection.
    void noteSpoken() { spoken_ = XLink::Use::Some; }
    [[nodiscard]] std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    void present() {
        spoken_ = XLink::Use::Some;
        if (accelerated_) {
            SDL_RenderPresent(sdl_.get());
            return;
        }
        SDL_RenderFlush(sdl_.get());
        auto& areas = shownAreas_;
        areas.clear();
        for (const Rect& area : renderer_.drawnAreas()) {
            areas.push_back({static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                             static_cast<int>(area.height)});
        }
        if (!areas.empty()) {
            SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), static_cast<int>(areas.size()));
            // Through X, SDL sends the areas and then waits until the display has read them, before the next frame
            // draws over them: a round trip.
            spoken_ = XLink::Use::RoundTrip;
        }
    }

    /// Sleeps until the next frame that something is due in: a node's action or timer, a timer of the scheduler,
    /// or the next turn for what the loop can only look at. Input ends the wait at once, but never makes frames come
    /// faster. Tells whether events may wait to be pumped.
    bool wait() {
        const double frameEnds = lastTurn_ + frameSeconds;
        looking_ = true;
        if (clock_.monotonic() - lastInput_ < secondsUntilIdle || stage().hasChanged()) {
            sleepUntil(frameEnds);
            return true;
        }
        const auto& timers = runtime().scheduler();
        looking_ = mustLook();
        // Where the wait ends for the sockets too, a timer that only hands on what they bring need not end it.
        double next = watch_ && !looking_ ? secondsBetweenPumps : idleFrameSeconds;
        for (const auto due : {stage().timeToNext(), watch_ ? timers.timeToWake() : timers.timeToNext()}) {
            next = std::min(next, due.value_or(next));
        }
        const double wakeAt = std::max(lastTurn_ + next, frameEnds);
        bool events = true;
        const double listening = clock_.monotonic();
        if (watch_) {
            // One call to the system waits for the display, the sockets and the time together.
            events = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE ||
                     xlink_->eventsQueued(std::exchange(spoken_, XLink::Use::Nothing)) ||
                     watch_->wait(wakeAt - clock_.monotonic());
        } else if (const double left = wakeAt - clock_.monotonic(); left > 0) {
            // Rounded up: a wait that ends just before a timer is due costs a turn for nothing, and the timer then
            // waits for the turn after it, a whole frame late.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)));
        }
        listened_ += clock_.monotonic() - listening;
        sleepUntil(frameEnds);
        return events;
    }

    /// Whether something that no wait ends for needs the loop to turn and look.
    static bool mustLook() {
        const auto* web = runtime().find<HttpClient>();
        const auto* sounds = Audio::findInstance();
        return (web && web->pendingCount() > 0) || (sounds && sounds->awaitsAnEnd());
    }

    void sleepUntil(double moment) const {
        std::this_thread::sleep_for(std::chrono::duration<double>(moment - clock_.monotonic()));
    }

    void handle(const SDL_Event& event) {
        auto& input = stage().input();
        if (event.type != SDL_MOUSEMOTION || (event.motion.state & SDL_BUTTON_LMASK)) {
            lastInput_ = clock_.monotonic();
        }
        switch (event.type) {
        case SDL_QUIT: runtime().quit(); break;
        case SDL_WINDOWEVENT: handle(event.window); break;
        case SDL_KEYDOWN: handle(event.key); break;
        case SDL_TEXTINPUT: input.text(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: handle(event.button); break;
        case SDL_MOUSEMOTION:
            pointer_ = toWorld(event.motion.x, event.motion.y);
            if (event.motion.state & SDL_BUTTON_LMASK) {
                input.touchMoved(pointer_);
            }
            break;
        case SDL_MOUSEWHEEL: input.wheel(pointer_, {event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture's contents are lost, the still layers' and the areas' pictures among them.
            renderer_.forget();
            stage().invalidate();
            break;
        default: break;
        }
    }

    void handle(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT) {
            return;
        }
        pointer_ = toWorld(event.x, event.y);
        if (event.state == SDL_PRESSED) {
            stage().input().touchBegan(pointer_);
        } else {
            stage().input().touchEnded(pointer_);
        }
    }

    static void handle(const SDL_KeyboardEvent& event) {
        const auto key = keyOf(event.keysym.sym);
        if (event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
            stage().input().text(readClipboard());
        } else if (key && !(event.repeat && (key == Key::Back || key == Key::Enter))) {
            stage().input().key(*key);
        }
    }

    void handle(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: takeWindowSize(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: runtime().setInBackground(true); break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: runtime().setInBackground(false); [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED: stage().invalidate(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: stage().input().touchCancelled(); break;
        default: break;
        }
    }

    /// On a dense display the pointer moves in points that are several pixels wide.
    [[nodiscard]] Vec2 toWorld(int x, int y) const { return stage().windowToWorld(Vec2(x, y) * pixelsPerPoint_); }

    /// `pixelsGone`: SDL has let go of the window's pixels, as it does whenever it reports a change of size.
    void takeWindowSize(bool pixelsGone = false) {
        int points = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.get(), &points, nullptr);
        SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
        pixelsPerPoint_ = static_cast<float>(width) / static_cast<float>(std::max(1, points));
        if (!accelerated_ && (pixelsGone || width != surfaceSize_.w || height != surfaceSize_.h)) {
            remakeRenderer();
        }
        stage().setWindowSize({width, height});
    }

    /// The software renderer draws on the window's pixels, which SDL frees once the window has changed size, as
    /// soon as they are asked for again at the new size. So what the renderer made goes first, then the renderer,
    /// and only then are the new pixels asked for and a renderer made on them.
    void remakeRenderer() {
        spoken_ = XLink::Use::Some;
        renderer_.forget();
        sdl_.reset();
        sdl_.reset(createOnSurface(window_.get()));
        renderer_.retarget(sdl_.get(), sdl::windowSurface(window_.get()));
        rememberSurface();
        stage().invalidate();
    }

    /// The window's pixels are fresh pages, which the system gives out as they are first touched: some 8 ms for 1920 x
    /// 1080, which the first frame would spend. A thread touches them, without changing them, while the first scene
    /// is built; nothing else uses them until the first turn, which waits for it.
    void touchPixelsBeside() {
        if (SDL_Surface* surface = accelerated_ ? nullptr : sdl::windowSurface(window_.get())) {
            touching_ =
                std::jthread([pixels = static_cast<volatile std::uint8_t*>(surface->pixels),
                              bytes = static_cast<std::size_t>(surface->h) * static_cast<std::size_t>(surface->pitch)] {
                    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
                    for (std::size_t at = 0; at < bytes; at += page) {
                        pixels[at] = pixels[at];
                    }
                });
        }
    }

    void rememberSurface() {
        if (!accelerated_) {
            const SDL_Surface* surface = sdl::windowSurface(window_.get());
            surfaceSize_ = {.w = surface->w, .h = surface->h};
        }
    }

    void followStage() {
        const bool typing = stage().input().textFocus() != nullptr;
        if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
            spoken_ = XLink::Use::Some;
            (typing ? SDL_StartTextInput : SDL_StopTextInput)();
        }
        if (std::exchange(portrait_, stage().isPortrait()) != stage().isPortrait()) {
            spoken_ = XLink::Use::Some;
            turnWindow();
        }
    }

    /// Swaps the window's sides, as far as the screen has room, and later gives it its old size back.
    void turnWindow() {
        constexpr float screenShare = 0.92F;
        SDL_Rect size = landscape_;
        if (portrait_) {
            SDL_GetWindowSize(window_.get(), &landscape_.w, &landscape_.h);
            SDL_Rect screen{.h = landscape_.w};
            SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen);
            const auto [shorter, longer] = std::minmax(landscape_.w, landscape_.h);
            size.h = std::min(longer, static_cast<int>(static_cast<float>(screen.h) * screenShare));
            size.w = shorter * size.h / longer;
        }
        SDL_SetWindowSize(window_.get(), size.w, size.h);
        takeWindowSize();
    }

    Video video_;
    Owned<SDL_Window, sdl::destroyWindow> window_;
    Owned<SDL_Renderer, sdl::destroyRenderer> sdl_;
    bool accelerated_;
    Renderer renderer_;
    SDL_Rect surfaceSize_{};
    SystemClock clock_;
    double lastTurn_ = clock_.monotonic();
    double lastInput_ = lastTurn_;
    double lastDrawn_ = lastTurn_;
    double lastPump_ = lastTurn_;
    /// Of the time since the last pump, how long the loop waited in a way that input ends at once.
    double listened_ = 0;
    /// Where the window shows through X; nothing on other displays.
    std::unique_ptr<XLink> xlink_;
    /// The display's connection, watched along with the sockets; goes before the window that owns the connection.
    std::unique_ptr<ReadableWatch> watch_;
    /// What SDL may have done on that connection since the last wait.
    XLink::Use spoken_ = XLink::Use::Some;
    /// Whether something that no wait ends for had the last wait look rather than sleep (`mustLook`).
    bool looking_ = true;
    /// The areas of the frame being shown, in memory kept from frame to frame.
    std::vector<SDL_Rect> shownAreas_;
    Vec2 pointer_;
    float pixelsPerPoint_ = 1;
    bool portrait_ = false;
    SDL_Rect landscape_{};
    std::uint64_t framesDrawn_ = 0;
    /// Ends before the window's pixels are used or made anew.
    std::jthread touching_;
};

Window::Window(const WindowOptions& options) : loop_(std::make_unique<Loop>(options)), soundOwed_(options.sound) {}

Window::~Window() = default;

void Window::run() {
    while (!runtime().quitRequested()) {
        turn();
    }
}

void Window::turn() {
    loop_->turn();
    if (soundOwed_ && loop_->framesDrawn() > 0) {
        soundOwed_ = false;
        if (auto device = openAudioDevice()) {
            runtime().install(std::move(device));
            if (auto microphone = openMicrophone()) {
                runtime().install(std::move(microphone));
            }
        }
    }
}

std::string Window::clipboardText() const {
    loop_->noteSpoken();
    return readClipboard();
}

void Window::setClipboardText(const std::string& text) {
    loop_->noteSpoken();
    SDL_SetClipboardText(text.c_str());
}

std::size_t Window::textureCount() const {
    return loop_->textureCount();
}

std::uint64_t Window::framesDrawn() const {
    return loop_->framesDrawn();
}

} // namespace zandrel
