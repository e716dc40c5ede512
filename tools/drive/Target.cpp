/*
 * Parses what a command points at and finds it in the scene. Reading yields either a point or a
 * path of name steps, with a quoted text at the end if there is one. Matching starts from all
 * shown nodes and narrows them step by step, each step searching below the matches of the one
 * before. The result is turned round to put the frontmost first, and require() takes the first
 * that is on the screen.
 */
#include "tools/drive/Target.h"

#include "tools/drive/Screen.h"

#include <sstream>

namespace zandrel::drive {
namespace {

using sandbox::CommandError;

Vec2 parsePoint(std::string text) {
    std::ranges::replace(text, ',', ' ');
    sandbox::CommandLine numbers(text);
    // Values in braces are evaluated from left to right, so "960,540" gives x = 960 and y = 540.
    const Vec2 point{static_cast<float>(numbers.number()), static_cast<float>(numbers.number())};
    numbers.expectEnd();
    return point;
}

bool isWithinAny(const Node& node, const std::vector<Node*>& scopes) {
    return std::ranges::any_of(scopes, [&](const Node* scope) { return node.isWithin(*scope); });
}

} // namespace

Target Target::read(sandbox::CommandLine& line) {
    if (line.atEnd()) {
        throw CommandError("a target is missing");
    }
    Target target;
    target.written_ = line.unquotedPart();
    if (target.written_.starts_with('@')) {
        target.point_ = parsePoint(target.written_.substr(1));
        return target;
    }
    std::istringstream path(target.written_);
    // A slash at the end adds no empty step: `panel/` gives just `panel`.
    for (std::string step; std::getline(path, step, '/');) {
        target.steps_.push_back(parseStep(step));
    }
    // Nothing before the quote, or a slash right before it, means that a text must follow. Hence a
    // target without text or point has at least one step, which matches() relies on.
    if (target.written_.empty() || target.written_.ends_with('/')) {
        target.text_ = line.word();
        target.written_ += '"' + *target.text_ + '"';
    }
    return target;
}

Target Target::parse(std::string_view text) {
    sandbox::CommandLine line(text);
    auto target = read(line);
    line.expectEnd();
    return target;
}

Target::Step Target::parseStep(const std::string& text) {
    const auto bracket = text.find('[');
    if (bracket == std::string::npos) {
        return {text};
    }
    // In `row[2]` the bracket is at 3 and the size is 6, so one character is cut out from position
    // 4. What is not an integer becomes 0 and is refused below.
    const auto ordinal = Json(text.substr(bracket + 1, text.size() - bracket - 2)).integer().value_or(0);
    if (!text.ends_with(']') || ordinal < 1) {
        throw CommandError(fmt::format("'{}' needs a number from 1 in its brackets", text));
    }
    return {text.substr(0, bracket), ordinal};
}

std::vector<Node*> Target::matches(const Stage& stage) const {
    auto* scene = stage.runningScene();
    if (!scene || point_) {
        return {};
    }
    const auto shown = shownNodes(*scene);
    std::optional<std::vector<Node*>> scopes;
    for (const auto& step : steps_) {
        auto found = shown;
        // From the second step on a node must lie strictly below an earlier match, so the test
        // starts at its parent.
        std::erase_if(found, [&](const Node* node) {
            return node->name().empty() || !matchesPattern(node->name(), step.name) ||
                   (scopes && !(node->parent() && isWithinAny(*node->parent(), *scopes)));
        });
        if (step.ordinal) {
            // Counts across all matches of the step, not within each scope. Of three matches, [2]
            // takes index 1 and [4] leaves none.
            found = *step.ordinal <= found.size() ? std::vector{found[*step.ordinal - 1]} : std::vector<Node*>();
        }
        scopes = std::move(found);
    }
    auto found = text_ ? shown : *scopes;
    if (text_) {
        std::erase_if(found, [&](const Node* node) {
            const auto text = textOf(*node);
            // Unlike a step, the text may belong to the scope node itself.
            return !text || !matchesPattern(*text, *text_) || (scopes && !isWithinAny(*node, *scopes));
        });
    }
    std::ranges::reverse(found);
    return found;
}

std::vector<Node*> Target::visibleMatches(const Stage& stage) const {
    auto found = matches(stage);
    // Filtered only after the ordinals are applied, so `row[2]` stays the second shown row even
    // when the first is scrolled out of sight.
    std::erase_if(found, [](const Node* node) { return !isOnScreen(*node); });
    return found;
}

Node& Target::require(const Stage& stage) const {
    const auto found = visibleMatches(stage);
    if (found.empty()) {
        throw sandbox::NotYet(written_ + " is not on the screen");
    }
    return *found.front();
}

bool matchesPattern(std::string_view text, std::string_view pattern) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) {
        return text == pattern;
    }
    if (!text.starts_with(pattern.substr(0, star))) {
        return false;
    }
    // Tries each possible length for the star, from nothing up to the whole rest. With "r*2" and
    // "row12" the remainder "2" fits at position 4. Going up to the size itself lets "row*" match
    // "row".
    for (auto rest = star; rest <= text.size(); ++rest) {
        if (matchesPattern(text.substr(rest), pattern.substr(star + 1))) {
            return true;
        }
    }
    return false;
}

} // namespace zandrel::drive
