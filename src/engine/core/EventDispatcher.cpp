/*
 * Keeps one signal per name, made by the first listen; dispatch looks it up without adding one, so
 * unheard names leave no entry.
 */
#include "engine/core/EventDispatcher.h"

namespace zandrel {

Subscription EventDispatcher::listen(std::string_view name, Listener listener) {
    return signals_[std::string(name)].connect(std::move(listener));
}

void EventDispatcher::dispatch(std::string_view name, const std::any& value) {
    // An event sent while disabled is dropped, not queued.
    if (const auto found = signals_.find(name); enabled_ && found != signals_.end()) {
        found->second.emit(value);
    }
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t count = 0;
    for (const auto& [name, signal] : signals_) {
        count += signal.size();
    }
    return count;
}

} // namespace zandrel
