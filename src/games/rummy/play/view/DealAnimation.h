#pragma once

#include "engine/scene/Node.h"
#include "games/rummy/play/view/TableController.h"

namespace zandrel::rummy {

class HandView;
class PileView;

/// The four seconds of a deal: the cards fly out, the deck goes to its place, the wild card turns, the hand falls into
/// suits and the first open card turns.
class DealAnimation : public Node {
public:
    DealAnimation(const TableController& controller, HandView& hand, PileView& piles)
        : controller_(controller), hand_(hand), piles_(piles) {}

    /// `opponents` are the places of the other players' seats.
    void start(CardList cards, int closedCount, const std::vector<Vec2>& opponents, std::function<void()> onEnd);
    void cancel();
    /// The piles take no taps meanwhile.
    [[nodiscard]] bool isDeckMoving() const;

private:
    void dealTo(const std::vector<Vec2>& opponents);
    void turnWildCard();
    void splitHand();

    const TableController& controller_;
    HandView& hand_;
    PileView& piles_;
};

} // namespace zandrel::rummy
