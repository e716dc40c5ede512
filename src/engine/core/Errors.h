#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace zandrel {

/// Logs a fault of the program or its resources and hands it to the runtime's error listeners. Tests fail on it, so
/// it is not for what a player or a server may ordinarily do wrong.
void reportError(std::string_view message);
void reportException(std::string_view where, const std::exception& error);

/// Runs `fn`; an exception stops here and is reported as "`where`: what". Tells whether `fn` returned.
template <typename Fn>
bool guarded(std::string_view where, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& error) {
        reportException(where, error);
        return false;
    }
}

} // namespace zandrel
