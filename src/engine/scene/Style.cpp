/*
 * Turns the text of style attributes into colours, paints, edges and shadows, and lays them over a
 * base style. The parsers take words off the front of a view of the text, so the order of their
 * calls is the order of the written form. Larger forms rest on smaller ones: an edge ends in a
 * paint, and a paint is made of colours and percentages. A faulty text ends in refuse, which
 * throws and quotes it, while parseNumber answers with nothing instead. The two readers look up
 * attributes by name and keep the base's value where one is absent.
 */
#include "engine/scene/Style.h"

#include <charconv>

namespace zandrel {
namespace {

[[noreturn]] void refuse(std::string_view text, std::string_view expected) {
    throw std::runtime_error(fmt::format("\"{}\" is not {}", text, expected));
}

/// Takes the first word off `text`.
std::string_view takeWord(std::string_view& text) {
    constexpr std::string_view separators = " ,";
    // Separators go from both sides of the word, so that an empty `text` afterwards means no word
    // is left: "8, 3" gives "8" and leaves "3". Where nothing but separators remains the search
    // returns npos, which std::min cuts to the length.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(separators)));
    const auto word = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(word.size());
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(separators)));
    return word;
}

bool takeKeyword(std::string_view& text, std::string_view keyword) {
    // Looks ahead on a copy, so that a word that does not match stays in `text` for the next
    // parser.
    auto rest = text;
    if (takeWord(rest) != keyword) {
        return false;
    }
    text = rest;
    return true;
}

float parseFloat(std::string_view text) {
    const auto value = parseNumber(text);
    if (!value) {
        refuse(text, "a number");
    }
    return *value;
}

template <typename T, typename Parse>
void read(const StyleAttributes& attributes, std::string_view name, T& target, Parse parse) {
    if (const auto found = attributes.find(name); found != attributes.end()) {
        // The parser runs before the assignment, so a text that throws leaves `target` as it was.
        target = parse(found->second);
    }
}

} // namespace

Color parseColor(std::string_view text) {
    if (text == "none") {
        return colors::transparent;
    }
    if (!text.starts_with('#')) {
        refuse(text, "a colour");
    }
    std::string digits(text.substr(1));
    // Short forms are widened to eight digits: "#f80" becomes "ff8800" and then "ff8800ff", which
    // is opaque.
    if (digits.size() == 3) {
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    }
    if (digits.size() == 6) {
        digits += "ff";
    }
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars stops at the first character that is no hex digit, so only a stop at the very end
    // proves all eight good. Eight digits just fill the 32 bits of `value`.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, value, 16).ptr != end) {
        refuse(text, "a colour");
    }
    return Color::hex(value >> 8, static_cast<std::uint8_t>(value));
}

Paint parsePaint(std::string_view text) {
    auto kind = Paint::Kind::Vertical;
    if (takeKeyword(text, "horizontal")) {
        kind = Paint::Kind::Horizontal;
    } else if (takeKeyword(text, "radial")) {
        kind = Paint::Kind::Radial;
    }
    const auto nextIsShare = [&] {
        auto rest = text;
        return takeWord(rest).ends_with('%');
    };
    const auto share = [&] {
        const auto word = takeWord(text);
        if (!word.ends_with('%')) {
            refuse(word, "a percentage");
        }
        return parseFloat(word.substr(0, word.size() - 1)) / 100;
    };
    const Color from = parseColor(takeWord(text));
    // "#a 40% #b": the first colour holds for that share of the way.
    const float start = nextIsShare() ? share() : 0;
    // Any word here but "at" has to be the second colour. Without one both ends get the same
    // colour, which makes the paint plain.
    auto rest = text;
    const bool toFollows = !text.empty() && takeWord(rest) != "at";
    Paint paint(from, toFollows ? parseColor(takeWord(text)) : from, kind);
    if (!(start >= 0 && start < 1)) {
        refuse(fmt::format("{}%", start * 100), "where a gradient can start");
    }
    paint.start = start;
    // "at X% Y% R%" places a radial one's centre and its outer ring; "at X% Y% RX% RY%" makes the ring an ellipse.
    if (kind == Paint::Kind::Radial && takeKeyword(text, "at")) {
        // Each call takes the next word, so these stay separate statements in the written order.
        // "radial #fff 40% #000 at 50% 50% 70%" gives a start of 0.4, a centre of (0.5, 0.5) and a
        // radius of 0.7 both ways.
        paint.center.x = share();
        paint.center.y = share();
        paint.radius.x = share();
        paint.radius.y = nextIsShare() ? share() : paint.radius.x;
        if (!(paint.radius.x > 0 && paint.radius.y > 0)) {
            refuse(fmt::format("{}%", std::min(paint.radius.x, paint.radius.y) * 100), "a radius");
        }
    }
    // This also catches "at" after a paint that is not radial, since the branch above leaves it in
    // `text`.
    if (!text.empty()) {
        refuse(text, "the end of a paint");
    }
    return paint;
}

Edge parseEdge(std::string_view text) {
    constexpr float dashPerWidth = 4;
    if (text == "none") {
        return {};
    }
    // "dashed 3 #fff" gives a width of 3 and a dash of 12.
    const bool dashed = takeKeyword(text, "dashed");
    const float width = parseFloat(takeWord(text));
    return {width, parsePaint(text), dashed ? width * dashPerWidth : 0};
}

Shadow parseShadow(std::string_view text) {
    if (text == "none") {
        return {};
    }
    const float blur = parseFloat(takeWord(text));
    const float x = parseFloat(takeWord(text));
    const float y = parseFloat(takeWord(text));
    // takeWord has stripped the separators, so the rest must be the colour alone. A missing colour
    // is an empty text, which parseColor refuses.
    return {blur, {x, y}, parseColor(text)};
}

std::optional<float> parseNumber(std::string_view text) {
    constexpr float largest = 1e6;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", but neither passes the limit, as a comparison with
    // NaN is false. A stop before the end rules out "12px".
    const bool valid = error == std::errc() && end == text.data() + text.size() && std::abs(value) <= largest;
    return valid ? std::optional(value) : std::nullopt;
}

std::vector<float> parseFloats(std::string_view text, std::size_t count) {
    std::vector<float> values;
    for (auto rest = text; !rest.empty();) {
        values.push_back(parseFloat(takeWord(rest)));
    }
    // The loop used up a copy, so the message can still quote the whole text.
    if (values.size() != count) {
        refuse(text, fmt::format("{} numbers", count));
    }
    return values;
}

BoxStyle readBoxStyle(const StyleAttributes& attributes, BoxStyle base) {
    read(attributes, "fill", base.fill, parsePaint);
    // The value of "round" is also the largest number that parseNumber lets through.
    read(attributes, "corner", base.corner,
         [](std::string_view text) { return text == "round" ? BoxStyle::round : parseFloat(text); });
    read(attributes, "edge", base.edge, parseEdge);
    read(attributes, "shadow", base.shadow, parseShadow);
    return base;
}

TextStyle readTextStyle(const StyleAttributes& attributes, TextStyle base) {
    read(attributes, "fontSize", base.size, parseFloat);
    // Any text other than exactly "true" turns bold off, without an error.
    read(attributes, "bold", base.bold, [](std::string_view text) { return text == "true"; });
    read(attributes, "color", base.fill, parsePaint);
    read(attributes, "outline", base.outline, parseEdge);
    read(attributes, "textShadow", base.shadow, parseShadow);
    read(attributes, "lineHeight", base.lineHeight, parseFloat);
    return base;
}

} // namespace zandrel
