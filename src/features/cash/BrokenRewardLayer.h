#pragma once

#include "features/cash/CashPopup.h"
#include "ui/popups/BrokenRewardLayer.h"

namespace zandrel {

/// The subsidy for a player with almost no money. It claims by itself after five seconds.
class BrokenRewardLayer : public CashPopup {
public:
    BrokenRewardLayer(Node* scene, BrokenRewardParam param, int level)
        : CashPopup(scene, level), amount_(param.reliefAmount) {}

    void onGetBtnClicked();

private:
    void ctor() override;
    void onTransitionOutFinish() override;
    void tick();

    Money amount_;
    int secondsLeft_ = 5;
};

} // namespace zandrel
