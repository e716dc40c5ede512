#pragma once

#include "account/RankList.h"
#include "account/RankRewards.h"
#include "engine/io/Json.h"

namespace zandrel::ranks {

/// The rows of one list of the answer, by descending rank. What is not an array of objects gives none.
std::vector<RankRow> rowsOf(const Json& list);

/// "12;345": the picture font draws ";" as the separator.
std::string groupedNumber(std::int64_t value);

/// A reward in the picture font: "/" and the amount, from 10000 on in ten thousands, "/2:50" with the mark beside it.
struct AmountText {
    std::string text;
    bool tenThousands = false;
};
AmountText amountText(std::int64_t coins);

/// A band's line of the reward panel: "5钻石、 2.50万金币", "800金币".
std::string tierText(const RankRewardTier& tier);

/// The player's own row: of two with the player's id, the one of the larger rank, which comes first.
const RankRow* ownRow(const std::vector<RankRow>& rows, std::uint32_t userId);

} // namespace zandrel::ranks
