/*
 * A notice bar that builds its own sprite, clipping window and label, then plays queued notices
 * one at a time. The first push starts a loop: each pass takes the front text, drops it in,
 * scrolls it out and calls itself through the end of the action sequence. An empty queue ends the
 * loop by taking the node off its parent.
 */
#include "table/Marquee.h"

#include "engine/scene/Clip.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "ui/Markup.h"

namespace zandrel {

namespace {

constexpr float widening = 1.3F;
constexpr float margin = 25;
constexpr float textSize = 50;
constexpr Color textColor{255, 191, 123};
constexpr float longTextStart = 10;
constexpr double dropSeconds = 0.75;
constexpr double leastScrollSeconds = 8;

} // namespace

void Marquee::ctor() {
    setName("Marquee");
    auto* bar = add<Sprite>("public/public_tile_12.png");
    setSize({bar->width() * widening * widthScale_, bar->height()});
    bar->setSize(size());
    bar->setAnchor({0, 0});
    setAnchor({0.5F, 0.5F});
    const Size screen = stage().visibleSize();
    // The anchor is the bar's middle, so a drop of 1.5 on a bar 40 high puts that middle 60 below
    // the top.
    setPosition(screen.width / 2, screen.height - drop_ * height());

    auto* window = add<ClipNode>(Size{width() - 2 * margin, height()});
    window->setPositionX(margin);
    label_ = window->add<RichText>();
    label_->setAnchor({0, 0.5F});
    label_->setBaseStyle({.size = textSize, .fill = textColor});
}

void Marquee::push(MarqueeItem item) {
    items_.push_back(std::move(item));
    // Later pushes only queue, since a second start would run two sequences on one label.
    if (!std::exchange(scrolling_, true)) {
        onGameTrumpet();
    }
}

std::string Marquee::takeText() {
    MarqueeItem& item = items_.front();
    // Copied first, because the pop below destroys the item. An item with showcount 3 stays in
    // front for three passes before the next gets its turn.
    std::string text = item.marqueetitle;
    if (item.autoremove && --item.showcount <= 0 && !item.id.empty()) {
        items_.pop_front();
    }
    return text;
}

void Marquee::onGameTrumpet() {
    if (items_.empty()) {
        removeFromParent();
        return;
    }
    setMarkup(*label_, takeText());
    label_->layoutNow();
    const float textWidth = label_->width();
    // Positions are inside the window, which begins one margin into the bar. With a bar of 800 and
    // a text of 300, 225 here is 250 on the bar, which centres the text.
    const float startX = textWidth <= width() ? (width() - textWidth) / 2 - margin : longTextStart;
    const float middle = height() / 2;
    label_->setPosition(startX, middle + label_->height());
    label_->runAction(act::sequence({act::moveTo(dropSeconds, {startX, middle}),
                                     act::moveTo(leastScrollSeconds + textWidth / width(), {-textWidth, middle}),
                                     act::call([this] { onGameTrumpet(); })}));
}

} // namespace zandrel
