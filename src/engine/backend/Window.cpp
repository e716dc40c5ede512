#include "engine/backend/Window.h"

#include "engine/backend/Cairo.h"
#include "engine/backend/Mixer.h"
#include "engine/backend/Renderer.h"
#include "engine/scene/Stage.h"

#include <SDL.h>

#include <thread>

namespace zandrel {
namespace {

constexpr double frameSeconds = 1.0 / 60;
/// When nothing has changed for `secondsUntilIdle`, the loop turns only as often as sockets and timers need.
constexpr double idleFrameSeconds = 1.0 / 20;
constexpr double secondsUntilIdle = 0.5;
constexpr int leastSide = 320;

class Video {
public:
    Video() {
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

SDL_Renderer* createRenderer(SDL_Window* window) {
    if (Video::hasGpu()) {
        if (auto* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            return renderer;
        }
    }
    return required(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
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
        : window_(required(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            static_cast<int>(options.size.width), static_cast<int>(options.size.height),
                                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI))),
          sdl_(createRenderer(window_.get())), renderer_(sdl_.get(), Painter::install()) {
        SDL_SetWindowMinimumSize(window_.get(), leastSide, leastSide);
        SDL_StopTextInput();
        takeWindowSize();
    }

    void turn() {
        wait();
        for (SDL_Event event; SDL_PollEvent(&event);) {
            guarded("input", [&] { handle(event); });
        }
        const double now = clock_.monotonic();
        runtime().frame(now - std::exchange(lastTurn_, now));
        followStage();
        if (stage().isDirty() && !runtime().isInBackground()) {
            renderer_.render(stage());
            SDL_RenderPresent(sdl_.get());
            lastChange_ = now;
            ++framesDrawn_;
        }
    }

    std::size_t textureCount() { return renderer_.textures().count(); }
    [[nodiscard]] std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    /// Input ends an idle wait at once, but never makes frames come faster.
    void wait() const {
        std::this_thread::sleep_for(std::chrono::duration<double>(lastTurn_ + frameSeconds - clock_.monotonic()));
        if (lastTurn_ - lastChange_ > secondsUntilIdle) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>((idleFrameSeconds - frameSeconds) * 1000));
        }
    }

    void handle(const SDL_Event& event) {
        auto& input = stage().input();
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
            renderer_.textures().clear();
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
        case SDL_WINDOWEVENT_SIZE_CHANGED: takeWindowSize(); break;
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

    void takeWindowSize() {
        int points = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.get(), &points, nullptr);
        SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
        pixelsPerPoint_ = static_cast<float>(width) / static_cast<float>(std::max(1, points));
        stage().setWindowSize({width, height});
    }

    void followStage() {
        const bool typing = stage().input().textFocus() != nullptr;
        if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
            (typing ? SDL_StartTextInput : SDL_StopTextInput)();
        }
        if (std::exchange(portrait_, stage().isPortrait()) != stage().isPortrait()) {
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
    Owned<SDL_Window, SDL_DestroyWindow> window_;
    Owned<SDL_Renderer, SDL_DestroyRenderer> sdl_;
    Renderer renderer_;
    SystemClock clock_;
    double lastTurn_ = clock_.monotonic();
    double lastChange_ = lastTurn_;
    Vec2 pointer_;
    float pixelsPerPoint_ = 1;
    bool portrait_ = false;
    SDL_Rect landscape_{};
    std::uint64_t framesDrawn_ = 0;
};

Window::Window(const WindowOptions& options) : loop_(std::make_unique<Loop>(options)) {
    if (auto device = options.sound ? openAudioDevice() : nullptr) {
        runtime().install(std::move(device));
    }
}

Window::~Window() = default;

void Window::run() {
    while (!runtime().quitRequested()) {
        turn();
    }
}

void Window::turn() {
    loop_->turn();
}

std::string Window::clipboardText() const {
    return readClipboard();
}

void Window::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::size_t Window::textureCount() const {
    return loop_->textureCount();
}

std::uint64_t Window::framesDrawn() const {
    return loop_->framesDrawn();
}

} // namespace zandrel
