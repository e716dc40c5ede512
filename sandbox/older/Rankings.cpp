/*
 * Builds two ranked lists on each "getrankingdata" call from a fixed table of rivals and, if there
 * is one, the player. answer() gathers them in one vector, sorts it by gold for the first list and
 * again by wins for the second, and numbers the rows as it writes them.
 */
#include "sandbox/older/Rankings.h"

#include "sandbox/login/Requests.h"

#include <algorithm>

namespace zandrel::sandbox {
namespace {

struct Rival {
    const char* name;
    std::int64_t gold; ///< hundredths
    int wins;
    int face;
};

constexpr std::array<Rival, 12> rivals{{
    {"Arjun K", 98'765'400, 412, 3},
    {"Priya S", 54'321'000, 388, 7},
    {"Rohit M", 23'456'700, 351, 1},
    {"Sneha R", 9'876'500, 300, 9},
    {"Vikram P", 5'432'100, 276, 4},
    {"Kavya N", 2'345'600, 240, 12},
    {"Imran A", 1'234'500, 205, 6},
    {"Divya T", 987'600, 188, 2},
    {"Manoj B", 543'200, 150, 11},
    {"Anita G", 321'000, 122, 8},
    {"Farhan Q", 123'400, 97, 5},
    {"Lakshmi V", 45'600, 61, 10},
}};

Json rowOf(const char* name, std::uint32_t userId, std::int64_t gold, int wins, int face, int rank) {
    return Json::object({{"NickName", name},
                         {"RankNum", rank},
                         {"UserID", userId},
                         {"Gold", gold},
                         {"WinCount", wins},
                         {"FaceID", face}});
}

} // namespace

Rankings::Rankings(Sandbox& sandbox) : sandbox_(sandbox) {
    serveSigned(sandbox, "getrankingdata", [this](const WebCall&) { return answer(); });
}

Json Rankings::answer() const {
    struct Entry {
        std::string name;
        std::uint32_t userId;
        std::int64_t gold;
        int wins;
        int face;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        // Ids follow the table, from 900001 to 900012, so a rival keeps its id whatever its rank.
        entries.push_back(
            {rivals[i].name, static_cast<std::uint32_t>(900'001 + i), rivals[i].gold, rivals[i].wins, rivals[i].face});
    }
    if (const Account* player = sandbox_.accounts().player()) {
        entries.push_back({player->nickName, player->userId, player->score,
                           static_cast<int>(player->state["rankings"]["wins"].integer().value_or(0)), player->faceId});
    }
    Json wealth = Json::array();
    std::ranges::sort(entries, std::greater{}, &Entry::gold);
    // Ranks are not shared: equal sums get successive numbers, in no fixed order, since this sort
    // is not stable. A player with 1'000'000 hundredths stands below seven rivals and takes rank
    // 8.
    for (int rank = 1; const Entry& entry : entries) {
        wealth.push(rowOf(entry.name.c_str(), entry.userId, entry.gold, entry.wins, entry.face, rank++));
    }
    Json games = Json::array();
    std::ranges::sort(entries, std::greater{}, &Entry::wins);
    for (int rank = 1; const Entry& entry : entries) {
        // Those without a win are left out. They come last in this order, so skipping them leaves
        // no gap in the ranks.
        if (entry.wins > 0) {
            games.push(rowOf(entry.name.c_str(), entry.userId, entry.gold, entry.wins, entry.face, rank++));
        }
    }
    return success(Json::object({{"valid", true}, {"WealthRank", wealth}, {"GameRank", games}}));
}

} // namespace zandrel::sandbox
