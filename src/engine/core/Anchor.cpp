/*
 * Each tie is a subscription to one of two signals, and ending the anchor replaces both before it
 * emits the old ones.
 */
#include "engine/core/Anchor.h"

namespace zandrel {
namespace {

struct PointLink final : Anchor::Tie::Link {
    [[nodiscard]] bool holds() const override { return !told && listening.isActive(); }
    void cut() override { listening.cancel(); }

    Subscription listening;
    bool told = false;
};

} // namespace

Anchor::Tie AnchorPoint::tie(std::function<void()> onEnd, Order order) {
    if (hasEnded() || !onEnd) {
        return {};
    }
    auto link = std::make_shared<PointLink>();
    auto& ends = order == Order::First ? ends_->first : ends_->last;
    // The listener holds the link weakly, so dropping the tie still frees it.
    link->listening = ends.connect([link = std::weak_ptr(link), onEnd = std::move(onEnd)] {
        if (const auto held = link.lock()) {
            held->told = true;
        }
        // A copy runs, so the call may drop the listener that stored it.
        const auto call = onEnd;
        call();
    });
    return Tie(std::move(link));
}

void AnchorPoint::end() {
    if (hasEnded()) {
        return;
    }
    // Marked as ended first, so a tie that calls end again returns at once.
    lifetime_.end();
    // A tie may destroy this anchor: from here on only what the ties share is touched.
    const auto ends = std::exchange(ends_, std::make_shared<Ends>());
    ends->first.emit();
    ends->last.emit();
}

void AnchorPoint::revive() {
    lifetime_.resume();
}

} // namespace zandrel
