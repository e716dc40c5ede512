/*
 * Shows one line of text in a clipping box and, when the label is at least as wide as the box,
 * either cuts it short or runs it through as a marquee. fitText is the hub: setString and
 * setClipMode store their values and call it, and it starts again from text_, so a cut does not
 * lose the full text. The label's real width decides whether to act, while the cut itself adds up
 * estimated letter widths, measured once per size and kept in the runtime.
 */
#include "ui/ClipText.h"

#include "engine/core/Utf8.h"
#include "presentation/TextMeasure.h"

namespace zandrel {
namespace {

constexpr int marqueePasses = 3;
constexpr double leastPassSeconds = 5;
constexpr double secondsPerBoxWidth = 2;
constexpr double pauseSeconds = 1.5;
constexpr double glideSeconds = 3;
constexpr float replacementLetters = 3;

struct FontSamples {
    std::map<int, WidthConfig> bySize;
};

} // namespace

ClipText::ClipText(Size box, std::string text, float fontSize, emClipType mode)
    : ClipNode(box), text_(std::move(text)), fontSize_(fontSize), mode_(mode) {}

std::shared_ptr<ClipText> ClipText::createClipText(Size box, std::string text, float fontSize, emClipType mode) {
    return create<ClipText>(box, std::move(text), fontSize, mode);
}

void ClipText::ctor() {
    label_ = add<Label>(text_, TextStyle{.size = fontSize_});
    setTextAnchorPoint(anchor());
    fitText();
    setTouchListener({.began = [this](const Touch& touch) { return label_->containsWorldPoint(touch.location); },
                      .ended = [this](const Touch&) { replay(); },
                      .swallows = false});
}

void ClipText::setAnchorPoint(Vec2 anchor) {
    setAnchor(anchor);
    setTextAnchorPoint(anchor);
}

void ClipText::setTextAnchorPoint(Vec2 anchor) {
    label_->setAnchor(anchor);
    label_->setPosition(restingPosition());
    // The anchor shifts both the resting and the entry position, so a marquee has to start again
    // with the new ones.
    if (mode_ == kClipRunAct && isTooWide()) {
        moveStr();
    }
}

void ClipText::setString(std::string text) {
    text_ = std::move(text);
    fitText();
}

void ClipText::setClipMode(emClipType mode, std::string replacement) {
    mode_ = mode;
    replacement_ = std::move(replacement);
    fitText();
}

void ClipText::setTextFontSize(float size) {
    fontSize_ = size;
    label_->setFontSize(size);
}

void ClipText::setHorizontalAlignment(HAlign align) {
    label_->setAlign(align, vAlign_);
}

void ClipText::setVerticalAlignment(VAlign align) {
    vAlign_ = align;
    label_->setAlign(label_->hAlign(), align);
}

void ClipText::fitText() {
    // A marquee leaves the label away from its resting place. Without an action the position is
    // left alone here, which preserves one given through setTextPosition.
    if (label_->actionCount() > 0) {
        label_->stopAllActions();
        label_->setPosition(restingPosition());
    }
    label_->setText(text_);
    if (!isTooWide()) {
        return;
    }
    if (mode_ == kClipReplace) {
        label_->setText(stringEllipsis(text_, getFontConfig(fontSize_), width(), replacement_));
    } else {
        moveStr();
    }
}

Vec2 ClipText::restingPosition() const {
    return {width() * label_->anchor().x, height() * label_->anchor().y};
}

Vec2 ClipText::entryPosition() const {
    // Puts the label's left edge on the box's right edge whatever the anchor. A label 300 wide,
    // anchored at 0.5 in a box of 200, gets x = 350, and 350 - 150 = 200.
    return {label_->width() * label_->anchor().x + width(), restingPosition().y};
}

Action ClipText::marquee() const {
    // A label of 300 in a box of 200 takes 5 + 2 * 300 / 200 = 8 seconds a pass. The floor of 1
    // prevents a division by zero for a box without width.
    const double seconds = leastPassSeconds + secondsPerBoxWidth * label_->width() / std::max(width(), 1.0F);
    const auto pass = act::sequence({act::moveTo(seconds, {-label_->width(), restingPosition().y}),
                                     act::delay(pauseSeconds), act::moveTo(0, entryPosition())});
    return act::sequence({act::repeat(pass, marqueePasses), act::moveTo(glideSeconds, restingPosition())});
}

void ClipText::moveStr() {
    label_->stopAllActions();
    label_->setPosition(entryPosition());
    label_->runAction(marquee());
}

void ClipText::replay() {
    if (label_->actionCount() == 0 && mode_ == kClipRunAct && isTooWide()) {
        // Unlike moveStr, a replay sets off from the resting position, so the text does not jump
        // out of view at the tap. A tap during a run does nothing.
        label_->setPosition(restingPosition());
        label_->runAction(marquee());
    }
}

const WidthConfig& ClipText::getFontConfig(float fontSize) {
    // The key drops the fraction, so 20.2 and 20.9 share the entry of whichever came first. A
    // std::map does not move its entries, so the returned reference outlasts later insertions.
    const auto [entry, isNew] = runtime().obtain<FontSamples>().bySize.try_emplace(static_cast<int>(fontSize));
    if (isNew) {
        entry->second = getConfig(fontSize);
        entry->second.cnSize = measureText("त", {.size = fontSize}).width;
    }
    return entry->second;
}

float ClipText::getLabelWidth(std::string_view text, float fontSize) {
    const auto& config = getFontConfig(fontSize);
    float total = 0;
    for (const auto character : utf8::split(text)) {
        total += character == " " ? 0 : estimatedWidth(character, config);
    }
    return total;
}

std::string ClipText::stringEllipsis(std::string_view text, const WidthConfig& config, float maxWidth,
                                     std::string_view replacement) {
    // The reserve is three lower-case letters, whatever the replacement. The limit is tested
    // before a letter is added, so one letter may cross it: with letters 10 wide and a maxWidth of
    // 100 the limit is 70, and eight letters (80) are kept.
    const float limit = maxWidth - replacementLetters * config.lowerEnSize;
    float used = 0;
    std::string kept;
    for (const auto character : utf8::split(text)) {
        if (character != " ") {
            if (used > limit) {
                break;
            }
            used += estimatedWidth(character, config);
        }
        kept += character;
    }
    // Reached with an empty text, or when the limit is below zero and the text does not begin with
    // a space. The result is then three dots, not `replacement`.
    if (kept.empty()) {
        return "...";
    }
    // `kept` is a prefix of `text`, so fewer bytes mean that something was cut. If the estimate
    // finds room for the whole text, it comes back unchanged.
    return kept.size() < text.size() ? kept.append(replacement) : kept;
}

} // namespace zandrel
