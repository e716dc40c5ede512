#pragma once

#include "engine/widgets/ScrollView.h"

#include <map>

namespace zandrel {

/// A list of any number of equal cells, of which only those in view exist. Cells are used again as it scrolls.
class TableView : public ScrollView {
public:
    using MakeCell = std::function<std::shared_ptr<Node>()>;
    /// Must set everything that differs between cells. The index counts from 0.
    using FillCell = std::function<void(Node& cell, std::size_t index)>;

    using ScrollView::ScrollView;

    /// A template inside the table's element does this already. Each cell is as long as the first one made.
    void setCellFactory(MakeCell makeCell);
    /// Shows `count` cells and fills those in view again.
    void setCells(std::size_t count, FillCell fill);
    /// Gives each cell a length of its own, along the table, in place of that of the first one made. It is asked once
    /// for each cell whenever the cells are set or laid out; a cell is given that length when it is shown.
    using CellLength = std::function<float(std::size_t index)>;
    void setCellLengths(CellLength length);
    /// Puts cell 0 at the bottom or the right.
    void setReversed(bool reversed);

    [[nodiscard]] std::size_t cellCount() const { return count_; }
    /// Null for a cell out of view.
    [[nodiscard]] Node* cell(std::size_t index) const;
    void scrollToCell(std::size_t index, double seconds = 0);

protected:
    void arrange() override;
    void onOffsetChanged() override { showCellsInView(); }

private:
    std::shared_ptr<Node> takeCell();
    void measureCell();
    void recycleOutside(std::size_t first, std::size_t end);
    void showCellsInView();
    void place(Node& cell, std::size_t slot);
    [[nodiscard]] float pitch() const;
    /// From the start of the content to that of the slot, and the slot's length.
    [[nodiscard]] float startOf(std::size_t slot) const;
    [[nodiscard]] float lengthOf(std::size_t slot) const;
    [[nodiscard]] std::size_t slotAt(float distance) const;
    void measureLengths();
    /// A slot counts from the top or left. Applied to a slot, it gives the index again.
    [[nodiscard]] std::size_t slotOf(std::size_t index) const { return reversed_ ? count_ - 1 - index : index; }

    MakeCell makeCell_;
    FillCell fill_;
    CellLength lengthOf_;
    /// With lengths of their own: where each slot starts, and where the last ends.
    std::vector<float> starts_;
    std::size_t count_ = 0;
    float cellLength_ = 0;
    bool reversed_ = false;
    std::map<std::size_t, std::shared_ptr<Node>> cellsBySlot_;
    std::vector<std::shared_ptr<Node>> spare_;
};

} // namespace zandrel
