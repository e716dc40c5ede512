#include "engine/widgets/TableView.h"

#include "engine/widgets/Arrangement.h"

namespace zandrel {

void TableView::setCellFactory(MakeCell makeCell) {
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
    recycleOutside(0, 0);
    count_ = count;
    fill_ = std::move(fill);
    invalidateLayout();
    layoutNow();
}

void TableView::setReversed(bool reversed) {
    recycleOutside(0, 0);
    reversed_ = reversed;
    invalidateLayout();
}

Node* TableView::cell(std::size_t index) const {
    const auto found = index < count_ ? cellsBySlot_.find(slotOf(index)) : cellsBySlot_.end();
    return found == cellsBySlot_.end() ? nullptr : found->second.get();
}

void TableView::scrollToCell(std::size_t index, double seconds) {
    layoutNow();
    if (index < count_) {
        scrollTo(pitch() * static_cast<float>(slotOf(index)), seconds);
    }
}

float TableView::pitch() const {
    const Vec2 gap = content().flow().gap;
    return cellLength_ + along({gap.x, gap.y});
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
    const float length = count_ == 0 ? 0 : pitch() * static_cast<float>(count_ - 1) + cellLength_;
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
    if (count_ == 0 || pitch() <= 0) {
        return;
    }
    const auto slotAt = [this](float distance) { return static_cast<std::size_t>(std::max(0.f, distance / pitch())); };
    const auto first = slotAt(offset());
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
    // A reversed table that is not full keeps its cells at the far end.
    const float fromEnd = pitch() * static_cast<float>(count_ - 1 - slot);
    const float fromStart = pitch() * static_cast<float>(slot);
    if (direction() == Direction::Vertical) {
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
