/*
 * Works out how large a panel's content is, and sizes and places its children. Both ways begin by
 * turning each child into an Item, a working copy of its placement, whose size resolve then fills
 * in. measureChildren adds up these sizes without resizing or moving a node. arrangeChildren
 * places pinned, hidden and free children one by one, and gathers the others for a row, column or
 * grid. Sizes travel downwards: giveSize assigns a child's size and then lets a child that is a
 * panel arrange its own children. Coordinates start at the panel's bottom left corner, with y
 * pointing up.
 */
#include "engine/widgets/Arrangement.h"

#include "engine/widgets/Measuring.h"

#include <numeric>

namespace zandrel::arrangement {
namespace {

using Unit = Length::Unit;

/// Lets one piece of code serve rows and columns.
struct Axis {
    // Pointers to members pick the side: with `horizontal`, `size.*axis.extent` is the width, and
    // with `vertical` it is the height.
    float Size::*extent;
    AxisPlacement Placement::*placement;
    float Vec2::*coordinate;
};
constexpr Axis horizontal{&Size::width, &Placement::x, &Vec2::x};
constexpr Axis vertical{&Size::height, &Placement::y, &Vec2::y};

/// While measuring, a child that fills counts with its content, since the parent's size is still open.
enum class Pass { Measure, Arrange };

// The placement is a copy, so working on an item does not change the node's attachment. `size`
// excludes the margins and means nothing until resolve, or Line for an item that fills, has set
// it.
struct Item {
    Node* node;
    Placement placement;
    Size size;

