/*
 * Turns record data into the texts and colours of the replay screens and checks typed playback
 * codes. The functions keep no state and don't call the screens; the time helpers chain,
 * getTimeDes cutting a text into parts that shortTime joins again.
 */
#include "features/replay/ReplayTexts.h"

#include "foundation/Money.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel::replay {
namespace {

/// Characters `first` to `last`, counted from 1.
std::string part(std::string_view text, std::size_t first, std::size_t last) {
    // Places 6 to 7 become substr(5, 2). The length check also keeps substr from throwing on a
    // short text.
    return text.size() < last ? std::string() : std::string(text.substr(first - 1, last - first + 1));
}

} // namespace

TimeDes getTimeDes(std::string_view text) {
    return {part(text, 1, 4),   part(text, 6, 7),   part(text, 9, 10),
            part(text, 12, 13), part(text, 15, 16), part(text, 18, 19)};
}

std::string shortTime(const TimeDes& time) {
    return time.month + "." + time.day + " " + time.hour + ":" + time.minute;
}

std::string shortTime(const SYSTEMTIME& date) {
    return fmt::format("{:02}.{:02} {:02}:{:02}", date.wMonth, date.wDay, date.wHour, date.wMinute);
}

std::string roomNumberText(std::uint32_t roomId) {
    return fmt::format("{:06}", roomId);
}

std::string cellScoreText(std::int64_t hundredths) {
    const auto whole = hundredths / 100;
    auto cents = std::abs(hundredths % 100);
    // Division drops the sign when the whole part is 0, so it is put back by hand: -50 gives
    // "-0.5", while -250 already has its minus from -2.
    std::string text = (hundredths < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (cents == 0) {
        return text;
    }
    // 250 has 50 cents and ends in ".5"; 205 has 5 and needs the padding to read "2.05".
    return text + (cents % 10 == 0 ? fmt::format(".{}", cents / 10) : fmt::format(".{:02}", cents));
}

ScoreText totalText(std::int64_t total) {
    return total >= 0 ? ScoreText{"+" + ExternalFun::formatScoreText(total), gainColor}
                      : ScoreText{ExternalFun::formatScoreText(total), lossColor};
}

ScoreText roundText(std::int64_t score) {
    if (score == 0) {
        return {"", colors::white};
    }
    return score > 0 ? ScoreText{"+" + ExternalFun::formatScoreText(score), gainColor}
                     : ScoreText{ExternalFun::formatScoreText(score), lossColor};
}

ScoreText goldRoundText(std::int64_t score) {
    if (score == 0) {
        return {"", colors::white};
    }
    return score > 0 ? ScoreText{fmt::format("+{}", score), gainColor} : ScoreText{std::to_string(score), lossColor};
}

ScoreText webText(std::int64_t score, Color positive) {
    return score > 0 ? ScoreText{"+" + ExternalFun::formatScoreText(score), positive}
                     : ScoreText{ExternalFun::formatScoreText(score), webLossColor};
}

std::optional<std::size_t> winnerColumn(const std::vector<std::int64_t>& totals) {
    std::optional<std::size_t> winner;
    // Starting at 0 with a strict comparison rules out totals of 0 or less and keeps the first of
    // equals: {0, 30, 30} gives column 1.
    std::int64_t best = 0;
    for (std::size_t column = 0; column < totals.size(); ++column) {
        if (totals[column] > best) {
            best = totals[column];
            winner = column;
        }
    }
    return winner;
}

std::optional<std::uint32_t> playbackCode(std::string_view text) {
    constexpr std::size_t digits = 6;
    // Checking length and digits first means stoul can neither throw nor accept a sign or a space.
    // "000123" passes and gives 123.
    if (text.size() != digits || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(std::string(text)));
}

} // namespace zandrel::replay
