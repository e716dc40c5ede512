#include "engine/layout/Element.h"

#include "engine/scene/Style.h"

#include <pugixml.hpp>

namespace zandrel::layout {
namespace {

constexpr int maxNesting = 64;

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
    // Every element that a layout builds reads its numbers through here: a string stream costs far more.
    constexpr std::string_view blanks = " \t\n\v\f\r";
    std::vector<std::string> found;
    for (auto begin = text.find_first_not_of(blanks); begin != std::string_view::npos;
         begin = text.find_first_not_of(blanks, begin)) {
        const auto end = std::min(text.find_first_of(blanks, begin), text.size());
        found.emplace_back(text.substr(begin, end - begin));
        begin = end;
    }
    return found;
}

std::optional<std::string> Attributes::text(std::string_view name) {
    const auto found = element_.attributes.find(name);
    if (found == element_.attributes.end()) {
        return std::nullopt;
    }
    read_.insert(found->first);
    return found->second;
}

std::string Attributes::required(std::string_view name) {
    const auto value = text(name);
    if (!value) {
        element_.fail(fmt::format("needs \"{}\"", name));
    }
    return *value;
}

std::vector<float> Attributes::numbers(std::string_view name) {
    std::vector<float> values;
    const auto value = text(name);
    if (!value) {
        return values;
    }
    for (const auto& word : words(*value)) {
        const auto value = parseNumber(word);
        if (!value) {
            reject(name, "a number");
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<float> Attributes::number(std::string_view name) {
    const auto values = numbers(name);
    if (values.size() > 1) {
        reject(name, "one number");
    }
    return values.empty() ? std::nullopt : std::optional(values[0]);
}

std::optional<Vec2> Attributes::pair(std::string_view name) {
    const auto values = numbers(name);
    if (values.size() > 2) {
        reject(name, "one or two numbers");
    }
    return values.empty() ? std::nullopt : std::optional(Vec2(values.front(), values.back()));
}

std::optional<Spacing> Attributes::spacing(std::string_view name) {
    const auto values = numbers(name);
    switch (values.size()) {
    case 0: return std::nullopt;
    case 1:
    case 2: return Spacing{values.front(), values.back(), values.front(), values.back()};
    case 4: return Spacing{values[0], values[1], values[2], values[3]};
    default: reject(name, "one, two or four numbers");
    }
}

std::optional<bool> Attributes::flag(std::string_view name) {
    return choice<bool>(name, {{"true", true}, {"false", false}});
}

Element Attributes::group(std::string_view prefix) {
    Element part{.tag = element_.tag, .origin = element_.origin};
    for (const auto& [name, value] : element_.attributes) {
        if (name.starts_with(prefix)) {
            read_.insert(name);
            part.attributes[name.substr(prefix.size())] = value;
        }
    }
    return part;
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
    for (const auto& [name, value] : element_.attributes) {
        if (!read_.contains(name)) {
            element_.fail(fmt::format("has no attribute \"{}\"", name));
        }
    }
}

} // namespace zandrel::layout
