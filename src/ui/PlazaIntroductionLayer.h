#pragma once

#include "ui/TransitionLayer.h"

#include <string>

namespace zandrel {

/// The logical name of a game kind's rules picture.
std::string rulesPictureOf(int kindId);

/// The rules of the current game. It hides under a pop-up one level above, but hides none itself.
class PlazaIntroductionLayer final : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    void animationRemove() override { removeFromParent(); }

private:
    void ctor() override;
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }
};

} // namespace zandrel
