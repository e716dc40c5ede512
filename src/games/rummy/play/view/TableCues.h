#pragma once

#include "engine/scene/Node.h"
#include "games/rummy/rules/Verdict.h"

namespace zandrel::rummy {

/// What tells the player what to do next: the glows and arrows over the piles, the drag hint, the meld ticks and the
/// warning of a time-out.
class TableCues {
public:
    explicit TableCues(Node& table) : table_(table) {}

    void showCardFrameNode(bool visible);
    void showFinishFrameNode(bool visible);

    /// A device stops showing the hint once three have been dismissed.
    void drag_card_en(bool show);
    /// Without counting it.
    void removeDragHint();

    /// Over the piles, where no cue of the player's is shown once their turn has timed out.
    void showTimeOutWarning();

    /// A tick that turns on bounces, and brings the tips panel up for a while.
    void showTicks(const HandVerdict& verdict);
    void ShowTip();

private:
    void showSlotCues();
    void showCue(std::string_view frameName, std::string_view arrowName, bool show);
    /// True when the tick has just turned on.
    bool showTick(std::string_view name, bool on);

    Node& table_;
    bool drawCue_ = false;
    bool discardCue_ = false;
    Weak<Node> dragHint_;
};

} // namespace zandrel::rummy
