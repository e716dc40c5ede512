#pragma once

#include <functional>
#include <utility>

namespace zandrel {

/// Calls a copy of `listener`, if there is one, so that it may replace itself or destroy its owner.
template <typename Signature, typename... Args>
void tellListener(std::function<Signature> listener, Args&&... args) {
    if (listener) {
        listener(std::forward<Args>(args)...);
    }
}

} // namespace zandrel
