/*
 * Splits bracket-tagged text into segments and reads their attributes. parseSegments walks the
 * text from the front, handing each opening tag to takeSegment and gathering everything else as
 * plain text. Malformed input is not an error: broken tags stay visible as text, and unusable
 * values fall back to the caller's default.
 */
#include "ui/rich/Segments.h"

#include "engine/io/Json.h"
#include "foundation/Text.h"

#include <charconv>

namespace zandrel {
namespace {

constexpr auto nowhere = std::string_view::npos;

/// What stands between the brackets, if `text` starts with an opening tag.
std::optional<std::string_view> openingTag(std::string_view text) {
    if (!text.starts_with('[') || text.starts_with("[/")) {
        return std::nullopt;
    }
    // Another "[" before the "]" disqualifies the first one, which then counts as plain text.
    const auto end = text.find_first_of("[]", 1);
    if (end == nowhere || text[end] != ']' || text.substr(0, end).find('=') == nowhere) {
        return std::nullopt;
    }
    return text.substr(1, end - 1);
}

/// Takes the segment that starts with the tag `body` off `rest`.
Segment takeSegment(std::string_view body, std::string_view& rest) {
    Segment segment;
    for (const auto& pair : appdf::split(body, ' ')) {
        if (const auto parts = appdf::split(pair, '='); parts.size() > 1 && !parts[1].empty()) {
            segment.attributes[parts[0]] = parts[1];
        }
    }
    rest.remove_prefix(body.size() + 2);
    // The first attribute names the closing tag: "[fs=40 fc=ff0000]" ends at "[/fs]". Without it
    // the segment takes all the remaining text. Tags inside are kept as text, not parsed.
    const auto closing = "[/" + std::string(body.substr(0, body.find('='))) + "]";
    const auto end = rest.find(closing);
    segment.text = rest.substr(0, end);
    rest.remove_prefix(end == nowhere ? rest.size() : end + closing.size());
    return segment;
}

} // namespace

std::optional<std::string> Segment::value(std::string_view name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::nullopt : std::optional(found->second);
}

std::optional<float> Segment::number(std::string_view name) const {
    constexpr double largest = 1000;
    const auto parsed = Json(value(name)).number();
    // Zero, negative numbers and those above 1000 count as absent.
    return parsed && *parsed > 0 && *parsed <= largest ? std::optional(static_cast<float>(*parsed)) : std::nullopt;
}

Color Segment::color(Color usual) const {
    constexpr std::size_t colorDigits = 6;
    const auto written = value("fc").value_or("");
    // Only the last six characters count, so "#ff8000" reads as 255, 128, 0. A shorter "ff80" sets
    // red and green and keeps the usual blue, as does a pair that is not hexadecimal.
    auto digits = std::string_view(written).substr(written.size() - std::min(written.size(), colorDigits));
    for (auto* part : {&usual.r, &usual.g, &usual.b}) {
        if (digits.size() < 2) {
            break;
        }
        if (std::uint8_t read = 0;
            std::from_chars(digits.data(), digits.data() + 2, read, 16).ptr == digits.data() + 2) {
            *part = read;
        }
        digits.remove_prefix(2);
    }
    return usual;
}

std::vector<Segment> parseSegments(std::string_view text) {
    std::vector<Segment> segments;
    bool inPlainText = false;
    while (!text.empty()) {
        if (const auto body = openingTag(text)) {
            segments.push_back(takeSegment(*body, text));
            // Makes text after a tag open a new segment instead of joining the tagged one: "Hi
            // [fs=40]you[/fs]!" gives three.
            inPlainText = false;
            continue;
        }
        if (!std::exchange(inPlainText, true)) {
            segments.emplace_back();
        }
        segments.back().text += text.front();
        text.remove_prefix(1);
    }
    return segments;
}

} // namespace zandrel