    [[nodiscard]] float outer(const Axis& axis) const {
        return size.*axis.extent + placement.margin.total().*axis.extent;
    }
    [[nodiscard]] const Length& length(const Axis& axis) const { return (placement.*axis.placement).length; }
};
using Items = std::vector<Item>;

// Stops at zero, so that padding or margins larger than the room leave no negative size.
Size less(Size size, Size taken) {
    return {std::max(0.f, size.width - taken.width), std::max(0.f, size.height - taken.height)};
}

Item itemOf(Node& node) {
    auto* placement = node.attachment<Placement>();
    if (!placement) {
        // A node without a placement keeps its own size. As it does not dock, arrangeFreely leaves
        // its position alone and measureFreely does not count it, but a row, column or grid still
        // gives it a place.
        return {&node, {.x = {Length::fixed(node.width())}, .y = {Length::fixed(node.height())}, .docks = false}};
    }
    const Size set = assignedSize(node, *placement);
    for (const auto& axis : {horizontal, vertical}) {
        // An assigned extent that differs from the one last recorded becomes a fixed length. With
        // 200 recorded and 260 assigned, the length is 260 from now on, since it is written to the
        // attachment and not only to the item. Recording it as well keeps the next call from
        // seeing a difference again.
        if (const float extent = set.*axis.extent; extent != placement->givenSize.*axis.extent) {
            (placement->*axis.placement).length = Length::fixed(extent);
            placement->givenSize.*axis.extent = extent;
        }
    }
    return {&node, *placement};
}

/// Works out the item's size in `room`. Percentages are of `base`.
void resolve(Item& item, Size room, Size base, Pass pass) {
    // The room includes the margins, whereas `base` is left whole, so a percentage does not shrink
    // with them.
    room = less(room, item.placement.margin.total());
    Extents known;
    Size limit;
    for (const auto& axis : {horizontal, vertical}) {
        const auto& wish = item.placement.*axis.placement;
        const float free = std::max(0.f, room.*axis.extent - wish.low.value_or(0) - wish.high.value_or(0));
        const bool fills = wish.length.unit == Unit::Fill || (wish.low && wish.high);
        auto& extent = axis.extent == &Size::width ? known.width : known.height;
        // A fixed length ignores `min` and `max`, while the other kinds are clamped to them: 50%
        // of 400 with a `max` of 150 gives 150. Where the base or the free room is unbounded, a
        // percentage or a fill has nothing to be worked out from, and the extent stays open for
        // the content to decide.
        if (wish.length.unit == Unit::Fixed) {
            extent = wish.length.value;
        } else if (wish.length.unit == Unit::Percent && std::isfinite(base.*axis.extent)) {
            extent = std::clamp(base.*axis.extent * wish.length.value / 100, wish.min, wish.max);
        } else if (fills && pass == Pass::Arrange && std::isfinite(free)) {
            extent = std::clamp(free, wish.min, wish.max);
        }
        // The content is measured against the known extent, or else against the free room within
        // `min` and `max`.
        limit.*axis.extent = extent.value_or(std::clamp(free, wish.min, wish.max));
    }
    // Measuring is skipped when both extents are known, as the content could not change the
    // result.
    const Size content = known.width && known.height ? Size() : contentSize(*item.node, limit, known);
    const auto& placement = item.placement;
    // Content is held to `min` and `max` but not to the room, so an item can come out larger than
    // what it was offered.
    item.size = {known.width.value_or(std::clamp(content.width, placement.x.min, placement.x.max)),
                 known.height.value_or(std::clamp(content.height, placement.y.min, placement.y.max))};
}

/// A node is moved only when its place changes, so that an action which has moved it is not undone.
void applyPosition(const Item& item, Vec2 position, bool yieldsToCode) {
    auto* placement = item.node->attachment<Placement>();
    // The shift is added before the comparison, so a change of the shift alone also counts as a
    // new place.
    position += {item.placement.x.shift, item.placement.y.shift};
    if (!placement) {
        item.node->setPosition(position);
    } else if (position != placement->givenPosition &&
               (!yieldsToCode || item.node->position() == placement->givenPosition)) {
        placement->givenPosition = position;
        item.node->setPosition(position);
    }
}

/// The position that puts the item, with its margins, into `cell`; `share` is from the cell's top left corner.
Vec2 positionIn(const Item& item, const Rect& cell, Vec2 share) {
    const auto& margin = item.placement.margin;
    // A cell 200 wide at x = 0, with an item 80 wide and margins of 10 on each side, leaves 100 to
    // spare. A share of 0.5 puts the left edge at 50 + 10 = 60, and an anchor of 0.5 then gives a
    // position of 100.
    const float left = cell.x + (cell.width - item.outer(horizontal)) * share.x + margin.left;
    // The share counts from the top but y points up, hence `1 - share.y`: a share of 0 leaves all
    // the spare height below the item.
    const float bottom = cell.y + (cell.height - item.outer(vertical)) * (1 - share.y) + margin.bottom;
    const Vec2 anchor = item.node->anchor();
    return {left + anchor.x * item.size.width, bottom + anchor.y * item.size.height};
}

/// Pins count from the panel's own edges; what is not pinned is centred inside the padding.
void arrangeFreely(Item& item, Size whole, const Rect& inner) {
    // Each axis is decided on its own, so a child may be pinned across and centred upwards.
    const Size room{item.placement.x.isPinned() ? whole.width : inner.width,
                    item.placement.y.isPinned() ? whole.height : inner.height};
    resolve(item, room, room, Pass::Arrange);
    // A child that does not dock still gets its size, and only its position is left alone.
    giveSize(*item.node, item.size);
    if (!item.placement.docks) {
        return;
    }
    Vec2 position = positionIn(item, inner, anchor::center);
    for (const auto& axis : {horizontal, vertical}) {
        const auto& wish = item.placement.*axis.placement;
        const float span = whole.*axis.extent;
        const float extent = item.size.*axis.extent;
        // Pins name the item's edges but a node's position is that of its anchor, so this distance
        // is added to the edge.
        const float toAnchor = item.node->anchor().*axis.coordinate * extent;
        float& coordinate = position.*axis.coordinate;
        // `at` places the anchor itself and therefore needs no `toAnchor`. It takes precedence
        // over the pins to the edges.
        if (wish.at) {
            coordinate = wish.at->unit == Unit::Percent ? span * wish.at->value / 100 : wish.at->value;
        } else if (wish.low && wish.high) {
            // Centres the item between its two pins. In a span of 400 with `low` 20 and `high` 60,
            // an extent of 100 starts at (400 + 20 - 60 - 100) / 2 = 130, while one of 320 fills
            // the gap and starts at 20.
            coordinate = (span + *wish.low - *wish.high - extent) / 2 + toAnchor;
        } else if (wish.low) {
            coordinate = *wish.low + toAnchor;
        } else if (wish.high) {
            coordinate = span - *wish.high - extent + toAnchor;
        }
    }
    applyPosition(item, position, true);
}

float totalOf(const Items& items, const Axis& axis) {
    return std::accumulate(items.begin(), items.end(), 0.f,
                           [&](float sum, const Item& item) { return sum + item.outer(axis); });
}

float largestOf(std::span<const Item> items, const Axis& axis) {
    return std::accumulate(items.begin(), items.end(), 0.f,
                           [&](float most, const Item& item) { return std::max(most, item.outer(axis)); });
}

float gapsOf(std::size_t count, float gap) {
    // Without the test a count of zero would wrap round, as it is unsigned.
    return count > 1 ? gap * static_cast<float>(count - 1) : 0;
}

/// A row or a column.
class Line {
public:
    Line(const Flow& flow, Items items, Size room, Pass pass)
        : flow_(flow), main_(flow.kind == Flow::Kind::Row ? horizontal : vertical),
          cross_(flow.kind == Flow::Kind::Row ? vertical : horizontal), items_(std::move(items)), room_(room),
          pass_(pass), gaps_(gapsOf(items_.size(), flow.gap.*main_.coordinate)) {
        // Items that fill start at their minimum and the others are resolved against the whole
        // length. Only then can an overflow be shrunk, and only after that is it known what
        // remains to be shared, so the two calls below must keep this order.
        float weights = 0;
        for (auto& item : items_) {
            if (fills(item)) {
                weights += item.length(main_).value;
                item.size.*main_.extent = (item.placement.*main_.placement).min;
            } else {
                resolveIn(item, room.*main_.extent);
            }
        }
        shrinkToFit();
        shareTheRest(weights);
    }

