#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zandrel::rummy {

/// A series total in hundredths of a rupee as the final standings print it: rupees without trailing zeros, and a
/// plus before a win. 1250 is "+12.5", -300 is "-3".
std::string seriesTotalText(std::int64_t hundredths);

/// A round's score as the round record draws it: "/" and the plain magnitude, in the digit font of its sign, whose
/// "/" stands for the sign. -35 is "/35" in the loss font, 0 is "/0" in the gain font.
struct RoundScoreText {
    std::string text;
    std::string font;
};
RoundScoreText roundScoreText(std::int64_t score);

/// One row of the final standings.
struct StandingRow {
    std::size_t chair = 0;
    std::int64_t total = 0;
};

/// The chairs (0 to 5) that get a row, in chair order: those still seated in the game layer's records whose total is
/// not 0. `seated` tells whether a chair has a record.
std::vector<StandingRow> standingRows(std::span<const std::int64_t> totals, std::span<const bool> seated);

/// One row of the round record: its label and the round it shows, if any.
struct RoundRow {
    std::string label;                 ///< "k/limit" in score mode, "k" in gold mode; empty without a round.
    std::optional<std::size_t> record; ///< Index into the round records.
};

/// The rows of the round record, at least six, the latest round on top. Each row is labelled with the round that it
/// shows, so the top row of three rounds reads "3/8".
std::vector<RoundRow> roundRows(std::size_t recordCount, std::uint32_t drawCountLimit, bool goldMode);

} // namespace zandrel::rummy
