#pragma once

#include "engine/scene/Geometry.h"

#include <memory>
#include <string>

namespace zandrel {

struct WindowOptions {
    std::string title;
    Size size{1280, 720};
    bool sound = true;
};

/// The backend of the real program: `runtime().emplace<Window>(options)`, after the Stage and before any label or
/// sprite is made. It turns with Stage::setPortrait, and minimising it puts the runtime in the background.
class Window {
public:
    /// Throws std::runtime_error with one line for the player when there is no display.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Runs the loop until the window is closed or the runtime is asked to quit.
    void run();
    /// One turn of it: waits for input or the frame's time, advances the runtime, and draws if anything changed.
    void turn();

    [[nodiscard]] std::string clipboardText() const;
    void setClipboardText(const std::string& text);

    [[nodiscard]] std::size_t textureCount() const;
    /// How many frames it has drawn so far.
    [[nodiscard]] std::uint64_t framesDrawn() const;

private:
    class Loop;
    std::unique_ptr<Loop> loop_;
    /// The sound device is opened once the first frame is shown, which would otherwise wait for SDL's sound library
    /// and the system's sound server.
    bool soundOwed_ = false;
};

} // namespace zandrel
