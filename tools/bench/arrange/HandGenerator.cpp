/*
 * Deals hands from a freshly shuffled pair of decks. A hand is filled by wishing for faces and
 * taking a matching card out of the deck, so it never holds more copies than two decks do. All
 * randomness comes through below(), which makes the order of calls on a generator part of what
 * decides its hands.
 */
#include "tools/bench/arrange/HandGenerator.h"

#include "games/rummy/arrange/Groups.h"

namespace zandrel::bench {

using namespace rummy::arrange;

namespace {

Card face(int suit, int rank) {
    return Card(Card::makeCardValue(suit, rank));
}

Group twoDecks() {
    Group cards;
    for (int suitField = 0; suitField < 2 * SuitCount; ++suitField) {
        for (int rank = Ace; rank <= King; ++rank) {
            cards.push_back(face(suitField, rank));
        }
    }
    return joined(cards,
                  {face(0, BlackJoker), face(0, RedJoker), face(SuitCount, BlackJoker), face(SuitCount, RedJoker)});
}

} // namespace

DealtHand HandGenerator::next(HandStyle style, std::size_t size) {
    Group deck = twoDecks();
    shuffle(deck);
    DealtHand hand{.wildRank = Ace + below(King)};
    while (hand.cards.size() < size) {
        for (const Card& wish : style == HandStyle::Rich ? wishes(hand) : Group{deck.front()}) {
            const auto card = std::ranges::find_if(deck, [&](const Card& other) { return other.looksLike(wish); });
            // A wish whose copies are all gone is passed over, and the outer loop wishes again.
            // The size is checked here too, since a run may be longer than the room left: at 12 of
            // 14 cards, a run of five adds at most two.
            if (card != deck.end() && hand.cards.size() < size) {
                hand.cards.push_back(*card);
                deck.erase(card);
            }
        }
    }
    // Cards of a run were added side by side, so without this a rich hand would come partly
    // arranged.
    shuffle(hand.cards);
    return hand;
}

void HandGenerator::shuffle(Group& cards) {
    // Swaps from the back with below() rather than std::shuffle, whose use of the generator
    // differs between libraries.
    for (std::size_t left = cards.size(); left > 1; --left) {
        std::swap(cards[left - 1], cards[below(left)]);
    }
}

Group HandGenerator::wishes(const DealtHand& hand) {
    enum Wish { Run, Copy, SameRank, SameSuit, WildRank, Joker, Any, WishCount };
    const int suit = below(SuitCount);
    const int rank = Ace + below(King);
    const Card held = hand.cards.empty() ? face(suit, rank) : hand.cards[below(hand.cards.size())];
    // An empty hand has no card to copy or match, so it begins with a run.
    switch (hand.cards.empty() ? Run : below(WishCount)) {
    case Run: {
        Group run;
        for (int left = 2 + below(King - 1); left > 0; --left) {
            // The remainder carries a run past the last rank on to Ace. A run has at most King
            // cards, so no rank comes twice in it.
            run.push_back(face(suit, Ace + (rank + left) % King));
        }
        return run;
    }
    case Copy: return {held};
    case SameRank: return {face(suit, held.cardValue)};
    case SameSuit: return {face(held.cardType, rank)};
    case WildRank: return {face(suit, hand.wildRank)};
    case Joker: return {face(0, BlackJoker + below(2))};
    default: return {face(suit, rank)};
    }
}

} // namespace zandrel::bench
