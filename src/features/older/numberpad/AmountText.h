#pragma once

#include <string>
#include <string_view>

namespace zandrel {

/// The amount that the number pad builds key by key: a decimal number of at most 12 characters, at most two digits
/// after its point. A key that would break one of these is dropped and the text stays as it was.
class AmountText {
public:
    static constexpr std::size_t maxLength = 12;
    static constexpr std::size_t maxDecimals = 2;

    explicit AmountText(std::string text = {}) : text_(std::move(text)) {}

    void pushDigit(int digit);
    void pushPoint();
    void erase();
    void clear() { text_.clear(); }

    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// Digits with at most one point, which may end the text ("12.") but not stand alone. Leading zeros are allowed.
bool readsAsDecimal(std::string_view text);

} // namespace zandrel
