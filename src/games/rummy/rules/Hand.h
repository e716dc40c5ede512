#pragma once

#include "games/rummy/rules/GroupBlock.h"

#include <optional>

namespace zandrel::rummy {

/// Tells equal cards of the two packs apart, for as long as they are in the hand.
using CardId = int;

struct HandCard {
    CardId id = 0;
    CardByte card = noCard;
    bool raised = false;
    bool leaving = false; ///< On its way to be discarded, but still counted.
};

enum class Side { Left, Right };

/// The player's cards as they lie in the six slots, which count from 0. Only `remove` and `assign` lose a card.
class Hand {
public:
    using Group = std::vector<HandCard>;

    [[nodiscard]] const Group& group(std::size_t slot) const { return groups_.at(slot); }
    /// As they lie.
    [[nodiscard]] Groups cards() const;
    /// As they go to the server: a group of three or more from high to low.
    [[nodiscard]] Groups wireCards() const;
    [[nodiscard]] std::size_t GetCardCount() const;
    [[nodiscard]] std::size_t GetGroupCount() const;

    [[nodiscard]] const HandCard* find(CardId id) const;
    [[nodiscard]] std::optional<std::size_t> slotOf(CardId id) const;
    /// The leftmost such card of the highest slot that has one.
    [[nodiscard]] std::optional<CardId> findCard(CardByte card) const;
    [[nodiscard]] std::vector<CardId> raisedCards() const;
    /// The nearest slot on that side that holds cards.
    [[nodiscard]] std::optional<std::size_t> neighbour(std::size_t slot, Side side) const;

    /// Replaces the hand, with nothing raised or leaving. A card that was there before keeps its id.
    void assign(const Groups& groups);
    /// The same with groups as the server holds them: one of three or more, which went there from high to low, lies
    /// again as a sorted group lies.
    void assignFromWire(Groups groups, CardByte magicCard);
    /// One sorted group for each suit, and one for the printed jokers.
    void splitBySuit(CardByte magicCard);
    /// At the end of the last slot, whose other cards go down.
    CardId add(CardByte card);
    void remove(CardId id);

    void setRaised(CardId id, bool raised);
    void raiseOnly(CardId id);
    /// Marks that card alone as leaving; nothing marks none.
    void setLeaving(std::optional<CardId> id);

    /// Moves the raised cards, unsorted, into the first slot that is then empty. Refused for fewer than two cards, and
    /// when no slot would be empty.
    bool GroupCard();
    /// Sorts the raised cards of `source` together with all of `target`, into the first slot that is then empty.
    void DragGroupCard(std::size_t source, std::size_t target, CardByte magicCard);
    /// Changes places with the neighbour on that side, if there is one.
    void SwapGroup(std::size_t slot, Side side);

private:
    /// Lowered cards with these faces, taken out of `stock` where it has them.
    Group draw(const CardList& cards, Group& stock);
    Group& firstEmptySlot();
    template <typename Fn>
    void forEachCard(Fn fn);

    std::array<Group, groupSlots> groups_;
    CardId lastId_ = 0;
};

} // namespace zandrel::rummy
