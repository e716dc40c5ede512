#pragma once

#include <memory>
#include <utility>

namespace zandrel {

/// The handle of a listener or timer, which ends when the handle is cancelled, overwritten or destroyed.
class [[nodiscard]] Subscription {
public:
    /// What the handle shares with the list that holds the callback.
    struct Link {
        bool active = true;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<Link> link) : link_(std::move(link)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            link_ = std::move(other.link_);
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    void cancel() {
        if (const auto link = std::exchange(link_, {}).lock()) {
            link->active = false;
        }
    }
    /// Gives up the handle and lets the callback stay for as long as its source does.
    void detach() { link_.reset(); }
    /// False once cancelled, and for a one-shot timer that has fired.
    [[nodiscard]] bool isActive() const {
        const auto link = link_.lock();
        return link && link->active;
    }

private:
    std::weak_ptr<Link> link_;
};

} // namespace zandrel
