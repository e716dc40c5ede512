#pragma once

#include "engine/scene/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bracket tags of RichLabel: `[fc=ff8800 fs=36]Reward[/fc]`. The closing tag repeats the first name, and tags do
// not nest. Text outside tags, and brackets that hold no "=", show as they stand.
namespace zandrel {

struct Segment {
    std::string text;
    std::map<std::string, std::string, std::less<>> attributes{};

    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
    [[nodiscard]] std::optional<float> number(std::string_view name) const;
    /// From "fc". A part that is missing or not hexadecimal is that of `usual`.
    [[nodiscard]] Color color(Color usual) const;
};

std::vector<Segment> parseSegments(std::string_view text);

} // namespace zandrel
