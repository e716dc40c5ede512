/*
 * Looks up the installed screen and passes toasts to it; a missing runtime counts as no screen.
 */
#include "foundation/Screen.h"

#include "engine/core/Runtime.h"

namespace zandrel {

Screen* screen() {
    return Runtime::exists() ? runtime().find<Screen>() : nullptr;
}

bool toast(const std::string& message, double seconds, ToastColor color) {
    auto* shown = screen();
    return shown && shown->toast(message, seconds, color);
}

} // namespace zandrel
