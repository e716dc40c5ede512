/*
 * Turns bracket-tagged text into child nodes of one container and arranges them in rows.
 * setLabelString parses the text with parseSegments, rebuilds the nodes through addText and
 * addImage, then has layOut place them. items_ holds plain pointers to nodes in the container, so
 * the two are emptied together. RefreshAllPos reuses the centres and depths that layOut stored, so
 * it has to follow a change of text or size. The fade runs on the same children, under one timer
 * key and one action tag.
 */
#include "ui/rich/RichLabel.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Box.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "foundation/Text.h"
#include "ui/rich/Segments.h"

namespace zandrel {
namespace {

constexpr const char* fadeKey = "fade";
constexpr int fadeTag = 99;
constexpr double fadeSeconds = 0.2;
constexpr float usualImageScale = 0.6F;
constexpr float pictureFontSize = 30;
constexpr float leastAdvance = 5;
constexpr float underlineThickness = 2;
constexpr std::size_t shortestLinkValue = 5;

bool isPictureFontKey(std::string_view name) {
    return name.size() == 2 && name[1] == 'F' && std::string_view("mVngyz").find(name[0]) != std::string_view::npos;
}

/// The characters of a text, except that a Devanagari word stays whole: its letters join and change places.
std::vector<std::string> lettersOf(std::string_view text) {
    std::vector<std::string> letters;
    bool inWord = false;
    for (const auto character : utf8::split(text)) {
        const auto code = utf8::first(character).code;
        const bool devanagari = code >= 0x900 && code <= 0x97F;
        // Only neighbouring Devanagari characters share an entry: "a", a three-character
        // Devanagari word and "b" give three entries, not five.
        if (!std::exchange(inWord, devanagari) || !devanagari) {
            letters.emplace_back();
        }
        letters.back() += character;
    }
    return letters;
}

} // namespace

RichLabel::RichLabel(RichLabelParams params) : params_(std::move(params)), contentHeight_(params_.dimensions.height) {}

void RichLabel::ctor() {
    container_ = add<Node>();
    container_->setPositionY(params_.centred ? contentHeight_ / 2 : 0);
    setLabelString(params_.text);
}

void RichLabel::setLabelString(std::string text, Callback callback) {
    // A written backslash and n become a real line break before the comparison, so shown_ holds
    // the converted text.
    text = ExternalFun::replaceAll(std::move(text), "\\n", "\n");
    callback_ = std::move(callback);
    if (text.empty() || text == shown_) {
        return;
    }
    shown_ = text;
    // The timer belongs to the letters about to be removed; left running, it would keep
    // isRunningAmim true for the new ones.
    unschedule(fadeKey);
    container_->removeAllChildren();
    items_.clear();
    const auto segments = parseSegments(text);
    for (const auto& segment : segments) {
        if (segment.text.empty()) {
            addImage(segment);
        } else {
            addText(segment);
        }
    }
    layOut();
    // Reported only after layOut, so the callback can already read the new size.
    for (const auto& segment : segments) {
        if (!segment.text.empty() && segment.value("fb").value_or(params_.isCopyText ? "true" : "") == "true") {
            report({Message::Copyable, segment.text});
        }
    }
}

void RichLabel::addText(const Segment& segment) {
    const auto font = segment.value("fn").value_or(params_.fontName);
    const TextStyle style{.size = segment.number("fs").value_or(params_.fontSize),
                          .fill = segment.color(params_.fontColor)};
    const bool isLink = segment.value("fu").value_or(params_.isUnderLine).size() >= shortestLinkValue;
    const bool isPicture = !isLink && isPictureFontKey(font);
    for (const auto& letter : lettersOf(segment.text)) {
        if (letter == "\n") {
            items_.emplace_back();
            continue;
        }
        auto* label = container_->add<Label>(letter, style);
        if (isPicture) {
            // The key completes the file name: "mF" gives "fonts/mFont.fnt". The size is reached
            // by scaling from 30, so 45 gives a scale of 1.5.
            label->setPictureFont("fonts/" + font + "ont.fnt");
            label->setScale(style.size / pictureFontSize);
            label->setColor(style.fill.from);
        } else if (isLink) {
            makeLink(*label, segment.text);
        }
        // Measured after font and scale are set, since both change the width. A letter that
        // measures nothing still moves the row on by leastAdvance.
        const float advance = label->boundingBox().width;
        items_.push_back(
            {.node = label, .advance = advance > 0 ? advance : leastAdvance, .rise = isPicture ? 0.F : -1.F});
    }
}

// Each letter of a link listens for itself but reports the text of the whole segment. Its
// underline is longer by offsetWidth, to bridge the gap to the next letter.
void RichLabel::makeLink(Label& letter, const std::string& text) {
    const Size line{letter.width() + params_.offsetWidth, underlineThickness};
    letter.add<Box>(BoxStyle{.fill = letter.style().fill}, line)->setAnchor(anchor::bottomLeft);
    letter.setTouchListener({.ended =
                                 [this, &letter, text](const Touch& touch) {
                                     if (letter.containsWorldPoint(touch.location)) {
                                         ClickTextCallBack(text);
                                     }
                                 },
                             .withinBounds = true});
}

void RichLabel::addImage(const Segment& segment) {
    // A segment with neither text nor a picture name adds no item.
    if (const auto name = segment.value("im")) {
        auto* sprite = container_->add<Sprite>(*name + ".png");
        sprite->setScale(segment.number("scale").value_or(usualImageScale));
        items_.push_back({.node = sprite, .advance = sprite->boundingBox().width});
    }
}

void RichLabel::layOut() {
    const float limit = params_.dimensions.width;
    const float pitch = params_.fontSize + params_.offsetHeight;
    float right = 0;
    int row = 0;
    labelSize_ = {};
    for (auto& item : items_) {
        // An item wider than the limit stays on a row that is still empty, so it causes no blank
        // row. With a limit of 100, a gap of 2 and advances of 40, right goes 40, 82; the third
        // would reach 124 and starts the next row.
        if (!item.node || (limit > 0 && right > 0 && right + params_.offsetWidth + item.advance > limit)) {
            ++row;
            right = 0;
        }
        if (item.node) {
            right += item.advance + (right > 0 ? params_.offsetWidth : 0);
            labelSize_.width = std::max(labelSize_.width, right);
            // The gap lies before the item, so half its advance back from the right edge is its
            // middle: 82 - 20 = 62.
            item.centre = right - item.advance / 2;
            item.depth = pitch * static_cast<float>(row);
            item.node->setAnchor(anchor::top);
            item.node->setPosition(item.centre, (params_.centred ? 0 : contentHeight_ / 2 + item.rise) - item.depth);
        }
    }
    // A closing line break counts as a row of its own, so "a" and a break make two.
    rowCount_ = items_.empty() ? 0 : row + 1;
    labelSize_.height = pitch * static_cast<float>(rowCount_);
}

void RichLabel::setDimensions(Size size) {
    params_.dimensions = size;
    container_->setSize(size);
    layOut();
}

void RichLabel::RefreshAllPos(float innerHeight) {
    const float shift = params_.centred && rowCount_ == 1 ? (params_.dimensions.width - labelSize_.width) / 2 : 0;
    for (const auto& item : items_) {
        if (item.node) {
            item.node->setPosition(item.centre + shift, (params_.centred ? 0 : innerHeight) - item.depth);
        }
    }
}

void RichLabel::playFadeInAnim(double lettersPerSecond) {
    playEnded();
    const auto nodes = container_->children();
    if (nodes.empty() || lettersPerSecond <= 0) {
        return;
    }
    const auto count = static_cast<double>(nodes.size());
    // The starts are spread evenly from 0 to lastStart: 30 nodes at 15 a second start over 2
    // seconds, the last at exactly 2. A single node starts at once.
    const double lastStart = count > 1 ? count / lettersPerSecond : 0;
    for (double index = 0; auto* node : nodes) {
        node->setOpacity(0);
        const double start = lastStart * index++ / std::max(count - 1, 1.0);
        node->runAction(act::sequence({act::delay(start), act::fadeIn(fadeSeconds)}), fadeTag);
    }
    // The timer does nothing itself; isRunningAmim asks whether it is pending. It runs out as the
    // last letter begins its fade.
    after(
        lastStart, [] {}, fadeKey);
}

void RichLabel::playEnded() {
    unschedule(fadeKey);
    for (auto* node : container_->children()) {
        node->stopAction(fadeTag);
        node->setOpacity(255);
    }
}

bool RichLabel::isRunningAmim() const {
    return isScheduled(fadeKey);
}

void RichLabel::report(const Message& message) const {
    // Calls a copy, because the callback may call setLabelString, which replaces callback_ while
    // it is still running.
    if (const auto callback = callback_) {
        callback(message);
    }
}

} // namespace zandrel
