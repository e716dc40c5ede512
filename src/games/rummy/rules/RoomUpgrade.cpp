/*
 * Looks up a pair of limits by room level and asks that balance and win both exceed theirs.
 */
#include "games/rummy/rules/RoomUpgrade.h"

#include <array>

namespace zandrel::rummy {

bool earnsHigherRoom(int serverLevel, std::int64_t balance, std::int64_t win) {
    struct Threshold {
        std::int64_t balance;
        std::int64_t win;
    };
    constexpr std::array<Threshold, 4> byLevel{{{40'00, 4'00}, {320'00, 80'00}, {400'00, 400'00}, {3200'00, 1600'00}}};
    // A negative level becomes a huge index and fails the range test. Limits must be passed, not
    // just met: at level 1 a balance of 320'00 is refused, while 320'01 with a win of 80'01 is
    // accepted.
    const auto level = static_cast<std::size_t>(serverLevel);
    return level < byLevel.size() && balance > byLevel[level].balance && win > byLevel[level].win;
}

} // namespace zandrel::rummy
