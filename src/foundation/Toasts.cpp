/*
 * Checks for a runtime before looking up the installed toasts, so without one the call returns
 * false.
 */
#include "foundation/Toasts.h"

#include "engine/core/Runtime.h"

namespace zandrel {

bool toast(const std::string& message, double seconds, ToastColor color) {
    auto* toasts = Runtime::exists() ? runtime().find<Toasts>() : nullptr;
    return toasts && toasts->show(message, seconds, color);
}

} // namespace zandrel
