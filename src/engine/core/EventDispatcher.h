#pragma once

#include "engine/core/Signal.h"

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace zandrel {

/// The name of an event whose value is always a `T`, or that has none when `T` is void. Whoever declares the value
/// declares the key beside it, so that a listener and a sender cannot disagree on it.
template <typename T>
struct EventKey {
    std::string_view name;
};

/// Named events, delivered at once to the listeners in the order they were added.
class EventDispatcher {
public:
    using Listener = std::function<void(const std::any&)>;

    template <typename T>
    Subscription listen(EventKey<T> key, std::type_identity_t<std::function<void(const T&)>> listener) {
        return listen(key.name,
                      [fn = std::move(listener)](const std::any& value) { fn(std::any_cast<const T&>(value)); });
    }
    /// For a name under which others may also send values of their own: `other` hears those.
    template <typename T>
    Subscription listen(EventKey<T> key, std::type_identity_t<std::function<void(const T&)>> listener, Listener other) {
        return listen(key.name, [fn = std::move(listener), other = std::move(other)](const std::any& value) {
            if (const T* typed = std::any_cast<T>(&value)) {
                fn(*typed);
            } else {
                other(value);
            }
        });
    }
    Subscription listen(EventKey<void> key, std::function<void()> listener) {
        return listen(key.name, [fn = std::move(listener)](const std::any&) { fn(); });
    }
    template <typename T>
    void dispatch(EventKey<T> key, const std::type_identity_t<T>& value) {
        dispatch(key.name, std::any(value));
    }
    void dispatch(EventKey<void> key) { dispatch(key.name); }

    /// By name alone, for the facades whose callers name their events as they go; the value is theirs to read.
    Subscription listen(std::string_view name, Listener listener);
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
