/*
 * Turns the attributes of an element into a placement along both axes and into a flow. One reader
 * serves both axes, given a table of attribute names for each, and the alignment words are read in
 * one place for placement and flow alike. What is absent falls back to a default, to the flow
 * passed in, or stays empty where the difference matters. Values that contradict each other are
 * reported on the attribute or the element they belong to.
 */
#include "engine/layout/Placing.h"

namespace zandrel::layout {
namespace {

struct AxisNames {
    const char *length, *min, *max, *low, *high, *at, *shift;
};

AxisPlacement readAxis(Attributes& attributes, const AxisNames& names) {
    const AxisPlacement axis{.length = attributes.length(names.length).value_or(Length()),
                             .min = attributes.number(names.min).value_or(0),
                             .max = attributes.number(names.max).value_or(unbounded),
                             .low = attributes.number(names.low),
                             .high = attributes.number(names.high),
                             .at = attributes.length(names.at),
                             .shift = attributes.number(names.shift).value_or(0)};
    if (axis.length.value < 0) {
        attributes.reject(names.length, "0 or more");
    }
    // The defaults take part in this check: a lone maximum is compared with 0, so -5 is rejected
    // even without a minimum.
    if (axis.max < axis.min) {
        attributes.reject(names.max, fmt::format("at least {}", names.min));
    }
    if (axis.at && axis.at->unit != Length::Unit::Fixed && axis.at->unit != Length::Unit::Percent) {
        attributes.reject(names.at, "a number or a percentage");
    }
    // An edge distance and a position would both settle the place on this axis, as in x="10" with
    // left="5".
    if (axis.at && (axis.low || axis.high)) {
        attributes.element().fail(fmt::format("has {} as well as {} or {}", names.at, names.low, names.high));
    }
    return axis;
}

} // namespace

// The words of both axes share three values, so "left" and "top" both give Start and the caller
// has to know which axis is meant.
std::optional<Align> readAlign(Attributes& attributes, std::string_view name) {
    return attributes.choice<Align>(name, {{"left", Align::Start},
                                           {"top", Align::Start},
                                           {"center", Align::Center},
                                           {"right", Align::End},
                                           {"bottom", Align::End}});
}

Placement readPlacement(Attributes& attributes) {
    // The low side of y is "bottom" and the high side "top", as y grows upwards.
    return {.x = readAxis(attributes, {"w", "minw", "maxw", "left", "right", "x", "dx"}),
            .y = readAxis(attributes, {"h", "minh", "maxh", "bottom", "top", "y", "dy"}),
            .margin = attributes.spacing("margin").value_or(Spacing()),
            .align = readAlign(attributes, "self")};
}

Flow readFlow(Attributes& attributes, Flow base) {
    using Kind = Flow::Kind;
    using Justify = Flow::Justify;
    const auto kind = attributes.choice<Kind>(
        "flow", {{"free", Kind::Free}, {"row", Kind::Row}, {"column", Kind::Column}, {"grid", Kind::Grid}});
    const auto justify = attributes.choice<Justify>(
        "justify",
        {{"start", Justify::Start}, {"center", Justify::Center}, {"end", Justify::End}, {"between", Justify::Between}});
    const Flow flow{.kind = kind.value_or(base.kind),
                    .gap = attributes.pair("gap").value_or(base.gap),
                    .padding = attributes.spacing("pad").value_or(base.padding),
                    .align = readAlign(attributes, "align").value_or(base.align),
                    .justify = justify.value_or(base.justify),
                    .columns = static_cast<int>(attributes.number("columns").value_or(0))};
    // The columns are not taken from `base`, so an element whose base is a grid still has to name
    // them. The cast drops fractions: 2.9 gives 2 columns, and 0.5 gives 0 and fails here.
    if (flow.kind == Kind::Grid && flow.columns < 1) {
        attributes.element().fail("is a grid and needs columns=\"N\"");
    }
    return flow;
}

} // namespace zandrel::layout
