#pragma once

#include "account/RankList.h"

#include <optional>
#include <vector>

namespace zandrel::ranks {

struct Reward {
    std::int64_t gold = 0;
    std::int64_t diamond = 0;
};
/// What `rank` earns by the bands 1, 2, 3, 4-10, 11-20, 21-50 and 51-100 of `tiers`, which this sorts.
Reward rewardOf(std::optional<int> rank, std::vector<RankRewardTier>& tiers);

} // namespace zandrel::ranks
