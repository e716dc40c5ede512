#include "games/rummy/arrange/Melds.h"
#include "games/rummy/rules/Verdict.h"
#include "protocol/CMD_Game.h"
#include "tests/games/rummy/arrange/Notation.h"
#include "tests/support/RummyCards.h"

#include <gtest/gtest.h>

namespace zandrel::rummy {
namespace {

// The table's rules and the sandbox count a hand's points up to the protocol's cap. The arranger lies below the
// protocol and keeps a cap of its own, which must be the same, or its advice would weigh a heavy hand otherwise.
TEST(PointsCap, TheArrangerCapsAHandWhereTheRulesAndTheSandboxDo) {
    EXPECT_EQ(arrange::MaxScore, MAX_DEADWOOD);
    const arrange::Hand heavy = arrange::hand("Ks Ks' Kh Kh' Qs Qs' Qh Qh' 5d");
    EXPECT_EQ(arrange::Melds().getScore(heavy, true), 85);
    EXPECT_EQ(arrange::Melds().getScore(heavy), MAX_DEADWOOD);
    EXPECT_EQ(judgeHand(written::groups("KS KS KH KH QS QS QH QH 5D"), written::card("9S")).deadwood, MAX_DEADWOOD);
}

} // namespace
} // namespace zandrel::rummy
