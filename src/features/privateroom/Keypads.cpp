/*
 * Holds and checks what is typed on a digit keypad, either as a six-character text that keeps its
 * leading zeros or as a number that grows up to a limit.
 */
#include "features/privateroom/Keypads.h"

#include <algorithm>

namespace zandrel {

std::optional<std::uint32_t> parseRoomId(std::string_view text) {
    if (text.size() != roomIdDigits || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (const char c : text) {
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

bool SixDigitEntry::push(int digit) {
    if (!full() && digit >= 0 && digit <= 9) {
        text_.push_back(static_cast<char>('0' + digit));
    }
    return full();
}

void SixDigitEntry::erase() {
    if (!text_.empty()) {
        text_.pop_back();
    }
}

std::string SixDigitEntry::cell(std::size_t index) const {
    return index < text_.size() ? std::string(1, text_[index]) : std::string();
}

bool NumberEntry::push(int digit) {
    // The limit is tested before the digit is added: 100000 still grows, to 1000009 at most, and
    // the digit after that is refused.
    if (value_ > largestGrowing || digit < 0 || digit > 9) {
        return false;
    }
    value_ = value_ * 10 + digit;
    return true;
}

} // namespace zandrel
