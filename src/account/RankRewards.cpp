/*
 * Maps a ranking place to its reward through a band number, which indexes the tiers once they are
 * sorted by rankType.
 */
#include "account/RankRewards.h"

#include <algorithm>

namespace zandrel::ranks {

Reward rewardOf(std::optional<int> rank, std::vector<RankRewardTier>& tiers) {
    std::ranges::stable_sort(tiers, std::less{}, &RankRewardTier::rankType);
    if (!rank) {
        return {};
    }
    std::size_t band = 0;
    if (*rank >= 1 && *rank <= 3) {
        band = static_cast<std::size_t>(*rank);
    } else if (*rank > 3 && *rank < 11) {
        band = 4;
    } else if (*rank >= 11 && *rank < 21) {
        band = 5;
    } else if (*rank >= 21 && *rank < 51) {
        band = 6;
    } else if (*rank >= 51 && *rank <= 100) {
        band = 7;
    }
    // Band 0 means no rank from 1 to 100. With only five tiers, rank 30 gives band 6 and earns
    // nothing instead of reading past the end.
    if (band == 0 || band > tiers.size()) {
        return {};
    }
    return {tiers[band - 1].Gold, tiers[band - 1].Diamond};
}

} // namespace zandrel::ranks
