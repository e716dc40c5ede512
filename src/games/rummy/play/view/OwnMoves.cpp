/*
 * Carries a drawn card into the player's hand, and a chosen or timed-out one out of it. A discard
 * by the player takes two steps: sendOff() marks the card as leaving and starts its flight, and
 * land() removes it and tells the server when the timer fires. A discard by time-out cancels that
 * timer and does its work at once. Where the server has stored a grouping, resync() lays the hand
 * out from it if the cards differ.
 */
#include "games/rummy/play/view/OwnMoves.h"

#include "foundation/Language.h"
#include "games/rummy/play/view/HandView.h"
#include "games/rummy/play/view/PileView.h"
#include "games/rummy/play/view/TableSounds.h"
#include "presentation/Toast.h"

namespace zandrel::rummy {
namespace {

constexpr const char* discardTimer = "discard";
constexpr const char* autoDiscardTimer = "autoDiscard";

} // namespace

void OwnMoves::receive(CardByte card, CardPose origin, bool automatic) {
    hand_.edit([card](Hand& hand) { hand.add(card); }, origin);
    if (automatic) {
        // The stored grouping still holds the card, so it is not compared until the server's discard has come.
        after(
            cardMoveSeconds, [this, card] { discardAtOnce(card); }, autoDiscardTimer);
    } else {
        resync();
    }
    controller_.UpdataControl();
}

void OwnMoves::Discard(bool finish) {
    if (!controller_.isCurrentUser() || isDiscarding()) {
        return;
    }
    if (oneChosen(finish)) {
        sendOff(hand_.hand().raisedCards().front(), finish);
    }
}

bool OwnMoves::oneChosen(bool finish) const {
    if (hand_.hand().raisedCards().size() == 1) {
        return true;
    }
    showToast(tr(finish ? "one selected to discard then show or finish" : "one selected to discard"), toastSeconds);
    return false;
}

// The pending timer is the only record of a discard in flight, so cancelling it also opens the way
// for the next one.
bool OwnMoves::isDiscarding() const {
    return isScheduled(discardTimer);
}

// Checks the turn and the flight again because throwCard() comes here without passing Discard().
// The count refuses a discard before a card has been drawn.
void OwnMoves::sendOff(CardId id, bool finish) {
    if (!controller_.isCurrentUser() || isDiscarding() || hand_.hand().GetCardCount() != cardsAfterDraw) {
        return;
    }
    sounds::play(sounds::sendCard);
    hand_.edit([id](Hand& hand) { hand.setLeaving(id); });
    hand_.spriteOf(id)->glideTo(finish ? piles_.finishPose() : piles_.openPose());
    after(
        cardMoveSeconds, [this, id, finish] { land(id, finish); }, discardTimer);
}

void OwnMoves::land(CardId id, bool finish) {
    const auto* leaving = hand_.hand().find(id);
    if (!leaving) {
        return;
    }
    // Copied out first, since `leaving` points into the hand that the next line changes.
    const auto card = leaving->card;
    hand_.edit([id](Hand& hand) { hand.remove(id); });
    if (finish) {
        piles_.showFinishCard(card);
    } else {
        piles_.ShowDiscardCard(card, piles_.openPose());
    }
    controller_.SendDiscard(card, finish);
    if (finish) {
        controller_.SendFinish();
    }
}

void OwnMoves::AutoDiscard(CardByte card) {
    // Keeps the local time-out from discarding again after the server's word.
    unschedule(autoDiscardTimer);
    discardAtOnce(card);
    resync();
}

void OwnMoves::discardAtOnce(CardByte card) {
    sounds::play(sounds::sendCard);
    onTimedOut.emit();
    unschedule(discardTimer);
    hand_.edit([&](Hand& hand) {
        hand.setLeaving(std::nullopt);
        if (const auto id = hand.findCard(card); id && hand.GetCardCount() == cardsAfterDraw) {
            // Reads the pose while the card still has its sprite, so that the pile's copy starts
            // from there.
            piles_.ShowDiscardCard(card, hand_.spriteOf(*id)->pose());
            hand.remove(*id);
        }
    });
}

void OwnMoves::GroupCard() {
    hand_.edit([](Hand& hand) {
        if (hand.GroupCard()) {
            sounds::play(sounds::group);
        } else {
            showToast(tr("two or more selected to group"), toastSeconds);
        }
    });
}

void OwnMoves::clearHand() {
    unscheduleAll();
    hand_.edit([](Hand& hand) { hand.assign({}); });
}

bool OwnMoves::CheckCard() const {
    const auto& grouping = controller_.serverGrouping();
    // With no stored grouping there is nothing to compare, and the hand counts as right.
    return !grouping || holdSameCards(hand_.hand().cards(), readGroupBlock(grouping->cbFinishCard));
}

void OwnMoves::reductionCard(bool raiseLast) {
    if (const auto& grouping = controller_.serverGrouping()) {
        // The hand is rebuilt from the server's cards, so a flight begun from the old one must not
        // land.
        unschedule(discardTimer);
        hand_.edit([&](Hand& hand) {
            hand.assignFromWire(readGroupBlock(grouping->cbFinishCard), controller_.magicCard());
            if (const auto last = hand.findCard(grouping->cbLastCard); last && raiseLast) {
                hand.raiseOnly(*last);
            }
        });
    }
}

void OwnMoves::resync() {
    if (!CheckCard()) {
        reductionCard();
    }
}

} // namespace zandrel::rummy
