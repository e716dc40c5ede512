#pragma once

#include <string_view>

namespace zandrel {

/// What the test of an 18-character identity-card number found first.
enum class IdCardCheck {
    err_success = 0,
    err_length = 1,
    err_province = 2,
    err_birth_date = 3,
    err_code_sum = 4,
    err_unknow_charactor = 5,
};

/// Tests, in this order, the length, the characters (17 digits, then a digit or a capital X), the region code, the
/// birth date and the check character (ISO 7064 MOD 11-2).
IdCardCheck verifyIDCard(std::string_view number);

} // namespace zandrel
