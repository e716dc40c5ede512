/*
 * Gives the six buttons of a share pop-up one handler that goes by number; closing is immediate,
 * while the other choices pass a throttle before they reach ComponentChannel.
 */
#include "features/older/share/ComponentShareLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "foundation/ResourceNames.h"
#include "platform/ComponentChannel.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"

namespace zandrel {
namespace {

constexpr int referCode = 5;

} // namespace

bool ShareThrottle::accept(std::int64_t nowSeconds) {
    // After a press at second 100, one at 101 is refused and one at 102 passes. A refused press
    // leaves last_ alone, so repeated pressing does not lengthen the wait.
    if (last_ && nowSeconds <= *last_ + 1) {
        return false;
    }
    last_ = nowSeconds;
    return true;
}

void ComponentShareLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::componentShare, *this);
    auto* panel = root->require("panel_major");
    panel->require("bg")->setVisible(true);
    const std::array<std::pair<const char*, int>, 6> buttons{{{"btn_close", 0},
                                                              {"btnWhatsApp", 1},
                                                              {"btnFacebook", 2},
                                                              {"btnYouTube", 3},
                                                              {"btnMore", 4},
                                                              {"btnGoRefer", referCode}}};
    for (const auto& [name, code] : buttons) {
        bindButtons(*panel, {{name, [this, code = code] { handleBtnClick(code); }}}, ClickSound::Off);
    }
    // The button is offered when FissionCenter is 0 and hidden for other values.
    panel->require("btnGoRefer")->setVisible(processState().tabSystemConfig.FissionCenter == 0);
    open(panel);
}

void ComponentShareLayer::handleBtnClick(int code) {
    // The click is played here because the buttons are bound with their own sound off.
    ExternalFun::playClickEffect();
    if (code == 0) {
        close();
        return;
    }
    // Tested after the close branch, so closing is not held back by a recent share.
    if (!throttle_.accept(wallClock().now())) {
        return;
    }
    if (code == referCode) {
        ComponentChannel::share(ComponentChannel::Share::ReferAndEarn);
    } else {
        ComponentChannel::shareByType(code);
    }
}

} // namespace zandrel
