#pragma once

// Nothing in this build opens the seven-day task gift. What would is a lobby control that opens popups::SevenTaskLayer
// through the lobby scene.

#include "ui/TransitionLayer.h"

#include <vector>

namespace zandrel {

class CheckBox;

/// The seven-day task gift: three pages chosen by a column of tabs. It shows what its layout holds and asks the server
/// for nothing.
class SevenTaskLayer : public TransitionLayer {
public:
    static constexpr int pageCount = 3;

    using TransitionLayer::TransitionLayer;

    void animationRemove() override { scaleTransitionOut(panel_); }

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    void fillList(Node& page, int rows);
    void showPage(int index);

    Node* panel_ = nullptr;
    std::vector<CheckBox*> tabs_;
    std::vector<Node*> pages_;
    int selected_ = 1; ///< From 1, as the tabs' places in their list.
};

} // namespace zandrel
