#include "engine/layout/Definitions.h"

#include "engine/scene/Style.h"

namespace zandrel::layout {
namespace {

constexpr int maxComponentDepth = 16;
constexpr float maxRepeat = 200;

std::string take(AttributeMap& attributes, const std::string& name) {
    auto entry = attributes.extract(name);
    return entry ? std::move(entry.mapped()) : std::string();
}

void overlay(AttributeMap& base, const AttributeMap& top) {
    for (const auto& [name, value] : top) {
        base[name] = value;
    }
}

/// Spells "size" as "w" and "h", so that either form overrides the other.
void splitSize(const Element& element, AttributeMap& attributes) {
    const auto sides = words(take(attributes, "size"));
    if (sides.size() > 2) {
        element.fail("size has more than a width and a height");
    }
    if (!sides.empty()) {
        attributes.emplace("w", sides.front());
        attributes.emplace("h", sides.back());
    }
}

std::string substitute(std::string value, const AttributeMap& parameters) {
    for (const auto& [name, replacement] : parameters) {
        const std::string mark = "{" + name + "}";
        for (auto at = value.find(mark); at != std::string::npos; at = value.find(mark, at + replacement.size())) {
            value.replace(at, mark.size(), replacement);
        }
    }
    return value;
}

std::vector<Element> slotContent(const std::vector<Element>& slotted, const std::string& slot) {
    std::vector<Element> content;
    for (const auto& element : slotted) {
        if (element.get("slot") == slot) {
            content.push_back(element);
            content.back().attributes.erase("slot");
        }
    }
    return content;
}

bool hasSlot(const Element& element, const std::string& slot) {
    return (element.tag == "slot" && element.get("name") == slot) ||
           std::ranges::any_of(element.children, [&](const Element& child) { return hasSlot(child, slot); });
}

} // namespace

bool Definitions::define(const Element& element) {
    if (element.tag != "color" && element.tag != "style" && element.tag != "component") {
        return false;
    }
    Attributes attributes(element);
    const bool isDefault = element.tag == "style" && element.attributes.contains("for");
    const auto name = isDefault ? "<" + element.get("for") + ">" : attributes.required("name");
    if (element.tag == "color") {
        colors_[name] = withColors(element, attributes.required("value"));
        attributes.finish();
    } else if (element.tag == "style") {
        auto style = flatten(element);
        style.erase("name");
        style.erase("for");
        styles_[name] = std::move(style);
    } else if (element.children.empty()) {
        element.fail("is empty");
    } else {
        components_[name] = std::make_shared<Element>(element);
    }
    return true;
}

std::string Definitions::withColors(const Element& element, const std::string& value) const {
    if (value.find('@') == std::string::npos) {
        return value;
    }
    std::string result;
    for (auto word : words(value)) {
        if (word.starts_with('@')) {
            const auto found = colors_.find(word.substr(1));
            if (found == colors_.end()) {
                element.fail("uses the unknown colour " + word);
            }
            word = found->second;
        }
        result += (result.empty() ? "" : " ") + word;
    }
    return result;
}

AttributeMap Definitions::flatten(const Element& element) const {
    auto own = element.attributes;
    AttributeMap result;
    for (const auto& name : words(take(own, "style"))) {
        const auto style = styles_.find(name);
        if (style == styles_.end()) {
            element.fail(fmt::format("uses the unknown style \"{}\"", name));
        }
        overlay(result, style->second);
    }
    splitSize(element, own);
    for (const auto& [name, value] : own) {
        const bool isText = name == "text" || name == "raw" || name == "placeholder";
        result[name] = isText ? value : withColors(element, value);
    }
    return result;
}

Element Definitions::styled(Element element) const {
    const auto defaults = styles_.find("<" + element.tag + ">");
    // A picture font brings its own size and colour.
    const bool usesDefaults = defaults != styles_.end() && !element.attributes.contains("font");
    auto attributes = usesDefaults ? defaults->second : AttributeMap();
    overlay(attributes, flatten(element));
    std::erase_if(attributes, [](const auto& entry) { return entry.second.empty(); });
    element.attributes = std::move(attributes);
    return element;
}

std::vector<Element> Definitions::expand(const Element& element, const Scope& scope) const {
    Element result{.tag = element.tag, .origin = element.origin};
    if (element.attributes.contains("repeat")) {
        return repeat(element, scope);
    }
    for (const auto& [name, value] : element.attributes) {
        result.attributes[name] = substitute(value, scope.parameters);
    }
    if (result.attributes.contains("if")) {
        if (const auto condition = take(result.attributes, "if"); condition.empty() || condition == "false") {
            return {};
        }
    }
    if (element.tag == "slot" && scope.slotted) {
        return slotContent(*scope.slotted, result.get("name"));
    }
    result.children = expandChildren(element, scope);
    if (const auto component = components_.find(element.tag); component != components_.end()) {
        return instantiate(*component->second, result, scope.depth + 1);
    }
    return {styled(std::move(result))};
}

std::vector<Element> Definitions::expandChildren(const Element& element, const Scope& scope) const {
    std::vector<Element> children;
    for (const auto& child : element.children) {
        std::ranges::move(expand(child, scope), std::back_inserter(children));
    }
    return children;
}

std::vector<Element> Definitions::repeat(Element element, Scope scope) const {
    const auto count = parseNumber(substitute(take(element.attributes, "repeat"), scope.parameters));
    if (!count || *count < 0 || *count > maxRepeat) {
        element.fail(fmt::format("repeat is not a number from 0 to {}", maxRepeat));
    }
    std::vector<Element> copies;
    for (int i = 1; i <= static_cast<int>(*count); ++i) {
        scope.parameters["i"] = std::to_string(i);
        scope.parameters["i0"] = std::to_string(i - 1);
        std::ranges::move(expand(element, scope), std::back_inserter(copies));
    }
    return copies;
}

std::vector<Element> Definitions::instantiate(Element component, const Element& use, int depth) const {
    if (depth > maxComponentDepth) {
        use.fail("is a component that contains itself");
    }
    for (const auto& child : use.children) {
        if (!hasSlot(component, child.get("slot"))) {
            child.fail(fmt::format("has no slot to go into in <{}>", use.tag));
        }
    }
    Scope scope{component.attributes, &use.children, depth};
    scope.parameters.erase("name");

    // What is not a parameter goes to the component's last element, and so do errors about it.
    Element& main = component.children.back();
    main.origin = use.origin;
    splitSize(main, main.attributes);
    auto given = use.attributes;
    if (!scope.parameters.contains("size")) {
        splitSize(use, given);
    }
    for (const auto& [name, value] : given) {
        if (scope.parameters.contains(name)) {
            scope.parameters[name] = value;
        } else {
            main.attributes[name] = name == "style" ? main.get("style") + " " + value : value;
        }
    }
    return expandChildren(component, scope);
}

} // namespace zandrel::layout
