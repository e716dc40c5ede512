#pragma once

#include "games/rummy/rules/Cards.h"

#include <memory>

namespace zandrel {
struct UserItem;
}

namespace zandrel::rummy {

/// What the result table shows of a hand.
struct HandResult {
    struct Chair {
        std::shared_ptr<const UserItem> userItem; ///< Null for an empty chair.
        int cbEndType = 0;
        int cbGamePoints = 0;
        std::int64_t lGameScore = 0;
        CardList cbCardData; ///< A group block.
    };

    std::vector<Chair> chairs; ///< In chair order.
    int ownChair = 0;
    CardByte MagicCard = noCard;
    int wKindID = 0;         ///< Another game to offer; 0 for none.
    bool handFollows = true; ///< Another hand comes after this one, which the table counts down to.
};

} // namespace zandrel::rummy
