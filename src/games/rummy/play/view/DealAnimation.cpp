/*
 * Runs a deal on timers set together in `start`: hand and opponents' cards fly from the open pile,
 * the deck slides in, the wild card turns, and at 4 seconds the hand is split and the caller told.
 * The hand and the piles do their own moving; this node owns only the opponents' cards and the
 * timers.
 */
#include "games/rummy/play/view/DealAnimation.h"

#include "games/rummy/play/view/HandView.h"
#include "games/rummy/play/view/PileView.h"
#include "games/rummy/play/view/TableSounds.h"
#include "games/rummy/rules/GameLogic.h"

namespace zandrel::rummy {
namespace {

// Seconds from the start.
constexpr double deckSlidesAt = 2.3;
constexpr double splitAt = 4;
constexpr const char* wildTimer = "wild";

/// Each opponent is only seen to get a few cards.
constexpr int cardsPerOpponent = 4;
constexpr double opponentStagger = 0.2;
constexpr double opponentFlight = 0.4;
constexpr float opponentScale = 0.4F;

} // namespace

void DealAnimation::start(CardList cards, int closedCount, const std::vector<Vec2>& opponents,
                          std::function<void()> onEnd) {
    // Timers and flying cards of an earlier deal must go first, or its steps would run into this
    // one.
    cancel();
    piles_.updateCardsPool(closedCount);
    piles_.slideDeckIn(piles_.openPose().position, deckSlidesAt);
    // The zeros are no cards and would otherwise be dealt as such.
    std::erase(cards, noCard);
    GameLogic::SortCardList(cards, GameLogic::SortType::Display, controller_.magicCard());
    hand_.deal(cards, piles_.openPose());
    dealTo(opponents);
    sounds::play(sounds::shuffle);

    // Fires at 2.3 + 0.2 = 2.5 seconds. The timer is named because `isDeckMoving` asks for it.
    after(
        deckSlidesAt + cardMoveSeconds, [this] { turnWildCard(); }, wildTimer);
    // A deal cancelled before this moment never calls `onEnd`.
    after(splitAt, [this, onEnd = std::move(onEnd)] {
        splitHand();
        onEnd();
    });
}

void DealAnimation::cancel() {
    unscheduleAll();
    removeAllChildren();
}

bool DealAnimation::isDeckMoving() const {
    return isScheduled(wildTimer);
}

void DealAnimation::dealTo(const std::vector<Vec2>& opponents) {
    for (const auto seat : opponents) {
        for (int round = 0; round < cardsPerOpponent; ++round) {
            auto* card = add<CardSprite>(noCard);
            card->setPose(piles_.openPose());
            card->setVisible(false);
            // The cards wait hidden on the pile. The fourth leaves at 0.6 and lands at 1.0
            // seconds, well before the deck slides.
            card->runAction(
                act::sequence({act::delay(round * opponentStagger), act::show(),
                               CardSprite::moveAction({seat, opponentScale}, opponentFlight), act::removeSelf()}));
        }
    }
}

void DealAnimation::turnWildCard() {
    sounds::play(sounds::deckPlaced);
    piles_.ShowMagicCard();
    piles_.outTopCard();
}

void DealAnimation::splitHand() {
    sounds::play(sounds::group);
    hand_.edit([this](Hand& hand) { hand.splitBySuit(controller_.magicCard()); });
    piles_.showFirstCard(controller_.currentCard());
}

} // namespace zandrel::rummy
