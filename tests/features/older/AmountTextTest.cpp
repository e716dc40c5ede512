#include "features/older/numberpad/AmountText.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

/// Plays keys on an empty text: digits, "." for the point, "<" for delete.
std::string typed(std::string_view keys, std::string start = {}) {
    AmountText text(std::move(start));
    for (const char key : keys) {
        if (key == '.') {
            text.pushPoint();
        } else if (key == '<') {
            text.erase();
        } else {
            text.pushDigit(key - '0');
        }
    }
    return text.text();
}

TEST(AmountTextTest, KeysThatWouldBreakTheNumberAreDropped) {
    struct Case {
        std::string_view keys;
        std::string text;
    };
    for (const Case& each : std::initializer_list<Case>{
             {".", ""},                         // a point cannot stand first
             {"12.345", "12.34"},               // two decimals at most
             {"1..2", "1.2"},                   // one point
             {"5.", "5."},                      // a point may end it
             {"007", "007"},                    // leading zeros stay
             {"1234567890123", "123456789012"}, // twelve characters
             {"12345678901.5", "12345678901."}, // eleven digits and the point fill it
             {"<", ""},                         // deleting nothing
             {"12.<3", "123"},                  // the point can be taken back
         }) {
        EXPECT_EQ(typed(each.keys), each.text) << each.keys;
    }
}

TEST(AmountTextTest, StartsFromTheCallersText) {
    EXPECT_EQ(typed("4", "12.3"), "12.34");
    EXPECT_EQ(typed("5", "12.34"), "12.34");
}

TEST(AmountTextTest, ReadsAsDecimal) {
    EXPECT_TRUE(readsAsDecimal("0.5"));
    EXPECT_TRUE(readsAsDecimal("12."));
    for (const std::string_view text : {"", ".", ".5", "1.2.3", "1a", "-1", " 1"}) {
        EXPECT_FALSE(readsAsDecimal(text)) << text;
    }
}

} // namespace
} // namespace zandrel
