#pragma once

// Nothing in this build opens the share for a reward. What would is a tapped page of the lobby's game area whose link
// reads 2, opening popups::SpreadSimpleLayer at the second level; the game area of this build has no pages.

#include "foundation/MoneyType.h"
#include "ui/TransitionLayer.h"

#include <string>

namespace zandrel {

class Json;

/// What the server paid for a share, as the toast tells it.
std::string shareRewardText(std::int64_t diamonds, Money gold);

/// Shares the game's link with friends and asks the server to pay for each share. Its texts are fixed and the
/// same in every language.
class SpreadSimpleLayer : public TransitionLayer {
public:
    SpreadSimpleLayer(Node* scene, int level) : TransitionLayer(scene, level) {}

    void animationRemove() override { scaleTransitionOut(panel_); }

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }

    void onShowShareRewards();
    void showOffer(const Json& reply);
    void share(int target);
    void onGetShareRewards();

    Node* panel_ = nullptr;
    std::string shareLink_;
};

} // namespace zandrel
