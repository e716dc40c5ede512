#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Subscription.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace zandrel {

/// A list of listeners, called in the order they connected. A listener may connect, disconnect or destroy the signal;
/// one that throws is reported and the rest still hear.
template <typename... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { clear(); }

    Subscription connect(std::function<void(Args...)> listener) {
        prune();
        const auto& slot = slots_.emplace_back(std::make_shared<Slot>());
        slot->listener = std::move(listener);
        return Subscription(slot);
    }

    void emit(Args... args) {
        prune();
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->active) {
                guarded("listener", [&] { slot->listener(args...); });
            }
        }
    }

    void clear() {
        for (const auto& slot : std::exchange(slots_, {})) {
            slot->active = false;
        }
    }

    [[nodiscard]] std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), isActive));
    }

private:
    struct Slot : Subscription::Link {
        std::function<void(Args...)> listener;
    };

    static bool isActive(const std::shared_ptr<Slot>& slot) { return slot->active; }
    void prune() { std::erase_if(slots_, std::not_fn(isActive)); }

    std::vector<std::shared_ptr<Slot>> slots_;
};

} // namespace zandrel
