/*
 * Times one arranging call for each generated hand and reduces the times to three figures. Dealing
 * the hand and building the game and player come before the clock starts, so they are not counted.
 */
#include "tools/bench/arrange/ArrangeTiming.h"

#include "games/rummy/arrange/SortCards.h"

#include <chrono>

namespace zandrel::bench {

using namespace rummy::arrange;

ArrangeTiming measureArrange(HandStyle style, std::size_t hands) {
    using Clock = std::chrono::steady_clock;
    HandGenerator generator(1);
    SortCards arranger;
    std::vector<double> times;
    while (times.size() < hands) {
        const DealtHand hand = generator.next(style, DrawnHandSize);
        Game game{.wildCard = hand.wildRank};
        Player player{.game = &game, .cards = {hand.cards}, .curTouchCard = hand.cards.back()};
        const auto start = Clock::now();
        arranger.sortCardCallFunc(player, {}, hand.wildRank);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (times.empty()) {
        return {};
    }
    std::ranges::sort(times);
    // With 10,000 hands these are the sorted times at indexes 5,000 and 9,900. Both stay below the
    // size, as there is at least one time here.
    return {.medianMs = times[hands / 2], .p99Ms = times[hands * 99 / 100], .worstMs = times.back()};
}

} // namespace zandrel::bench
