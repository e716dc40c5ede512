#pragma once

#include "engine/layout/Element.h"

namespace zandrel::layout {

/// The colours, styles and components that a layout may use.
class Definitions {
public:
    /// Takes in a <color>, <style> or <component>; false for any other element.
    bool define(const Element& element);

    /// The element with its components, repeats, styles and colours written out.
    [[nodiscard]] std::vector<Element> expand(const Element& element) const { return expand(element, {}); }
    /// The element alone, with the attributes of its styles under its own.
    [[nodiscard]] Element styled(Element element) const;

private:
    struct Scope {
        AttributeMap parameters;
        const std::vector<Element>* slotted = nullptr;
        int depth = 0;
    };

    [[nodiscard]] std::vector<Element> expand(const Element& element, const Scope& scope) const;
    [[nodiscard]] std::vector<Element> expandChildren(const Element& element, const Scope& scope) const;
    [[nodiscard]] std::vector<Element> repeat(Element element, Scope scope) const;
    [[nodiscard]] std::vector<Element> instantiate(Element component, const Element& use, int depth) const;
    [[nodiscard]] AttributeMap flatten(const Element& element) const;
    [[nodiscard]] std::string withColors(const Element& element, const std::string& value) const;

    AttributeMap colors_;
    std::map<std::string, AttributeMap, std::less<>> styles_;
    std::map<std::string, std::shared_ptr<const Element>, std::less<>> components_;
};

} // namespace zandrel::layout
