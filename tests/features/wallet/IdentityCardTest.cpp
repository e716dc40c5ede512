#include "features/wallet/IdentityCard.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(IdentityCard, TheFirstFailingTestDecides) {
    const std::pair<std::string_view, IdCardCheck> cases[] = {
        {"11010519491231002X", IdCardCheck::err_success},
        // The 29th of February of 2000, whose first 17 digits ask for a 5.
        {"110105200002291235", IdCardCheck::err_success},
        {"110105200002291234", IdCardCheck::err_code_sum},
        {"110105200002291230", IdCardCheck::err_code_sum},
        // 1900 had no 29th of February, even with the right check digit.
        {"110105190002291239", IdCardCheck::err_birth_date},
        {"110105194913310022", IdCardCheck::err_birth_date},
        {"110105210101010022", IdCardCheck::err_birth_date},
        {"100105194912310020", IdCardCheck::err_province},
        {"660105194912310020", IdCardCheck::err_province},
        {"11010519491231002x", IdCardCheck::err_unknow_charactor},
        {"1101051949123100X2", IdCardCheck::err_unknow_charactor},
        {"11010519491231002", IdCardCheck::err_length},
        {"1101051949123100211", IdCardCheck::err_length},
        {"", IdCardCheck::err_length},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(verifyIDCard(number), expected) << number;
    }
}

} // namespace
} // namespace zandrel
