#pragma once

#include "foundation/MoneyType.h"
#include "ui/RewardAnimation.h"
#include "ui/TransitionLayer.h"

#include <functional>

namespace zandrel {

/// Celebrates money that has just arrived, for two seconds or until a tap.
///
///     add<JinbiAnimaLayer>(scene, 0)->setGoldNum(gain);
class JinbiAnimaLayer final : public TransitionLayer {
public:
    /// `callback` runs exactly once, however the overlay ends.
    JinbiAnimaLayer(Node* scene, int level, std::function<void()> callback = {},
                    RewardAnimation type = RewardAnimation::Coins);

    /// An amount of 0 or less is not shown.
    void setGoldNum(Money amount);

private:
    void ctor() override;
    void onExit() override { runCallback(); }
    void runCallback();

    std::function<void()> callback_;
    RewardAnimation type_;
};

} // namespace zandrel
