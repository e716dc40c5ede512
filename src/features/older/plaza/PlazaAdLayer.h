#pragma once

// Nothing in this build opens the advertising pages. What would is a control that calls the main layer's popAdward,
// which nothing calls.

#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class PageView;
class UIPageViewIndicator;

namespace yl::csbName {
inline constexpr const char* PlazaAdLayer = "plaza/PlazaAdLayer.csb";
} // namespace yl::csbName

/// Advert pictures that the player swipes through, round and round.
class PlazaAdLayer final : public PopupLayer {
public:
    static constexpr int pageCount = 3;
    static constexpr const char* picture = "public/preDesk.png";

    using PopupLayer::PopupLayer;

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override {}

    void turnFrom(std::size_t page);

    PageView* pages_ = nullptr;
    UIPageViewIndicator* indicator_ = nullptr;
    int shown_ = 0;
};

} // namespace zandrel
