/*
 * Builds a row of advert pages that can be swiped round without an end. The pages are added when
 * the opening has finished, and paging, dots and the page handler are set up only if the picture
 * is found. From then on turnFrom answers the page changes, either jumping away from a copy or
 * moving the dots.
 */
#include "features/older/plaza/PlazaAdLayer.h"

#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/UIPageViewIndicator.h"

namespace zandrel {
namespace {

constexpr float indicatorLift = 20;

} // namespace

void PlazaAdLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::PlazaAdLayer, *this);
    auto* panel = root->require("sp_bg");
    bindButtons(*root, {{"panel_mask", &PlazaAdLayer::close}}, ClickSound::Off);
    bindButtons(*panel, {{"btn_close", &PlazaAdLayer::close}}, ClickSound::Off);
    pages_ = panel->require<PageView>("content");
    open(panel);
}

void PlazaAdLayer::onTransitionInFinish() {
    // Without the picture the pages stay blank, touch is off and no dots are made.
    const bool hasPicture = Pictures::getInstance().find(picture) != nullptr;
    shown_ = hasPicture ? pageCount : 0;
    const bool paging = shown_ > 1;
    // Going round: the last page stands again before the first and the first after the last, and the view jumps
    // from either copy to the page that it copies.
    const int pages = paging ? pageCount + 2 : pageCount;
    for (int i = 0; i < pages; ++i) {
        Widget& page = *pages_->addItem();
        page.setName(paging && (i == 0 || i == pages - 1) ? "page_copy" : "page");
        if (hasPicture) {
            auto image = zandrel::create<Sprite>();
            image->setPicture(picture);
            image->setName("advert");
            // The picture is as large as a page.
            image->setAnchor(anchor::bottomLeft);
            image->setPosition(0, 0);
            page.addChild(std::move(image));
        }
    }
    pages_->setTouchEnabled(paging);
    if (paging) {
        auto indicator =
            zandrel::create<UIPageViewIndicator>("plaza/plaza_sp_indicator_0.png", "plaza/plaza_sp_indicator_1.png");
        indicator->setName("indicator");
        // For a view 400 high this is its y minus 180: half the height down and the lift back up.
        indicator->setPosition(pages_->position().x, pages_->position().y - pages_->height() / 2 + indicatorLift);
        indicator_ = pages_->parent()->addChild(std::move(indicator));
        indicator_->refreshIndicator(pageCount);
        indicator_->indicate(1);
        // Set after indicator_, which turnFrom uses without a test for null.
        pages_->onPageChange([this](std::size_t page) { turnFrom(page); });
        // Page 0 is a copy, so the view has to start on page 1, in step with the dot already
        // marked.
        after(0, [this] { pages_->scrollToPage(1, 0); });
    }
}

// With three adverts, page 0 jumps to 3 and page 4 to 1, both in no time, so the change goes
// unseen as the pictures match. True pages and dots both count from 1, so the index is passed on
// unchanged.
void PlazaAdLayer::turnFrom(std::size_t page) {
    constexpr auto count = static_cast<std::size_t>(pageCount);
    if (page == 0) {
        pages_->scrollToPage(count, 0);
        return;
    }
    if (page == count + 1) {
        pages_->scrollToPage(1, 0);
        return;
    }
    indicator_->indicate(page);
}

} // namespace zandrel
