/*
 * Keeps nodes only for the slots in view and moves them between cellsBySlot_ and spare_ as the
 * offset changes. arrange() works out the content's length from the cell lengths, lets ScrollView
 * settle the offset within it, and then shows the cells; each later change of the offset goes
 * straight to showCellsInView(). Positions are reckoned in slots, and slotOf() turns them into the
 * caller's indexes. A factory must be set before setCells().
 */
#include "engine/widgets/TableView.h"

#include "engine/widgets/Arrangement.h"

#include <algorithm>

namespace zandrel {

void TableView::setCellFactory(MakeCell makeCell) {
    // The empty range puts every shown cell among the spares, which are then dropped because the
    // old factory made them. A length of 0 makes arrange() measure a new cell.
    recycleOutside(0, 0);
    spare_.clear();
    cellLength_ = 0;
    makeCell_ = std::move(makeCell);
    invalidateLayout();
}

void TableView::setCells(std::size_t count, FillCell fill) {
    if (!makeCell_) {
        throw std::runtime_error("the table " + path() + " has no cell template");
    }
    // Cells still shown would not be filled again, so all of them are taken out first, even if the
    // count stays the same.
    recycleOutside(0, 0);
    count_ = count;
    fill_ = std::move(fill);
    invalidateLayout();
    layoutNow();
}

void TableView::setCellLengths(CellLength length) {
    recycleOutside(0, 0);
    lengthOf_ = std::move(length);
    invalidateLayout();
}

void TableView::setReversed(bool reversed) {
    recycleOutside(0, 0);
    reversed_ = reversed;
    invalidateLayout();
}

Node* TableView::cell(std::size_t index) const {
    // The range is checked first, since slotOf() of a reversed table would wrap around below zero.
    const auto found = index < count_ ? cellsBySlot_.find(slotOf(index)) : cellsBySlot_.end();
    return found == cellsBySlot_.end() ? nullptr : found->second.get();
}

void TableView::scrollToCell(std::size_t index, double seconds) {
    layoutNow();
    if (index < count_) {
        scrollTo(startOf(slotOf(index)), seconds);
    }
}

float TableView::pitch() const {
    const Vec2 gap = content().flow().gap;
    return cellLength_ + along({gap.x, gap.y});
}

float TableView::startOf(std::size_t slot) const {
    if (lengthOf_) {
        return slot < starts_.size() ? starts_[slot] : (starts_.empty() ? 0 : starts_.back());
    }
    return pitch() * static_cast<float>(slot);
}

float TableView::lengthOf(std::size_t slot) const {
    if (lengthOf_) {
        return slot + 1 < starts_.size() ? starts_[slot + 1] - starts_[slot] - (pitch() - cellLength_) : 0;
    }
    return cellLength_;
}

std::size_t TableView::slotAt(float distance) const {
    if (lengthOf_) {
        // The last slot that starts at or before the distance.
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), std::max(0.f, distance));
        return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin() - 1);
    }
    // With a pitch of 90, a distance of 200 lies in slot 2. Overscroll gives a negative distance,
    // which counts as slot 0.
    return static_cast<std::size_t>(std::max(0.f, distance / pitch()));
}

void TableView::measureLengths() {
    starts_.assign(1, 0);
    const float gap = pitch() - cellLength_;
    // Lengths of 50 and 80 with a gap of 10 give starts of 0, 60 and 150. lengthOf() takes the gap
    // off again: 150 - 60 - 10 = 80.
    for (std::size_t slot = 0; slot < count_; ++slot) {
        starts_.push_back(starts_.back() + std::max(0.f, lengthOf_(slotOf(slot))) + gap);
    }
}

std::shared_ptr<Node> TableView::takeCell() {
    if (spare_.empty()) {
        return makeCell_();
    }
    auto cell = std::move(spare_.back());
    spare_.pop_back();
    return cell;
}

void TableView::measureCell() {
    // The measured cell stays among the spares, so it is the first to be shown.
    const auto& cell = spare_.emplace_back(takeCell());
    const bool vertical = direction() == Direction::Vertical;
    cellLength_ = along(arrangement::sizeIn(*cell, vertical ? Size(width(), unbounded) : Size(unbounded, height())));
}

void TableView::arrange() {
    Flow flow = content().flow();
    flow.kind = Flow::Kind::Free;
    content().setFlow(flow);
    if (makeCell_ && cellLength_ <= 0) {
        measureCell();
    }
    if (lengthOf_) {
        measureLengths();
    }
    // No gap follows the last cell. The length must be set before ScrollView::arrange(), which
    // clamps the offset by it.
    const float length = count_ == 0 ? 0 : startOf(count_ - 1) + lengthOf(count_ - 1);
    auto& placement = *content().attachment<Placement>();
    (direction() == Direction::Vertical ? placement.y : placement.x).length = Length::fixed(length);

    ScrollView::arrange();
    showCellsInView();
}

void TableView::recycleOutside(std::size_t first, std::size_t end) {
    std::erase_if(cellsBySlot_, [&](const auto& entry) {
        const bool outside = entry.first < first || entry.first >= end;
        if (outside) {
            spare_.push_back(entry.second->detach());
        }
        return outside;
    });
}

void TableView::showCellsInView() {
    if (count_ == 0 || (!lengthOf_ && pitch() <= 0)) {
        return;
    }
    const auto first = slotAt(offset());
    // With a pitch of 90, an offset of 200 and a view of 300, slots 2 to 5 are shown. Recycling
    // comes first, so that cells leaving the view can serve those entering it.
    const auto end = std::min(count_, slotAt(offset() + along(size())) + 1);
    recycleOutside(first, end);
    for (auto slot = first; slot < end; ++slot) {
        if (!cellsBySlot_.contains(slot)) {
            Node& cell = *content().addChild(cellsBySlot_[slot] = takeCell());
            place(cell, slot);
            fill_(cell, slotOf(slot));
        }
    }
    content().arrangeIfNeeded();
}

void TableView::place(Node& cell, std::size_t slot) {
    auto* placement = cell.attachment<Placement>();
    if (!placement) {
        placement = &cell.attach(Placement{.x = {Length::fixed(cell.width())}, .y = {Length::fixed(cell.height())}});
    }
    if (lengthOf_) {
        const float length = lengthOf(slot);
        const bool vertical = direction() == Direction::Vertical;
        (vertical ? placement->y : placement->x).length = Length::fixed(length);
        // As if the table had given the cell its present size, so that the new length is not taken for code's.
        placement->givenSize = cell.size();
    }
    // A reversed table that is not full keeps its cells at the far end.
    const float total = startOf(count_ - 1) + lengthOf(count_ - 1);
    const float fromStart = startOf(slot);
    const float fromEnd = total - fromStart - lengthOf(slot);
    if (direction() == Direction::Vertical) {
        // Both edges are written each time, because a used cell may still hold the one from before
        // setReversed(). Of five cells of 80 with gaps of 10, slot 4 has a fromEnd of 440 - 360 -
        // 80 = 0.
        placement->y.low = reversed_ ? std::optional(fromEnd) : std::nullopt;
        placement->y.high = reversed_ ? std::nullopt : std::optional(fromStart);
    } else {
        placement->x.low = reversed_ ? std::nullopt : std::optional(fromStart);
        placement->x.high = reversed_ ? std::optional(fromEnd) : std::nullopt;
    }
    placement->docks = true;
    placement->givenPosition = cell.position();
}

} // namespace zandrel
