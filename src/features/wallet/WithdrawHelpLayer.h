#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

/// Explains withdrawals. It lies inside the balance pop-up, which shows and hides it; its own buttons only hide it.
class WithdrawHelpLayer : public TransitionLayer {
private:
    void ctor() override;
    void hide() { setVisible(false); }
};

} // namespace zandrel
