/*
 * Closing only hides the layer, so the panel scales in once, from ctor, and not when the layer is
 * merely made visible again.
 */
#include "features/wallet/WithdrawHelpLayer.h"

#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel {

void WithdrawHelpLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/WithdrawHelpLayer.csb", *this);
    bindButtons(*root, {{"btn_close", &WithdrawHelpLayer::hide}, {"btn_sure", &WithdrawHelpLayer::hide}});
    scaleTransitionIn(root->require("panel_major"));
}

} // namespace zandrel
