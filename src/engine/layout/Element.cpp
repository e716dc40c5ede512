#include "engine/layout/Element.h"

#include "engine/scene/Style.h"

#include <pugixml.hpp>

namespace zandrel::layout {
namespace {

constexpr int maxNesting = 64;

/// Calls `visit` with each word of `text`, in place: every element that a layout builds reads its numbers through
/// here, and a string stream or a copy of each word costs far more.
template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    for (auto begin = text.find_first_not_of(blanks); begin != std::string_view::npos;
         begin = text.find_first_not_of(blanks, begin)) {
        const auto end = std::min(text.find_first_of(blanks, begin), text.size());
        visit(text.substr(begin, end - begin));
        begin = end;
    }
}

/// The bit of Attributes' kinds that stands for names of this length and first letter.
std::uint64_t kindOf(std::string_view name) {
    constexpr unsigned lengthWeight = 7;
    constexpr unsigned bits = 64;
    const unsigned first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
    return std::uint64_t{1} << ((name.size() * lengthWeight + first) % bits);
}

struct Source {
    std::string_view xml;
    std::string_view file;

    [[nodiscard]] std::string originOf(std::ptrdiff_t offset) const {
        const auto before = xml.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
        return fmt::format("{}:{}", file, std::ranges::count(before, '\n') + 1);
    }
};

Element convert(const pugi::xml_node& node, const Source& source, int depth) {
    Element element{.tag = node.name(), .origin = source.originOf(node.offset_debug())};
    if (depth > maxNesting) {
        element.fail("is nested too deeply");
    }
    for (const auto& attribute : node.attributes()) {
        if (!element.attributes.emplace(attribute.name(), attribute.value()).second) {
            element.fail(fmt::format("has \"{}\" twice", attribute.name()));
        }
    }
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) {
            element.fail("holds loose text; write text=\"key\" or raw=\"text\"");
        }
        element.children.push_back(convert(child, source, depth + 1));
    }
    return element;
}

} // namespace

std::string Element::get(std::string_view name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

void Element::fail(std::string_view problem) const {
    throw LayoutError(fmt::format("{}: <{}> {}", origin, tag, problem));
}

Element parseXml(std::string_view xml, std::string_view file) {
    const Source source{xml, file};
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
        throw LayoutError(fmt::format("{}: {}", source.originOf(result.offset), result.description()));
    }
    return convert(document.document_element(), source, 0);
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    forEachWord(text, [&](std::string_view word) { found.emplace_back(word); });
    return found;
}

Attributes::Attributes(const Element& element) : element_(element) {
    entries_.reserve(element.attributes.size());
    for (const auto& [name, value] : element.attributes) {
        entries_.push_back({.name = &name, .value = &value});
        kinds_ |= kindOf(name);
    }
}

Attributes::Entry* Attributes::entry(std::string_view name) {
    if ((kinds_ & kindOf(name)) == 0) {
        return nullptr;
    }
    for (auto& each : entries_) {
        if (*each.name == name) {
            each.read = true;
            return &each;
        }
    }
    return nullptr;
}

std::optional<std::string> Attributes::text(std::string_view name) {
    const auto* found = entry(name);
    return found ? std::optional(*found->value) : std::nullopt;
}

std::string Attributes::required(std::string_view name) {
    const auto value = text(name);
    if (!value) {
        element_.fail(fmt::format("needs \"{}\"", name));
    }
    return *value;
}

Attributes::Numbers Attributes::numbers(std::string_view name) {
    Numbers found;
    const auto* given = entry(name);
    if (!given) {
        return found;
    }
    forEachWord(*given->value, [&](std::string_view word) {
        const auto value = parseNumber(word);
        if (!value) {
            reject(name, "a number");
        }
        found.values[std::min(found.count, found.values.size() - 1)] = *value;
        found.count = std::min(found.count + 1, found.values.size());
    });
    return found;
}

std::optional<float> Attributes::number(std::string_view name) {
    const auto found = numbers(name);
    if (found.count > 1) {
        reject(name, "one number");
    }
    return found.count == 0 ? std::nullopt : std::optional(found.values[0]);
}

std::optional<Vec2> Attributes::pair(std::string_view name) {
    const auto found = numbers(name);
    if (found.count > 2) {
        reject(name, "one or two numbers");
    }
    return found.count == 0 ? std::nullopt : std::optional(Vec2(found.values[0], found.values[found.count - 1]));
}

std::optional<Spacing> Attributes::spacing(std::string_view name) {
    const auto found = numbers(name);
    const auto& values = found.values;
    switch (found.count) {
    case 0: return std::nullopt;
    case 1:
    case 2: return Spacing{values[0], values[found.count - 1], values[0], values[found.count - 1]};
    case 4: return Spacing{values[0], values[1], values[2], values[3]};
    default: reject(name, "one, two or four numbers");
    }
}

std::optional<bool> Attributes::flag(std::string_view name) {
    return choice<bool>(name, {{"true", true}, {"false", false}});
}

AttributeMap Attributes::prefixed(std::string_view prefix) {
    AttributeMap found;
    for (auto& each : entries_) {
        if (each.name->starts_with(prefix)) {
            each.read = true;
            found[each.name->substr(prefix.size())] = *each.value;
        }
    }
    return found;
}

Element Attributes::group(std::string_view prefix) {
    return {.tag = element_.tag, .attributes = prefixed(prefix), .origin = element_.origin};
}

std::optional<Length> Attributes::length(std::string_view name) {
    const auto value = text(name);
    if (!value) {
        return std::nullopt;
    }
    if (*value == "auto") {
        return Length();
    }
    if (*value == "fill") {
        return Length::fill();
    }
    const bool percent = value->ends_with('%');
    const bool weighted = value->ends_with('*');
    const auto amount = parseNumber(std::string_view(*value).substr(0, value->size() - (percent || weighted)));
    if (!amount || (weighted && *amount <= 0)) {
        reject(name, "a number, a percentage, fill, a weight such as 2* or auto");
    }
    return percent ? Length::percent(*amount) : weighted ? Length::fill(*amount) : Length::fixed(*amount);
}

void Attributes::reject(std::string_view name, std::string_view expected) const {
    element_.fail(fmt::format("{}=\"{}\" is not {}", name, element_.get(name), expected));
}

void Attributes::finish() const {
    for (const auto& each : entries_) {
        if (!each.read) {
            element_.fail(fmt::format("has no attribute \"{}\"", *each.name));
        }
    }
}

} // namespace zandrel::layout
