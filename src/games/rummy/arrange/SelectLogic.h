#pragma once

#include "games/rummy/arrange/Card.h"

#include <optional>

namespace zandrel::rummy::arrange {

/// Chooses the card that a drawn hand should throw. This one takes the costliest card outside the melds.
class SelectLogic {
public:
    /// Positions of groups, counted from 1.
    using Positions = std::vector<int>;

    virtual ~SelectLogic() = default;

    /// `invalidCards` are the natural cards in no meld, in compareByValue order.
    virtual std::optional<Card> getBestOutCard(const Group& invalidCards) const;

    /// Asked when every natural card lies in a group that passes for a meld. The last group holds the odd cards.
    virtual std::optional<Card> getBestOutCardWithNoInvaliaCard(const Positions& setIndex, const Positions& mixSeqIndex,
                                                                const Positions& pureSeqIndex, const Hand& groups,
                                                                int wildRank) const;
};

} // namespace zandrel::rummy::arrange
