#include "tools/gallery/Inspection.h"

#include "engine/core/Utf8.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextInput.h"

#include <sstream>

namespace zandrel::gallery {
namespace {

constexpr float tolerance = 2;

/// The letters, without the spacing above the first line and below the last.
Rect inkOf(const Label& label) {
    const Size text = label.textSize();
    const float spacing = label.style().size * (label.style().lineHeight - 1);
    const float share = label.hAlign() == HAlign::Left ? 0 : label.hAlign() == HAlign::Center ? 0.5f : 1;
    const float height = std::min(label.height(), text.height - spacing);
    return {(label.width() - text.width) * share, (label.height() - height) / 2, text.width, height};
}

bool holds(Size size, const Rect& inner) {
    const Rect outer = Rect({}, size).grown(tolerance);
    return outer.contains(inner.origin()) && outer.contains({inner.right(), inner.top()});
}

/// Whether the parent chose the node's place, so that the node belongs inside it.
bool isLinedUp(const Node& node) {
    const auto* placement = node.attachment<Placement>();
    return placement && placement->docks && !placement->isPinned() && placement->x.shift == 0 &&
           placement->y.shift == 0 && node.position() == placement->givenPosition && node.scale() == Vec2(1, 1) &&
           node.rotation() == 0 && dynamic_cast<const Panel*>(node.parent()) && !node.parent()->size().isEmpty();
}

bool cutsOffChildren(const Node& node) {
    constexpr Vec2 farAway{-1e6, -1e6};
    return !node.showsChildrenAt(farAway);
}

/// Cut at the top or the bottom, a text shows that the list goes on; cut at a side, its words are cut in two and read
/// as others.
bool cutsAcross(const Rect& window, const Rect& ink) {
    return ink.x < window.x - tolerance || ink.right() > window.right() + tolerance;
}

/// A marquee's text, which passes the edge of its window on its way through.
bool isMovingIn(const Node& text, const Node& window) {
    for (const Node* node = &text; node != &window; node = node->parent()) {
        if (node->actionCount() > 0) {
            return true;
        }
    }
    return false;
}

/// Less than this of a text showing through a window is none of it.
bool showsThrough(const Rect& window, const Rect& ink) {
    const Rect shown = window.intersection(ink);
    return shown.width > tolerance && shown.height > tolerance;
}

std::optional<std::string> faultOf(const Label& label) {
    if (label.overflows()) {
        return "does not fit its box";
    }
    Rect ink = inkOf(label);
    for (const Node* node = &label; isLinedUp(*node); node = node->parent()) {
        ink = node->transformToParent().apply(ink);
        if (!holds(node->parent()->size(), ink)) {
            return "spills out of " + node->parent()->path();
        }
    }
    // A list or a frame that cuts off what it holds may hide a text whole, as a list hides what it has scrolled out
    // of view; what it shows of one must be readable.
    const Rect onScreen = label.transformToWorld().apply(inkOf(label));
    std::vector<const Node*> windows;
    for (const Node* node = label.parent(); node; node = node->parent()) {
        if (cutsOffChildren(*node)) {
            if (!showsThrough(node->worldBox(), onScreen)) {
                return std::nullopt;
            }
            windows.push_back(node);
        }
    }
    for (const Node* window : windows) {
        if (cutsAcross(window->worldBox(), onScreen) && !isMovingIn(label, *window)) {
            return "is cut off at a side of " + window->path();
        }
    }
    if (!holds(stage().visibleSize(), onScreen)) {
        return "leaves the screen";
    }
    return std::nullopt;
}

/// A letter of a script that some language is written in, as against digits, signs, punctuation and emoji.
bool isLetter(char32_t code) {
    constexpr std::array<std::pair<char32_t, char32_t>, 13> scripts{{
        {U'A', U'Z'},
        {U'a', U'z'},
        {0x00C0, 0x00D6},
        {0x00D8, 0x00F6},
        {0x00F8, 0x024F}, // Latin
        {0x0370, 0x052F}, // Greek, Cyrillic
        {0x0900, 0x0963},
        {0x0966, 0x097F}, // Devanagari without its full stops
        {0x3040, 0x30FF}, // kana
        {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, // Han
        {0xAC00, 0xD7AF}, // Hangul
        {0xFF21, 0xFF5A}, // full-width Latin, with the few signs between its two cases
    }};
    return std::ranges::any_of(scripts,
                               [code](const auto& range) { return code >= range.first && code <= range.second; });
}

bool holdsWords(std::string_view text) {
    return std::ranges::any_of(utf8::decode(text), isLetter);
}

/// The label that shows a node's text, as setText fills it.
const Label* labelShowing(Node& node) {
    if (auto* button = dynamic_cast<Button*>(&node)) {
        return &button->titleLabel();
    }
    if (const auto* input = dynamic_cast<const TextInput*>(&node)) {
        return &input->placeholderLabel();
    }
    return dynamic_cast<const Label*>(&node);
}

} // namespace

std::vector<std::string> inspectLiterals(Node& root, const std::set<std::string>& fixed) {
    std::vector<std::string> faults;
    root.forEachNode([&](Node& node) {
        const auto* literal = node.attachment<LiteralText>();
        const Label* label = literal ? labelShowing(node) : nullptr;
        if (label && label->isShown() && !literal->fixed && label->text() == literal->text &&
            holdsWords(literal->text) && !fixed.contains(literal->text)) {
            faults.push_back(fmt::format("\"{}\" ({}) is written out in its layout: give it a text key", literal->text,
                                         node.path()));
        }
    });
    return faults;
}

std::set<std::string> readFixedTexts(std::string_view contents) {
    std::set<std::string> texts;
    std::istringstream lines{std::string(contents)};
    for (std::string text; std::getline(lines, text);) {
        if (text.empty() || text.starts_with('#')) {
            continue;
        }
        for (auto found = text.find("\\n"); found != std::string::npos; found = text.find("\\n", found + 1)) {
            text.replace(found, 2, "\n");
        }
        texts.insert(std::move(text));
    }
    return texts;
}

std::vector<std::string> inspectTexts(Node& root) {
    std::vector<std::string> faults;
    root.forEachNode([&](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (label && label->isShown() && !label->text().empty()) {
            if (const auto fault = faultOf(*label)) {
                faults.push_back(fmt::format("\"{}\" ({}) {}", label->text(), label->path(), *fault));
            }
        }
    });
    return faults;
}

std::vector<std::string> ShotNames::claim(const std::string& entry, const std::vector<std::string>& shots) {
    std::vector<std::string> faults;
    for (const auto& shot : shots) {
        const auto [taken, isNew] = takenBy_.try_emplace(shot, entry);
        if (!isNew && taken->second != entry) {
            faults.push_back(fmt::format("{}: the picture \"{}\" is also taken by {}, whose file it overwrites", entry,
                                         shot, taken->second));
        }
    }
    return faults;
}

} // namespace zandrel::gallery
