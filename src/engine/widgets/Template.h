#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

/// The attachment with which a named node of a layout file can be made again.
struct Template {
    std::function<std::shared_ptr<Node>()> make;

    /// Throws for a node that has none.
    static const Template& of(const Node& node);
};

/// A visible copy of a named node, as its layout file describes it: what code has changed since is not copied.
template <typename T = Widget>
std::shared_ptr<T> cloneNode(const Node& model) {
    auto copy = std::dynamic_pointer_cast<T>(Template::of(model).make());
    if (!copy) {
        throw std::runtime_error("the template " + model.path() + " is of another kind");
    }
    return copy;
}

} // namespace zandrel
