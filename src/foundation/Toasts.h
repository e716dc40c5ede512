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

/// How the libraries below the screens show a toast, which only the presentation layer can draw: it installs the
/// one that does in the runtime at start (`installToasts`). With none, as in a run without a display, nothing shows.
class Toasts {
public:
    Toasts() = default;
    Toasts(const Toasts&) = delete;
    Toasts& operator=(const Toasts&) = delete;
    virtual ~Toasts() = default;

    /// Shows `message`, untranslated, for `seconds`, in place of a toast still there. False when no screen runs.
    virtual bool show(const std::string& message, double seconds, ToastColor color) = 0;
};

/// Through the installed `Toasts`; false when none is installed or no screen runs. An empty message, or less than a
/// second, shows nothing but still counts as shown.
bool toast(const std::string& message, double seconds, ToastColor color = {});

} // namespace zandrel
