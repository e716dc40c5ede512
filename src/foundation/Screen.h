#pragma once

#include <cstdint>
#include <string>

namespace zandrel {

/// The colour of a toast's text.
struct ToastColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
};

/// What the libraries below the screens (the native host, the sessions, the user record) ask of the screen, which
/// only the presentation layer can reach: it installs one in the runtime when the stage is made
/// (`installStageScreen`). With none, as in a run of sessions alone, a toast shows nothing and the screen stays as it
/// is, in landscape.
class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    /// Shows `message`, untranslated, for `seconds`, in place of a toast still there. False when no screen runs.
    virtual bool toast(const std::string& message, double seconds, ToastColor color) = 0;
    [[nodiscard]] virtual bool isPortrait() const = 0;
    virtual void setPortrait(bool portrait) = 0;
};

/// The installed `Screen`, or null.
[[nodiscard]] Screen* screen();

/// Through the installed `Screen`; false when none is installed or no screen runs. An empty message, or less than a
/// second, shows nothing but still counts as shown.
bool toast(const std::string& message, double seconds, ToastColor color = {});

} // namespace zandrel
