#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

/// Room ids and passwords are six digits.
inline constexpr std::size_t roomIdDigits = 6;

/// A room id or password as typed: six decimal digits and nothing else, leading zeros allowed.
std::optional<std::uint32_t> parseRoomId(std::string_view text);

/// What the six cells of a room id or password keypad hold.
class SixDigitEntry {
public:
    /// Adds the digit unless six are there. True when the entry is full afterwards, also when nothing was added.
    bool push(int digit);
    void erase();
    void clear() { text_.clear(); }
    void set(std::string text) { text_ = std::move(text); }

    [[nodiscard]] bool full() const { return text_.size() == roomIdDigits; }
    [[nodiscard]] const std::string& text() const { return text_; }
    /// The character of cell `index` (from 0), or nothing.
    [[nodiscard]] std::string cell(std::size_t index) const;
    [[nodiscard]] std::optional<std::uint32_t> number() const { return parseRoomId(text_); }

private:
    std::string text_;
};

/// The number keypad's value, built digit by digit.
class NumberEntry {
public:
    /// Anything above this takes no further digit.
    static constexpr std::int64_t largestGrowing = 100000;

    /// False, and the value unchanged, when the value is already above `largestGrowing`.
    bool push(int digit);
    void clear() { value_ = 0; }
    [[nodiscard]] std::int64_t value() const { return value_; }

private:
    std::int64_t value_ = 0;
};

} // namespace zandrel
