#pragma once

#include "engine/core/Signal.h"

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace zandrel {

/// Named events, delivered at once to the listeners in the order they were added.
class EventDispatcher {
public:
    using Listener = std::function<void(const std::any&)>;

    Subscription listen(std::string_view name, Listener listener);
    /// For an event whose value is always a `T`.
    template <typename T>
    Subscription listen(std::string_view name, std::function<void(const T&)> listener) {
        return listen(name, [fn = std::move(listener)](const std::any& value) { fn(std::any_cast<const T&>(value)); });
    }

    void dispatch(std::string_view name, const std::any& value = {});
    /// While it is off, events reach nobody.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void removeAllListeners() { signals_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const;

private:
    std::map<std::string, Signal<const std::any&>, std::less<>> signals_;
    bool enabled_ = true;
};

} // namespace zandrel