    [[nodiscard]] Size size() const {
        Size size;
        size.*main_.extent = totalOf(items_, main_) + gaps_;
        size.*cross_.extent = largestOf(items_, cross_);
        return size;
    }

    void place(const Rect& inner) const {
        using Justify = Flow::Justify;
        // Spare room may be negative when the items overflow. Centred items then stick out equally
        // at both ends, and items at the end stick out past the start.
        float cursor = flow_.justify == Justify::Center ? spare() / 2 : flow_.justify == Justify::End ? spare() : 0;
        float gap = flow_.gap.*main_.coordinate;
        if (flow_.justify == Justify::Between && items_.size() > 1) {
            // Three items with a gap of 10 and 60 to spare end up 10 + 60 / 2 = 40 apart. On
            // overflow the gap keeps its own size.
            gap += std::max(0.f, spare()) / static_cast<float>(items_.size() - 1);
        }
        for (const auto& item : items_) {
            const float extent = item.outer(main_);
            // A cell spans the whole cross side. A column starts at the top, so its cells are
            // counted down from there.
            const Rect cell = flow_.kind == Flow::Kind::Row
                                  ? Rect(inner.x + cursor, inner.y, extent, inner.height)
                                  : Rect(inner.x, inner.top() - cursor - extent, inner.width, extent);
            // The same share serves both axes, because along the line the cell is exactly as long
            // as the item and the share has no effect.
            const float share = shareOf(item.placement.align.value_or(flow_.align));
            giveSize(*item.node, item.size);
            applyPosition(item, positionIn(item, cell, {share, share}), false);
            cursor += extent + gap;
        }
    }

private:
    [[nodiscard]] bool fills(const Item& item) const { return item.length(main_).unit == Unit::Fill; }
    // Added up anew on each call, so it follows the items' sizes as they change; negative means
    // overflow.
    [[nodiscard]] float spare() const { return room_.*main_.extent - gaps_ - totalOf(items_, main_); }

