#pragma once

// Nothing in this build calls the arranger: the table's Sort control lays the hand out as the server groups it.
// What would is that control, arranging the player's hand with sortCardCallFunc and showing what it leaves in
// the player, and the table whenever the player may take the open card, asking whether that card helps.

#include "games/rummy/arrange/Arrangement.h"
#include "games/rummy/arrange/Player.h"
#include "games/rummy/arrange/SelectLogic.h"

#include <memory>

namespace zandrel::rummy::arrange {

/// The auto-arranger. It works synchronously and reports no errors; between calls it holds the last arrangement.
class SortCards {
public:
    explicit SortCards(std::unique_ptr<const SelectLogic> chooser = std::make_unique<SelectLogic>());

    /// Without `curCards`, arranges the player's hand into the player's `sortCards`, and replaces the hand if that is
    /// an improvement; true only if the hand already scored 0.
    /// With `curCards`, the hand with the open pile's top card last, answers whether that card helps, and leaves the
    /// player's hand alone.
    /// `cbMagicCard` is the wild rank: 1 when the table's wild card is a printed joker. For a player without a game
    /// nothing happens and the result is false.
    bool sortCardCallFunc(Player& player, const Hand& curCards, int cbMagicCard);

    /// Forgets the last hand and gives a new player the defaults; with `reset`, as at a new deal, any player.
    void initValue(Player& player, bool reset = false);

    const Arrangement& arrangement() const { return state_; }
    /// False when the suggested discard is the card just drawn.
    bool isNeedMoveCard() const { return isNeedMoveCard_; }

private:
    int getOddCardsNum(const Player& player) const;
    /// The quick regroup: keeps the given melds and searches only the rest. With `showCards` it becomes the player's
    /// hand. Returns the natural cards that stay odd.
    Group resetAllCards(Player& player, bool showCards);
    /// The full search, scored and laid out into the player.
    void addSortCards(Player& player);
    Hand showSortCardsAndOddCards(Player& player, Hand& seqOrSetCards);
    std::optional<Card> suggestDiscard(Player& player);
    bool isImproved(const Player& player) const;
    void acceptOrKeep(Player& player) const;
    bool candidateHelps(const Player& player) const;
    bool currentCardIsSortInSeq(const Group& lastGroup) const;
    int countGivenGroups(GroupType type) const;

    std::unique_ptr<const SelectLogic> chooser_;
    Hand cards_; ///< The groups as they were handed in.
    Arrangement state_;
    int beforeSortScore_ = 0;
    bool isNeedMoveCard_ = true;
};

} // namespace zandrel::rummy::arrange
