#pragma once

#include "engine/scene/Node.h"

#include <deque>

namespace zandrel {

class RichText;

/// A notice for the in-game marquee.
struct MarqueeItem {
    std::string marqueetitle; ///< Rich-text markup.
    bool autoremove = true;   ///< Without it the item scrolls for ever.
    int showcount = 1;
    std::string id; ///< An item without one is never removed either.
};

/// A bar near the top of the screen that scrolls notices one after another, and removes itself after the last.
class Marquee : public Node {
public:
    /// `drop` is the distance of the bar's middle from the top of the screen, in bar heights.
    Marquee(float drop, float widthScale) : drop_(drop), widthScale_(widthScale) {}

    void push(MarqueeItem item);

private:
    void ctor() override;
    void onGameTrumpet();
    std::string takeText();

    float drop_;
    float widthScale_;
    std::deque<MarqueeItem> items_;
    RichText* label_ = nullptr;
    bool scrolling_ = false;
};

} // namespace zandrel