    void resolveIn(Item& item, float extent) const {
        Size room = room_;
        // Only the offered room changes. Percentages still refer to the whole `room_`, however
        // little an item is offered.
        room.*main_.extent = std::max(0.f, extent);
        resolve(item, room, room_, pass_);
    }

    /// Short items keep their size and long ones share what is left; then the longest that still can give way.
    void shrinkToFit() {
        // Items whose length is fixed or a percentage never give way here; only those sized by
        // their content do.
        if (spare() >= 0) {
            return;
        }
        std::vector<Item*> flexible;
        float left = spare();
        for (auto& item : items_) {
            if (item.length(main_).unit == Unit::Content) {
                flexible.push_back(&item);
                left += item.outer(main_);
            }
        }
        std::ranges::stable_sort(flexible, {}, [this](const Item* item) { return item->outer(main_); });
        for (std::size_t i = 0; i < flexible.size(); ++i) {
            // From the shortest on, each is offered an equal part of what is left, and what it
            // does not use passes to the longer ones. With 300 for items of 50, 120 and 200 the
            // offers are 100, 125 and 130, so the first two keep their size and the last is cut to
            // 130, if its content allows.
            resolveIn(*flexible[i], left / static_cast<float>(flexible.size() - i));
            left -= flexible[i]->outer(main_);
        }
        // An item may refuse its offer, for instance because of its `min`. The overflow that
        // remains is then asked of the longest first, until the line fits.
        for (auto item = flexible.rbegin(); item != flexible.rend() && spare() < 0; ++item) {
            resolveIn(**item, (*item)->outer(main_) + spare());
        }
    }

    void shareTheRest(float weights) {
        // Taken once before the loop, since each item that grows changes spare().
        const float rest = std::max(0.f, spare());
        for (auto& item : items_) {
            if (fills(item)) {
                // The item's minimum and margins come first, and the rest is added by weight: 280
                // shared between weights 1 and 3 gives 70 and 210.
                resolveIn(item, item.outer(main_) + rest * item.length(main_).value / weights);
            }
        }
    }

