/*
 * Draws a number as a row of equally wide picture cells and, given a duration, counts up or down
 * to it frame by frame. setNumberRange makes the cells from the target's text, and each tick
 * writes an interpolated text into them. That target text is kept, so stopping early and finishing
 * both show the same digits. The number format is read when a text is made and the alignment when
 * it is written, so both are to be set before the range.
 */
#include "ui/AnimationNumberLabel.h"

#include "engine/scene/Pictures.h"
#include "foundation/Money.h"

namespace zandrel {
namespace {

constexpr const char* tickerKey = "count";

/// A count whose steps are whole hundreds would leave its last digits standing still.
double livelyDuration(double target, double duration) {
    constexpr double stepsPerSecond = 60;
    constexpr double shortening = 0.03;
    // Counting to 12000 in 2 seconds moves by exactly 100 a frame at 60 frames a second; in 1.97
    // seconds the step is about 101.5 and the last digits move too.
    return mod(target / stepsPerSecond / duration, 100) == 0 ? duration - shortening : duration;
}

} // namespace

AnimationNumberLabel::AnimationNumberLabel(std::string numberName, std::string numberPrfix)
    : numberName_(std::move(numberName)), numberPrfix_(std::move(numberPrfix)) {}

void AnimationNumberLabel::ctor() {
    pictures().loadSheet(numberName_ + ".plist");
    base_ = add<Node>();
    setAnchor(anchor::center);
    // The largest digit or point sets the size of the cells, so the row does not shift as digits
    // change.
    for (const char character : std::string_view("0123456789.")) {
        if (const auto frame = pictures().frame(frameName(character))) {
            unitMaxSize_ = {std::max(unitMaxSize_.width, frame->size().width),
                            std::max(unitMaxSize_.height, frame->size().height)};
        }
    }
}

std::string AnimationNumberLabel::frameName(char character) const {
    return numberPrfix_ + character + ".png";
}

// Whole numbers are cut, not rounded: 9.99 gives "9", so a rising count does not show its target
// early.
std::string AnimationNumberLabel::numberToString(double number) const {
    // Adding zero turns -0 into 0.
    return isFloat_ ? fmt::format("{:.2f}", number) : fmt::format("{:.0f}", std::trunc(number) + 0.0);
}

void AnimationNumberLabel::setNumberRange(double from, double to, std::optional<double> duration) {
    // Checked before anything is stored, so a refused call leaves the label as it was.
    if (!std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument(fmt::format("{} number must be non nil", std::isfinite(from) ? "to" : "from"));
    }
    from_ = from;
    to_ = to;
    numStr_ = numberToString(to);
    setUpNumberSprites(numStr_.size());
    if (!duration) {
        stopAnimation();
        return;
    }
    setNumberString(numberToString(from));
    // The elapsed time is shared, so copies of this function advance one clock.
    const auto tick = [this, seconds = livelyDuration(to, *duration), elapsed = std::make_shared<double>()](double dt) {
        *elapsed += dt;
        if (!hasElapsed(*elapsed, seconds)) {
            setNumberString(numberToString(std::lerp(from_, to_, *elapsed / seconds)));
            return;
        }
        // Stopping comes before the handler, which may then start a new count without having it
        // cancelled here. The handler is copied because it may replace onComplete_ while it runs.
        stopAnimation();
        if (const auto handler = onComplete_) {
            handler();
        }
    };
    everyFrame(tick, tickerKey);
}

bool AnimationNumberLabel::isAnimating() const {
    return isScheduled(tickerKey);
}

void AnimationNumberLabel::stopAnimation() {
    unschedule(tickerKey);
    setNumberString(numStr_);
}

void AnimationNumberLabel::setUpNumberSprites(std::size_t count) {
    base_->removeAllChildren();
    numSprites_.clear();
    for (std::size_t index = 0; index < count; ++index) {
        auto* cell = numSprites_.emplace_back(base_->add<Sprite>());
        cell->setAnchor(anchor::bottom);
        // Cells are laid out leftwards from the origin of base_: with a width of 40 their centres
        // lie at -20, -60 and so on.
        cell->setPosition(-(static_cast<float>(index) + 0.5F) * unitMaxSize_.width, 0);
    }
    setSize({static_cast<float>(count) * unitMaxSize_.width, unitMaxSize_.height});
}

void AnimationNumberLabel::setNumberString(std::string_view text) {
    for (std::size_t index = 0; index < numSprites_.size(); ++index) {
        if (index >= text.size()) {
            // Text is filled in from its end, so a shorter one leaves spare cells on the left,
            // which are hidden.
            numSprites_[index]->setVisible(false);
        } else if (const auto name = frameName(text[text.size() - 1 - index]); pictures().frame(name)) {
            numSprites_[index]->setPicture(name);
            numSprites_[index]->setVisible(true);
        }
    }
    const float used = static_cast<float>(std::min(text.size(), numSprites_.size())) * unitMaxSize_.width;
    const float share = alignment_ == ALIGNMENT_TYPE::LEFT ? 0 : alignment_ == ALIGNMENT_TYPE::CENTER ? 0.5F : 1;
    // base_ marks the right end of the text. Three characters in five cells of 40 put it at 120
    // for left, 160 for centre and 200 for right.
    base_->setPositionX(mix(used, width(), share));
}

} // namespace zandrel
