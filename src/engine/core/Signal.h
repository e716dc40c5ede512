#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Subscription.h"

#include <algorithm>
#include <cstdint>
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
    ~Signal() {
        if (gone_) {
            *gone_ = true;
        }
        clear();
    }

    Subscription connect(std::function<void(Args...)> listener) {
        // While it emits, the list only grows, so that its places hold.
        if (emitting_ == 0) {
            prune();
        }
        const auto& slot = slots_.emplace_back(std::make_shared<Slot>());
        slot->listener = std::move(listener);
        return Subscription(slot);
    }

    /// Calls the listeners connected when it began, unless they disconnect first; it stops at a clear() and at the
    /// signal's end. A signal emitted in every frame copies no list for it.
    void emit(Args... args) {
        if (emitting_ == 0) {
            prune();
        }
        Emission emission(*this);
        const std::size_t count = slots_.size();
        const std::uint64_t cleared = clears_;
        for (std::size_t index = 0; index < count && index < slots_.size(); ++index) {
            // Held while it runs, since a listener may disconnect itself or end the signal.
            const std::shared_ptr<Slot> slot = slots_[index];
            if (slot->active) {
                guarded("listener", [&] { slot->listener(args...); });
            }
            if (emission.gone || clears_ != cleared) {
                return;
            }
        }
    }

    void clear() {
        ++clears_;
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

    /// One call of emit, which learns whether the signal ended during it, and tells an emission it is nested in.
    struct Emission {
        explicit Emission(Signal& signal) : signal(signal), outer(std::exchange(signal.gone_, &gone)) {
            ++signal.emitting_;
        }
        Emission(const Emission&) = delete;
        Emission& operator=(const Emission&) = delete;
        ~Emission() {
            if (gone) {
                if (outer) {
                    *outer = true;
                }
                return;
            }
            --signal.emitting_;
            signal.gone_ = outer;
        }

        Signal& signal;
        bool gone = false;
        bool* outer;
    };

    static bool isActive(const std::shared_ptr<Slot>& slot) { return slot->active; }
    void prune() { std::erase_if(slots_, std::not_fn(isActive)); }

    std::vector<std::shared_ptr<Slot>> slots_;
    /// How many emissions are under way, the innermost of which `gone_` tells of the signal's end.
    int emitting_ = 0;
    bool* gone_ = nullptr;
    std::uint64_t clears_ = 0;
};

} // namespace zandrel
