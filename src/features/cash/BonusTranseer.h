#pragma once

#include "features/cash/CashPopup.h"

namespace zandrel {

class Label;

/// The bonus wallet, from which a share can be collected as cash once in each interval.
class BonusTranseer : public CashPopup {
public:
    BonusTranseer(Node* scene, int /*level*/) : CashPopup(scene, SECOND_LEVEL) {}

    /// The pop-up chain ends here.
    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onTransitionOutFinish() override;
    void updateCollectBtn();
    void collect();
    void claimAll();
    void getMore();
    void showHelp();

    Label* time_ = nullptr;
};

} // namespace zandrel
