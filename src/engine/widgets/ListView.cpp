/*
 * Manages the items of a scrolling list and, on top of that, a list that rests on one page at a
 * time. Both write the items' lengths into their Placements before the scroll view arranges its
 * content. A page view keeps the current page as an index and derives the scroll offset from it,
 * so the same page stays in view when the size changes.
 */
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Template.h"

namespace zandrel {
namespace {

/// A fling at least this fast, in units a second, turns the page however short it was.
constexpr float turningSpeed = 500;

} // namespace

void ListView::setItemModel(const Node& model) {
    makeItem_ = Template::of(model).make;
}

Widget* ListView::addItem() {
    const auto item = makeItem_ ? std::dynamic_pointer_cast<Widget>(makeItem_()) : nullptr;
    if (!item) {
        throw std::runtime_error("the list " + path() + " has no item model that is a widget");
    }
    return addItem(item);
}

void ListView::insertItem(std::shared_ptr<Node> item, std::size_t index) {
    // The order is taken before the new item is appended. Moving each later item to the end then
    // restores it: a b c with x at 1 goes through a b c x and a c x b to a x b c. An index past
    // the end simply appends.
    const auto before = items();
    addItem(std::move(item));
    for (std::size_t i = index; i < before.size(); ++i) {
        addItem(before[i]->detach());
    }
}

void ListView::removeItem(std::size_t index) {
    if (auto* found = item(index)) {
        found->removeFromParent();
    }
}

Node* ListView::item(std::size_t index) const {
    return index < itemCount() ? items()[index] : nullptr;
}

void ListView::scrollToItem(std::size_t index, Align align, double seconds) {
    if (const auto* found = item(index)) {
        scrollToNode(*found, align, seconds);
    }
}

void ListView::setWholeItems(float length) {
    wholeItemLength_ = length;
    invalidateLayout();
}

void ListView::arrange() {
    if (wholeItemLength_) {
        const bool vertical = direction() == Direction::Vertical;
        const Flow& flow = content().flow();
        const float gap = vertical ? flow.gap.y : flow.gap.x;
        const float room = along(size()) - along(flow.padding.total());
        const auto shown = std::ranges::count_if(items(), [](const Node* item) { return item->isVisible(); });
        float length = *wholeItemLength_;
        // Items that fit with room to spare keep the wished length; a number of items has one gap
        // fewer than items.
        if (static_cast<float>(shown) * (length + gap) - gap > room) {
            // Rounds to the nearest whole count, at least one. With room 500, length 120 and gap
            // 10, 510 / 130 is about 3.9, so four items of 117.5 and three gaps fill the 500.
            const float whole = std::max(1.f, std::round((room + gap) / (length + gap)));
            length = std::max(1.f, (room + gap) / whole - gap);
        }
        for (Node* item : items()) {
            auto* placement = item->attachment<Placement>();
            placement = placement ? placement : &item->attach<Placement>();
            (vertical ? placement->y : placement->x).length = Length::fixed(length);
            // Records the present size as given, so that the layout does not take it for a size
            // set by code and let it win over the new length.
            placement->givenSize = item->size();
        }
        content().invalidateLayout();
    }
    ScrollView::arrange();
}

void PageView::ctor() {
    ListView::ctor();
    setScrollBarEnabled(false);
}

void PageView::arrange() {
    for (Node* page : items()) {
        auto* placement = page->attachment<Placement>();
        placement = placement ? placement : &page->attach<Placement>();
        placement->x.length = Length::fixed(width());
        placement->y.length = Length::fixed(height());
        placement->givenSize = page->size();
    }
    content().invalidateLayout();
    ListView::arrange();
    // Taking the maximum with 1 first keeps an empty list from wrapping the unsigned count below
    // zero.
    page_ = std::min(page_, std::max<std::size_t>(itemCount(), 1) - 1);
    // A running movement is left alone; otherwise the offset jumps to the page's place at the new
    // size.
    if (!isMoving()) {
        glideTo(along(size()) * static_cast<float>(page_), 0);
    }
}

void PageView::scrollToPage(std::size_t index, double seconds) {
    index = std::min(index, std::max<std::size_t>(itemCount(), 1) - 1);
    // The offset below depends on the present size, so a pending layout must be done first.
    layoutNow();
    const bool changed = std::exchange(page_, index) != index;
    glideTo(along(size()) * static_cast<float>(index), seconds);
    // Told as the glide starts, not when it arrives. Gliding back to the same page tells nothing.
    if (const auto callback = onPageChange_; callback && changed) {
        callback(index);
    }
}

void PageView::release(float velocity) {
    const float reached = offset() / std::max(1.f, along(size()));
    // On pages 600 wide, an offset of 780 is 1.3 pages: a fast fling forward goes to page 2, a
    // fast one back or a slow release to page 1.
    const float page = velocity > turningSpeed    ? std::ceil(reached)
                       : velocity < -turningSpeed ? std::floor(reached)
                                                  : std::round(reached);
    // A negative value must not reach the unsigned cast; scrollToPage limits the upper end.
    scrollToPage(static_cast<std::size_t>(std::max(0.f, page)));
}

void PageView::turnWheel(float notches) {
    // Notches during a movement are dropped, so one spin of the wheel does not race through the
    // pages. The test of page_ prevents wrapping below zero.
    if (!isMoving() && (notches > 0 || (notches < 0 && page_ > 0))) {
        scrollToPage(notches > 0 ? page_ + 1 : page_ - 1);
    }
}

} // namespace zandrel
