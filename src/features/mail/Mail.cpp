/*
 * Measures mail dates as distances from the wall clock, and separates the marked blocks of a
 * mail's text from what the player reads.
 */
#include "features/mail/Mail.h"

#include "engine/core/Runtime.h"
#include "engine/io/Json.h"

namespace zandrel {
namespace {

constexpr std::int64_t secondsPerDay = 86'400;
constexpr std::string_view blockMark = "$$";

/// Cuts the first block out of `text`, and gives what was between its marks.
std::optional<std::string> takeBlock(std::string& text) {
    const std::size_t start = text.find(blockMark);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t inside = start + blockMark.size();
    const std::size_t end = text.find(blockMark, inside);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::string block = text.substr(inside, end - inside);
    // Both marks go with the block: "Hi $${}$$!" has start 3 and end 7, so 7 + 2 - 3 = 6
    // characters leave and "Hi !" remains.
    text.erase(start, end + blockMark.size() - start);
    return block;
}

} // namespace

std::int64_t secondsUntil(const SYSTEMTIME& time) {
    if (time.wYear < 1970 || time.wYear > 9999 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1) {
        return 0;
    }
    const Clock& clock = wallClock();
    return clock.toEpoch({time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond}) - clock.now();
}

std::int64_t getDateNum(const SYSTEMTIME& time) {
    // Part days drop out: 90,000 seconds in either direction count as 1 day, 86,399 as 0.
    return std::abs(secondsUntil(time)) / secondsPerDay;
}

std::optional<std::string> takeWhatsAppLink(std::string& text) {
    const auto first = takeBlock(text);
    // Later blocks are cut and dropped unread. Each cut shortens the text, so the loop ends; a
    // mark without a partner stays in.
    while (takeBlock(text)) {
    }
    const auto extras = Json::parse(first.value_or(""));
    return extras ? (*extras)["whatsapp"].text() : std::nullopt;
}

} // namespace zandrel
