/*
 * Exercises the input rules behind the number pads on plain values, without a scene or a server.
 * Text is parsed to a room id, while the two entry types are driven by single digits and asked for
 * their state after every few pushes.
 */
#include "features/privateroom/Keypads.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(KeypadsTest, RoomIdsAreSixDigitsOnly) {
    struct Case {
        std::string_view text;
        std::optional<std::uint32_t> id;
    };
    // Zeros in front count as digits but not in the value: "004711" gives 4711. "-12345" and
    // "1.2345" are six characters long, so a length check alone would let them through.
    for (const Case& each :
         {Case{"123456", 123456}, Case{"004711", 4711}, Case{"000000", 0}, Case{"-12345", {}}, Case{"1.2345", {}},
          Case{"+12345", {}}, Case{" 12345", {}}, Case{"12345", {}}, Case{"1234567", {}}, Case{"", {}}}) {
        EXPECT_EQ(parseRoomId(each.text), each.id) << each.text;
    }
}

TEST(KeypadsTest, SixCellsTakeNoSeventhDigitButStayFull) {
    SixDigitEntry entry;
    for (int digit : {0, 4, 7, 1, 1}) {
        EXPECT_FALSE(entry.push(digit));
    }
    EXPECT_TRUE(entry.push(9));
    // The result says that the entry is full, not that the digit was taken: the 5 is dropped.
    EXPECT_TRUE(entry.push(5)); // full again: the caller searches once more
    EXPECT_EQ(entry.text(), "047119");
    EXPECT_EQ(entry.number(), 47119u);
    EXPECT_EQ(entry.cell(0), "0");
    EXPECT_EQ(entry.cell(6), "");

    entry.erase();
    EXPECT_EQ(entry.text(), "04711");
    EXPECT_FALSE(entry.number());
    entry.clear();
    // Erasing an empty entry must do nothing.
    entry.erase();
    EXPECT_EQ(entry.text(), "");
}

TEST(KeypadsTest, NumberGrowsUntilItPassesOneHundredThousand) {
    NumberEntry entry;
    EXPECT_TRUE(entry.push(0));
    EXPECT_EQ(entry.value(), 0);
    for (int digit : {1, 0, 0, 0, 0, 0}) {
        EXPECT_TRUE(entry.push(digit));
    }
    EXPECT_EQ(entry.value(), 100000);
    // The limit is tested before the digit is appended: 100000 * 10 + 7 gives 1000007, and from
    // there on digits are refused.
    EXPECT_TRUE(entry.push(7)); // at 100000 exactly, one more digit still goes in
    EXPECT_EQ(entry.value(), 1000007);
    EXPECT_FALSE(entry.push(1));
    EXPECT_EQ(entry.value(), 1000007);
}

} // namespace
} // namespace zandrel
