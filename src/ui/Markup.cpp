/*
 * Splits marked-up text into runs of one style each. parseMarkup() walks the text from the front,
 * lets applyTag() change the current style at a tag, and copies other characters into the last
 * run. setMarkup() feeds the runs to a label, and escapeMarkup() doubles each "<" so that the
 * parser gives back one.
 */
#include "ui/Markup.h"

#include "foundation/Text.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::size_t longestTag = 7;
constexpr std::size_t mostSizeDigits = 3;
constexpr float largestSize = 200;

/// False when `body`, the text between the angle brackets, is no tag.
bool applyTag(std::string_view body, TextStyle& style) {
    const auto isHex = [](unsigned char each) { return std::isxdigit(each) != 0; };
    if (body.starts_with('#') && (body.size() == 4 || body.size() == 7) && std::ranges::all_of(body.substr(1), isHex)) {
        style.fill = parseColor(body);
        return true;
    }
    if (!body.empty() && body.size() <= mostSizeDigits && ExternalFun::isPureNumber(body)) {
        style.size = std::clamp(std::stof(std::string(body)), 1.0F, largestSize);
        return true;
    }
    return false;
}

} // namespace

std::vector<TextRun> parseMarkup(std::string_view markup, const TextStyle& base) {
    std::vector<TextRun> runs;
    TextStyle style = base;
    while (!markup.empty()) {
        // The search covers the longest tag and its two brackets: in "<#FF0000>" the ">" is found
        // at 8, and the body is the 7 characters before it.
        const auto close = markup.starts_with('<') ? markup.substr(0, longestTag + 2).find('>') : markup.npos;
        if (close != markup.npos && applyTag(markup.substr(1, close - 1), style)) {
            markup.remove_prefix(close + 1);
            continue;
        }
        // A run starts only when a character is due, so tags in a row or at the end leave no empty
        // run.
        if (runs.empty() || runs.back().style != style) {
            runs.push_back({.style = style});
        }
        runs.back().text += markup.front();
        // "<<35>" has the body "<35", which is no tag: one "<" is kept, both are skipped, and
        // "35>" follows as text.
        markup.remove_prefix(markup.starts_with("<<") ? 2 : 1);
    }
    return runs;
}

void setMarkup(RichText& label, std::string_view markup) {
    label.clear();
    for (const auto& run : parseMarkup(markup, label.baseStyle())) {
        label.addText(run);
    }
}

std::string escapeMarkup(std::string_view text) {
    return ExternalFun::replaceAll(std::string(text), "<", "<<");
}

} // namespace zandrel
