/*
 * Turns raw scores and record counts into the texts and rows of the standings and the round
 * record. The functions keep no state and depend only on their arguments, so they can be called in
 * any order.
 */
#include "games/rummy/play/privateroom/SeriesScores.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

constexpr std::size_t minimumRows = 6;
constexpr std::size_t tableChairs = 6;

} // namespace

std::string seriesTotalText(std::int64_t hundredths) {
    // Negating after the cast to unsigned keeps the smallest 64-bit value defined, where negating
    // the signed number would overflow.
    const std::uint64_t magnitude =
        hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    std::string text = std::to_string(magnitude / 100);
    if (const std::uint64_t cents = magnitude % 100; cents != 0) {
        // A cents part ending in 0 loses that digit: 1250 leaves 50 and gives ".5", while 1205
        // leaves 5 and needs the padding to give ".05".
        text += cents % 10 == 0 ? fmt::format(".{}", cents / 10) : fmt::format(".{:02d}", cents);
    }
    return (hundredths > 0 ? "+" : hundredths < 0 ? "-" : "") + text;
}

RoundScoreText roundScoreText(std::int64_t score) {
    const std::uint64_t magnitude =
        score < 0 ? 0 - static_cast<std::uint64_t>(score) : static_cast<std::uint64_t>(score);
    return {"/" + std::to_string(magnitude), score < 0 ? "privateroom/no/grade.png" : "privateroom/no/grade1.png"};
}

std::vector<StandingRow> standingRows(std::span<const std::int64_t> totals, std::span<const bool> seated) {
    std::vector<StandingRow> rows;
    for (std::size_t chair = 0; chair < tableChairs && chair < totals.size(); ++chair) {
        // A chair beyond the end of `seated` counts as not seated.
        if (chair < seated.size() && seated[chair] && totals[chair] != 0) {
            rows.push_back({chair, totals[chair]});
        }
    }
    return rows;
}

std::vector<RoundRow> roundRows(std::size_t recordCount, std::uint32_t drawCountLimit, bool goldMode) {
    std::vector<RoundRow> rows(std::max(recordCount, minimumRows));
    // With three records and a limit of 8, row 0 gets record 2 and "3/8", and rows 3 to 5 stay
    // blank.
    for (std::size_t row = 0; row < recordCount; ++row) {
        // The latest record stands on top, and the label names the round of the record it shows.
        const std::size_t record = recordCount - 1 - row;
        const std::size_t round = record + 1;
        rows[row].record = record;
        rows[row].label = goldMode ? std::to_string(round) : fmt::format("{}/{}", round, drawCountLimit);
    }
    return rows;
}

} // namespace zandrel::rummy
