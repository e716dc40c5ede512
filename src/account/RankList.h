#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

/// One row of a ranking. The names are the user record's, so that a row can stand for a player.
struct RankRow {
    std::string szNickName;
    int rank = 100;
    std::uint32_t dwUserID = 0;
    std::int64_t lScore = 0; ///< The wealth ranked.
    int wFaceID = 0;
    std::optional<std::uint32_t> dwGameID;
    std::optional<std::string> szSign;
    int winTimes = 0;
    int cbGender = 0;
    bool bThirdPartyLogin = false;
    std::string szThirdPartyUrl;
};

/// The rankings as the last valid answer gave them, each by descending rank.
struct RankCache {
    std::vector<RankRow> WealthRank;
    std::vector<RankRow> winRank;
};

/// What a band of ranks earns.
struct RankRewardTier {
    int rankType = 0; ///< The order of the bands.
    std::int64_t Gold = 0;
    std::int64_t Diamond = 0;
};

} // namespace zandrel
