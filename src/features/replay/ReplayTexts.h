#pragma once

#include "engine/scene/Geometry.h"
#include "protocol/CMD_Struct.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the record screens show, as plain functions.
namespace zandrel::replay {

inline constexpr Color gainColor = Color::hex(0x12fc12);
inline constexpr Color lossColor = Color::hex(0xff1111);
/// A result of 0 or less in the web's lists.
inline constexpr Color webLossColor = Color::hex(0xf05167);
inline constexpr Color goldLabelColor = Color::hex(0xaca8d6);
inline constexpr Color ownNameColor = Color::hex(0x7bd15c);

/// The parts of a date and time such as "2023-05-06 14:03:22", by the places of their characters, whatever the
/// separators are. A part that the text is too short for is empty.
struct TimeDes {
    std::string year, month, day, hour, minute, second;
};
[[nodiscard]] TimeDes getTimeDes(std::string_view text);
/// "05.06 14:03"
[[nodiscard]] std::string shortTime(const TimeDes& time);
[[nodiscard]] std::string shortTime(const SYSTEMTIME& date);
/// "000123"
[[nodiscard]] std::string roomNumberText(std::uint32_t roomId);
/// Hundredths as a plain decimal with no trailing zeros: 100 is "1", 250 is "2.5".
[[nodiscard]] std::string cellScoreText(std::int64_t hundredths);

/// A result with its sign and colour.
struct ScoreText {
    std::string text;
    Color color;
};
/// A record's total: "+" and green from 0 up, red below.
[[nodiscard]] ScoreText totalText(std::int64_t total);
/// A round's score: empty at 0.
[[nodiscard]] ScoreText roundText(std::int64_t score);
/// A player's score in a round of a gold battle: a plain number, signed and coloured as a round's score.
[[nodiscard]] ScoreText goldRoundText(std::int64_t score);
/// A result in the web's lists: "+" above 0, in `positive`; none at 0 and below.
[[nodiscard]] ScoreText webText(std::int64_t score, Color positive);

/// The column, from 0, of the largest total above 0, the first of equal ones; none when no total is above 0.
[[nodiscard]] std::optional<std::size_t> winnerColumn(const std::vector<std::int64_t>& totals);

/// A playback code: exactly six digits.
[[nodiscard]] std::optional<std::uint32_t> playbackCode(std::string_view text);

} // namespace zandrel::replay
