#pragma once

#include "games/rummy/play/view/CardSprite.h"
#include "games/rummy/play/view/TableController.h"
#include "games/rummy/rules/Hand.h"

namespace zandrel::rummy {

class HandView;
class PileView;

/// How long the table shows a refusal.
inline constexpr double toastSeconds = 1.5;

/// How cards pass between the piles and the player's own hand, and how that hand is kept in step with the server's.
class OwnMoves : public Node {
public:
    OwnMoves(TableController& controller, HandView& hand, PileView& piles)
        : controller_(controller), hand_(hand), piles_(piles) {}

    /// A drawn card joins the last group. After an automatic draw it is discarded again.
    void receive(CardByte card, CardPose origin, bool automatic);
    /// The one raised card goes to the open pile or the finish slot. The server is told when it has landed.
    void Discard(bool finish);
    /// Whether exactly one card is raised for a discard or a finish; if not, the player is told to choose one.
    [[nodiscard]] bool oneChosen(bool finish) const;
    /// The same for a card that was dragged out of the hand, to the open pile.
    void throwCard(CardId id) { sendOff(id, false); }
    /// The server has discarded for the player. A discard of their own that is still on its way is called back.
    void AutoDiscard(CardByte card);
    void GroupCard();
    void clearHand();

    [[nodiscard]] bool CheckCard() const;
    /// Lays the hand out as the server holds it. With `raiseLast`, the server's last card is raised, as a discard
    /// would take it.
    void reductionCard(bool raiseLast = true);
    void resync();

    /// A time-out has discarded for the player, so the turn is over: the player is to be warned.
    Signal<> onTimedOut;

private:
    [[nodiscard]] bool isDiscarding() const;
    void sendOff(CardId id, bool finish);
    void land(CardId id, bool finish);
    void discardAtOnce(CardByte card);

    TableController& controller_;
    HandView& hand_;
    PileView& piles_;
};

} // namespace zandrel::rummy
