/*
 * Turns styled runs of text into a picture that suits a box, and draws that picture aligned within
 * the node. The setters store their values and lead to layOut(), which gets a block of text from
 * fittedBlock(), measures it, makes the picture and sets the node's size. block() applies the
 * glyph mapping to a copy, so spans_ and text_ keep what was set. metrics_ and picture_ come from
 * the same layout, so a change of text, style or box that skipped layOut() would leave both out of
 * date.
 */
#include "engine/scene/Label.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Pictures.h"

namespace zandrel {
namespace {

/// Layouts round their sizes, so a text this much too large still fits.
constexpr float tolerance = 1;

float share(HAlign align) {
    return align == HAlign::Left ? 0 : align == HAlign::Center ? 0.5F : 1;
}

float share(VAlign align) {
    return align == VAlign::Bottom ? 0 : align == VAlign::Center ? 0.5F : 1;
}

// Spans with a size of their own keep their ratio to the style: going from 40 to 20, a span of 60
// becomes 30. The style's size is set last, because the loop divides by the old one.
void resize(TextBlock& text, float fontSize) {
    for (auto& span : text.spans) {
        if (span.size) {
            *span.size *= fontSize / text.style.size;
        }
    }
    text.style.size = fontSize;
}

int linesIn(float height, const TextStyle& style) {
    // For a height of 99 and lines of 25 (size 20, line height 1.25), the tolerance gives 100 / 25
    // = 4 lines rather than 3. A free height of 0 gives one line.
    return std::max(1, static_cast<int>((height + tolerance) / std::max(1.0F, style.size * style.lineHeight)));
}

bool isTooHigh(Size text, Size box) {
    return box.height > 0 && text.height > box.height + tolerance;
}

} // namespace

// text_ is declared before spans_, so it already holds the text when spans_ copies it.
Label::Label(std::string text, const TextStyle& style) : text_(std::move(text)), spans_{{text_}}, style_(style) {
    setAnchor(anchor::center);
    layOut();
}

template <typename T>
void Label::change(T& member, T value) {
    if (member != value) {
        member = std::move(value);
        layOut();
    }
}

void Label::setText(std::string text) {
    setSpans({{std::move(text)}});
}

void Label::setSpans(std::vector<TextSpan> spans) {
    // Rebuilt before change(), because the layout started there makes no picture while text_ is
    // empty.
    text_.clear();
    for (const auto& span : spans) {
        text_ += span.text;
    }
    change(spans_, std::move(spans));
}

// Built from the unfitted block, so text that the box cuts off is still included.
std::string Label::shownText() const {
    std::string shown;
    for (const auto& span : block(0).spans) {
        shown += span.text;
    }
    return shown;
}

void Label::setStyle(const TextStyle& style) {
    change(style_, style);
}

void Label::setFontSize(float size) {
    change(style_.size, size);
}

void Label::setBold(bool bold) {
    change(style_.bold, bold);
}

void Label::setTextColor(Paint fill) {
    change(style_.fill, fill);
}

void Label::setOutline(float width, Color color) {
    change(style_.outline, Edge{width, color});
}

void Label::setPictureFont(std::string_view name) {
    auto font = pictures().font(name);
    style_ = font.style;
    glyphs_ = std::move(font.glyphs);
    layOut();
}

void Label::setBox(Size box) {
    change(box_, box);
}

void Label::setAlign(HAlign horizontal, VAlign vertical) {
    // One layout for both: every label that a layout builds sets them together.
    if (hAlign_ != horizontal || vAlign_ != vertical) {
        hAlign_ = horizontal;
        vAlign_ = vertical;
        layOut();
    }
}

void Label::setOverflow(Overflow overflow, float leastFontSize) {
    // With a bound of at least 1, the shrinking in fittedBlock() must end: each rounded step makes
    // the size smaller until it meets the bound.
    leastFontSize = std::max(1.0F, leastFontSize);
    if (overflow_ != overflow || leastFontSize_ != leastFontSize) {
        overflow_ = overflow;
        leastFontSize_ = leastFontSize;
        layOut();
    }
}

Size Label::measure(float maxWidth) const {
    return measurer().measure(block(maxWidth)).size;
}

// A single line measured at 50 with a line height of 1.25 counts as 40 high, so a box of 40 holds
// it.
bool Label::overflows() const {
    // One line may be set in a box as high as its letters: the rest of its height is only spacing.
    const Size ink = metrics_.lines == 1 ? Size(0, metrics_.size.height / style_.lineHeight) : metrics_.size;
    return !text_.empty() && ((metrics_.cut && overflow_ == Overflow::Shrink) || isTooHigh(ink, box_) ||
                              (box_.width > 0 && metrics_.size.width > box_.width + tolerance));
}

TextBlock Label::block(float width) const {
    TextBlock text{.spans = spans_, .style = style_, .align = hAlign_, .width = width};
    if (glyphs_.empty()) {
        return text;
    }
    for (auto& span : text.spans) {
        std::string mapped;
        for (const auto character : utf8::split(span.text)) {
            const auto glyph = glyphs_.find(character);
            mapped += glyph == glyphs_.end() ? character : glyph->second;
        }
        span.text = std::move(mapped);
    }
    return text;
}

TextBlock Label::fittedBlock() const {
    constexpr float shrinkStep = 0.94F;
    constexpr float smallBeforeBreaking = 0.6F;
    auto text = block(overflow_ == Overflow::Visible ? 0 : box_.width);
    if (overflow_ == Overflow::Wrap || overflow_ == Overflow::Visible) {
        return text;
    }
    // With a style of 40, a line height of 1.25, a least size of 20 and a box 60 high, one line is
    // allowed while the size goes 40, 37, 34 and so on to 25. At 23, below 40 * 0.6 = 24, the
    // lines are counted at the smaller size and two fit. At the least size the block is returned
    // even if it will be cut.
    while (true) {
        // A caption reads better somewhat smaller than broken into more lines.
        const bool mayBreakMore = text.style.size <= std::max(leastFontSize_, style_.size * smallBeforeBreaking);
        text.maxLines = linesIn(box_.height, mayBreakMore ? text.style : style_);
        if (overflow_ == Overflow::Ellipsis || text.style.size <= leastFontSize_) {
            return text;
        }
        const auto metrics = measurer().measure(text);
        if (!metrics.cut && !isTooHigh(metrics.size, box_)) {
            return text;
        }
        resize(text, std::max(leastFontSize_, std::floor(text.style.size * shrinkStep)));
    }
}

void Label::layOut() {
    auto text = fittedBlock();
    metrics_ = measurer().measure(text);
    picture_ = text_.empty() ? nullptr : makePicture(metrics_.size, std::move(text));
    setSize({box_.width > 0 ? box_.width : metrics_.size.width, box_.height > 0 ? box_.height : metrics_.size.height});
    tellParent(); // Even in an unchanged box, another text may want other room.
    // setSize() marks the node only when the size changes, but a new picture of the same size must
    // be drawn too.
    markDirty();
}

void Label::draw(Canvas& canvas, const DrawState& state) {
    if (picture_) {
        const Size text = picture_->size();
        // The room left over is split by the alignment: a picture 120 wide in a node of 200 starts
        // at 40 when centred. One of 240 starts at -20 and spills equally on both sides.
        const Vec2 origin((width() - text.width) * share(hAlign_), (height() - text.height) * share(vAlign_));
        canvas.draw(*picture_, {origin, text}, state, {});
    }
}

Size measureText(std::string_view text, const TextStyle& style) {
    return measurer().measure({.spans = {{std::string(text)}}, .style = style}).size;
}

} // namespace zandrel
