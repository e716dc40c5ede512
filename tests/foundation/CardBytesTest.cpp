/*
 * Checks that a card byte splits into its low four bits as the value, its high four bits left in
 * place as the color, and those same bits shifted down as the color index.
 */
#include "foundation/CardBytes.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(CardBytes, SplitEveryCardIntoValueAndSuit) {
    struct Case {
        std::uint8_t card;
        int value, color, colorIndex;
    };
    // For example, 0x2D gives 13, 0x20 and 2.
    for (const auto& [card, value, color, colorIndex] :
         {Case{0x00, 0, 0x00, 0}, Case{0x01, 1, 0x00, 0}, Case{0x13, 3, 0x10, 1}, Case{0x2D, 13, 0x20, 2},
          Case{0x3D, 13, 0x30, 3}, Case{0x4E, 14, 0x40, 4}, Case{0x4F, 15, 0x40, 4}}) {
        SCOPED_TRACE(card);
        EXPECT_EQ(yl::POKER_VALUE(card), value);
        EXPECT_EQ(yl::POKER_COLOR(card), color);
        EXPECT_EQ(yl::CARD_COLOR(card), colorIndex);
    }
}

} // namespace
} // namespace zandrel
