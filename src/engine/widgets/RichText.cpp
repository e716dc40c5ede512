/*
 * Flows runs of text and nodes into lines, like words in a paragraph. Measuring and arranging both
 * break the same elements into lines, one for the size and the other for the positions, so they
 * must agree on the width. Arranging makes a fresh label for each piece of text, while added nodes
 * stay children and are just moved. The pieces point into the element list, which must not change
 * while the lines are in use.
 */
#include "engine/widgets/RichText.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace zandrel {
namespace {

/// What one element has on one line.
struct Piece {
    // Null for a node; for text, its address also tells which run the piece belongs to.
    const TextRun* run = nullptr;
    std::string text;
    Node* node = nullptr;
    Size size;
};

struct TextLine {
    std::vector<Piece> pieces;
    // The least height of a line ended by a line break, so that an empty line still takes space.
    float blankHeight = 0;

    [[nodiscard]] Size size() const {
        Size size(0, blankHeight);
        for (const auto& piece : pieces) {
            size = {size.width + piece.size.width, std::max(size.height, piece.size.height)};
        }
        return size;
    }
};

class LineBreaker {
public:
    explicit LineBreaker(float width) : width_(width) {}

    void operator()(const std::shared_ptr<Node>& node) {
        const Size size = node->boundingBox().size();
        // A node too wide for any line gets one to itself, since it cannot be split.
        if (!lines_.back().pieces.empty() && lines_.back().size().width + size.width > width_) {
            lines_.emplace_back();
        }
        lines_.back().pieces.push_back({.node = node.get(), .size = size});
    }

    void operator()(const TextRun& run) {
        for (std::string_view rest = run.text; !rest.empty();) {
            // Yields a word, or a single space or line break if one comes next: "ab cd" gives
            // "ab", " " and "cd". The minimum of 1 keeps the loop moving at a separator.
            const auto word = rest.substr(0, std::max<std::size_t>(1, rest.find_first_of(" \n")));
            rest.remove_prefix(word.size());
            if (word == "\n") {
                lines_.back().blankHeight = run.style.size * run.style.lineHeight;
                lines_.emplace_back();
            } else if (!append(run, word) && word != " ") {
                startLineWith(run, word);
            }
        }
    }

    [[nodiscard]] const std::vector<TextLine>& lines() const { return lines_; }

private:
    /// The first character of a line is always taken.
    bool append(const TextRun& run, std::string_view text) {
        auto& pieces = lines_.back().pieces;
        // Text of the same run is joined to the last piece and measured as a whole, which needs
        // fewer labels than one for each word.
        const bool continues = !pieces.empty() && pieces.back().run == &run;
        Piece piece{.run = &run, .text = (continues ? pieces.back().text : "") + std::string(text)};
        piece.size = measureText(piece.text, run.style);
        const float before = lines_.back().size().width - (continues ? pieces.back().size.width : 0);
        // Taking a single character on an empty line, however wide, guarantees progress in a very
        // narrow panel.
        if (before + piece.size.width > width_ && !(pieces.empty() && utf8::length(text) == 1)) {
            return false;
        }
        (continues ? pieces.back() : pieces.emplace_back()) = std::move(piece);
        return true;
    }

    void startLineWith(const TextRun& run, std::string_view word) {
        if (!lines_.back().pieces.empty()) {
            lines_.emplace_back();
        }
        if (append(run, word)) {
            return;
        }
        // A word wider than a whole line is broken between characters, each going to a new line
        // when the present one is full.
        for (const auto character : utf8::split(word)) {
            if (!append(run, character)) {
                lines_.emplace_back();
                append(run, character);
            }
        }
    }

    float width_;
    // Starts with one line, because the code calls back() without checking.
    std::vector<TextLine> lines_{1};
};

template <typename Elements>
std::vector<TextLine> breakLines(const Elements& elements, float width) {
    // A width that was measured and then had the padding added and taken off again may come back
    // slightly smaller; without this slack the last word could wrap.
    constexpr float rounding = 0.01f;
    LineBreaker breaker(width + rounding);
    for (const auto& element : elements) {
        std::visit(breaker, element);
    }
    return breaker.lines();
}

} // namespace

void RichText::addText(const TextRun& run) {
    elements_.emplace_back(run);
    invalidateLayout();
}

Sprite* RichText::addImage(const std::string& picture, std::optional<float> height) {
    const auto sprite = create<Sprite>(picture);
    // Scales both sides alike: a 40 by 20 picture at height 30 becomes 60 by 30. A height of 0
    // would divide by zero.
    if (height && sprite->height() > 0) {
        sprite->setSize(sprite->size() * (*height / sprite->height()));
    }
    addNode(sprite);
    return sprite.get();
}

void RichText::addNode(std::shared_ptr<Node> node) {
    // Copied here, as the next line moves the pointer away.
    elements_.emplace_back(node);
    addChild(std::move(node));
}

void RichText::clear() {
    elements_.clear();
    removeAllChildren();
    invalidateLayout();
}

std::string RichText::plainText() const {
    std::string text;
    for (const auto& element : elements_) {
        if (const auto* run = std::get_if<TextRun>(&element)) {
            text += run->text;
        }
    }
    return text;
}

Size RichText::measure(Size limit) {
    const Size padding = flow().padding.total();
    // Starting one gap below zero leaves gaps just between lines: two lines of 30 with a gap of 4
    // give -4 + 34 + 34 = 64.
    Size size(0, -flow().gap.y);
    for (const auto& line : breakLines(elements_, limit.width - padding.width)) {
        size = {std::max(size.width, line.size().width), size.height + line.size().height + flow().gap.y};
    }
    return {size.width + padding.width, size.height + padding.height};
}

void RichText::arrange() {
    // Labels of the previous arranging are replaced, not reused. The list is emptied first, ready
    // for the new ones.
    for (const auto& label : std::exchange(labels_, {})) {
        if (label) {
            label->removeFromParent();
        }
    }
    const float room = width() - flow().padding.total().width;
    // Heights count upwards, so the lines start at the top edge and go down.
    float top = height() - flow().padding.top;
    for (const auto& line : breakLines(elements_, room)) {
        // A line of 200 in a room of 300 starts 50 further in when centred.
        float x = flow().padding.left + (room - line.size().width) * shareOf(flow().align);
        for (const auto& piece : line.pieces) {
            Node* node = piece.node;
            if (piece.run) {
                auto* label = add<Label>("", piece.run->style);
                label->setSpans({{.text = piece.text, .underline = piece.run->underline}});
                labels_.emplace_back(node = label);
            } else if (auto* panel = dynamic_cast<Panel*>(node)) {
                panel->arrangeIfNeeded();
            }
            // Centres the piece in its line: in a line of 40, a piece of 20 has its lower corner
            // 30 below the top, which leaves 10 above and below it.
            const Vec2 corner(x, top - (line.size().height + piece.size.height) / 2);
            // Moves the node by the distance from its present lower left corner to the wanted one,
            // so its anchor and scale need no separate handling.
            node->setPosition(node->position() + corner - node->boundingBox().origin());
            x += piece.size.width;
        }
        top -= line.size().height + flow().gap.y;
    }
}

} // namespace zandrel