    // The flow is held by reference and must outlive the line. The order of the members matters
    // too, as `gaps_` is initialised from `main_` and `items_`.
    const Flow& flow_;
    Axis main_;
    Axis cross_;
    Items items_;
    Size room_;
    Pass pass_;
    float gaps_;
};

/// Measures a grid, and places its cells too when it is given a place.
Size runGrid(const Flow& flow, Items items, float width, std::optional<Rect> inner) {
    // There must be at least one column, as the count divides the width and moves the loop
    // forward.
    const auto columns = static_cast<std::size_t>(flow.columns);
    // A width of 320 with three columns and a gap of 10 gives cells of (320 - 20) / 3 = 100.
    const float cellWidth = std::max(0.f, width - gapsOf(columns, flow.gap.x)) / static_cast<float>(columns);
    float height = 0;
    for (std::size_t first = 0; first < items.size(); first += columns) {
        const auto row = std::span(items).subspan(first, std::min(columns, items.size() - first));
        const Size room{cellWidth, unbounded};
        for (auto& item : row) {
            // The first pass, with no limit on the height, finds the tallest item and so the
            // height of the row. Only then can the second pass let items fill their cells.
            resolve(item, room, room, Pass::Measure);
        }
        const Size cell{cellWidth, largestOf(row, vertical)};
        // The height now includes this row, so `inner->top() - height` below is the bottom of its
        // cells.
        height += cell.height + (first > 0 ? flow.gap.y : 0);
        const float pitch = cellWidth + flow.gap.x;
        // Only a last row that is not full moves: one item in three columns with a pitch of 110
        // starts at 110, in the middle column.
        float x = flow.justify == Flow::Justify::Center ? pitch * static_cast<float>(columns - row.size()) / 2 : 0;
        // Without a place to fill, the loop runs over nothing, and no node is resized or moved.
        for (auto& item : inner ? row : std::span<Item>()) {
            resolve(item, cell, cell, Pass::Arrange);
            giveSize(*item.node, item.size);
            const Vec2 share{shareOf(item.placement.align.value_or(flow.align)), 0.5f};
            applyPosition(item, positionIn(item, {{inner->x + x, inner->top() - height}, cell}, share), false);
            x += pitch;
        }
    }
    // The width reported is what equal columns as wide as the widest item need, not the width that
    // was offered.
    return {largestOf(items, horizontal) * static_cast<float>(columns) + gapsOf(columns, flow.gap.x), height};
}

bool flows(const Item& item, const Flow& flow) {
    // A hidden or pinned child takes no room in the flow and goes to arrangeFreely instead.
    return item.node->isVisible() && !item.placement.isPinned() && flow.kind != Flow::Kind::Free;
}

Size measureFreely(Items& items, Size room) {
    // Free children lie over one another, so the largest extent on each axis counts rather than
    // the sum.
    std::erase_if(items, [](const Item& item) { return !item.placement.docks; });
    for (auto& item : items) {
        resolve(item, room, room, Pass::Measure);
    }
    return {largestOf(items, horizontal), largestOf(items, vertical)};
}

} // namespace

Size measureChildren(const Panel& panel, Size limit) {
    const Flow& flow = panel.flow();
    const Size padding = flow.padding.total();
    const Size room = less(limit, padding);
    Items items;
    for (Node* child : panel.children()) {
        if (auto item = itemOf(*child); child->isVisible() && !item.placement.isPinned()) {
            items.push_back(item);
        }
    }
    const Size content = flow.kind == Flow::Kind::Free   ? measureFreely(items, room)
                         : flow.kind == Flow::Kind::Grid ? runGrid(flow, std::move(items), room.width, {})
                                                         : Line(flow, std::move(items), room, Pass::Measure).size();
    // The padding was taken off the limit before measuring and is added back here.
    return {content.width + padding.width, content.height + padding.height};
}

void arrangeChildren(Panel& panel) {
    const Flow& flow = panel.flow();
    const Rect inner({flow.padding.left, flow.padding.bottom}, less(panel.size(), flow.padding.total()));
    Items flowing;
    for (Node* child : panel.children()) {
        // Free children can be placed at once, while those in the flow are gathered first, because
        // each one's share depends on all the others.
        if (auto item = itemOf(*child); flows(item, flow)) {
            flowing.push_back(item);
        } else {
            arrangeFreely(item, panel.size(), inner);
        }
    }
    if (flow.kind == Flow::Kind::Grid) {
        runGrid(flow, std::move(flowing), inner.width, inner);
    } else if (flow.kind != Flow::Kind::Free) {
        Line(flow, std::move(flowing), inner.size(), Pass::Arrange).place(inner);
    }
}

Size sizeIn(Node& node, Size room) {
    auto item = itemOf(node);
    // As in arranging, a node that fills takes all of `room`, but the result is only returned and
    // the node keeps its size.
    resolve(item, room, room, Pass::Arrange);
    return item.size;
}

void giveSize(Node& node, Size size) {
    if (auto* placement = node.attachment<Placement>()) {
        // The size must be assigned before the panel arranges itself, since arrangeChildren reads
        // the panel's size.
        assignSize(node, *placement, size);
    }
    if (auto* panel = dynamic_cast<Panel*>(&node)) {
        panel->arrangeIfNeeded();
    }
}

} // namespace zandrel::arrangement
