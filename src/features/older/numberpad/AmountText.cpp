/*
 * Edits an amount key by key: a push tries its key on a copy, which replaces the text only if it
 * passes readsAsDecimal and the limits.
 */
#include "features/older/numberpad/AmountText.h"

#include <algorithm>

namespace zandrel {

bool readsAsDecimal(std::string_view text) {
    const auto point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text.
    const auto whole = text.substr(0, point);
    if (whole.empty() || !std::ranges::all_of(whole, [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    if (point == std::string_view::npos) {
        return true;
    }
    // A second point falls into this part and fails the digit test, as in "1.2.3". An empty part
    // passes, which allows "12.".
    const auto fraction = text.substr(point + 1);
    return std::ranges::all_of(fraction, [](char c) { return c >= '0' && c <= '9'; });
}

void AmountText::pushDigit(int digit) {
    if (digit < 0 || digit > 9) {
        return;
    }
    std::string candidate = text_ + static_cast<char>('0' + digit);
    if (candidate.size() > maxLength || !readsAsDecimal(candidate)) {
        return;
    }
    // "1.25" and a 3 would leave three digits after the point, so the key is dropped.
    if (const auto point = candidate.find('.');
        point != std::string::npos && candidate.size() - point - 1 > maxDecimals) {
        return;
    }
    text_ = std::move(candidate);
}

void AmountText::pushPoint() {
    std::string candidate = text_ + '.';
    if (candidate.size() <= maxLength && readsAsDecimal(candidate)) {
        text_ = std::move(candidate);
    }
}

void AmountText::erase() {
    if (!text_.empty()) {
        text_.pop_back();
    }
}

} // namespace zandrel
