#pragma once

#include "account/RankList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

/// A reward that waits for the player to claim it: a referral gift or the registration reward.
struct RewardEntry {
    int ntype = 0; ///< A `REWARD_LIST`; any other kind is only shown.
    std::string sztips;
    std::int64_t ldiamond = 0;
    std::int64_t npropertyid = 0; ///< The prop that comes with it; 0 for none.
    std::int64_t npropertycount = 0;
    std::int64_t nconfigid = 0; ///< The referral gift's configuration, sent with its claim.
};

/// A place of a ranking whose rewards are claimed, with the ids the claim names.
struct RankRewardRow : RankRow {
    std::int64_t lRankValue = 0; ///< The wealth, or the wins of the week.
    std::int64_t DateID = 0;
    std::int64_t TypeID = 0;
};

struct RankRewardParam {
    enum Type { Wealth = 1, WinTimes = 2 };

    int ntype = Wealth;
    std::vector<RankRewardRow> tablist;
};

} // namespace zandrel
