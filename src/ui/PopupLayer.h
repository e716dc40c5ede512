#pragma once

#include "foundation/ResourceNames.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// The usual pop-up. It scales in and tells the level below, which may hide meanwhile; `close` undoes that, runs the
/// remove listener and removes it. After registerEventListenr() it hides while the level above is open.
///
///     void BonusLayer::ctor() {
///         const auto root = ExternalFun::loadRootCSBNew(yl::csbName::Bonus, *this);
///         amount_ = root->require<Label>("amount");
///         bindButtons(*root, {{"btn_close", &BonusLayer::close}, {"btn_collect", &BonusLayer::collect}});
///         open(root->require("sp_bg"));
///     }
///
/// An override of a hook calls this class's too.
class PopupLayer : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    /// Does nothing while the pop-up is still opening.
    void close() { scaleTransitionOut(panel_); }
    void animationRemove() override { close(); }

protected:
    void open(Node* panel) {
        setPanel(panel);
        scaleTransitionIn(panel);
    }
    /// For a pop-up that opens with another transition.
    void setPanel(Node* panel) { panel_ = panel; }
    [[nodiscard]] Node* panel() const { return panel_; }

    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }

private:
    Node* panel_ = this;
};

} // namespace zandrel
