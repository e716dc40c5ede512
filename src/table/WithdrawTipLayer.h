#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

/// What the winnings tip asks of the game. The tip calls them only while it is on the screen, except `logonRoom`.
struct WithdrawTipActions {
    std::function<void()> standUpAndDisconnect; ///< By force.
    std::function<void()> onExitRoom;
    /// Called after the tip has gone: guard it with whileAlive.
    std::function<void(int serverLevel)> logonRoom;
};

/// Tells the player at a table that the winnings have reached an amount, and offers to withdraw them.
class WithdrawTipLayer : public TransitionLayer {
public:
    explicit WithdrawTipLayer(WithdrawTipActions actions, bool showClose = false, std::int64_t rupees = 10000)
        : actions_(std::move(actions)), showClose_(showClose), rupees_(rupees) {}

private:
    void ctor() override;
    void playOn();
    void withdraw();

    WithdrawTipActions actions_;
    bool showClose_;
    std::int64_t rupees_;
};

} // namespace zandrel
