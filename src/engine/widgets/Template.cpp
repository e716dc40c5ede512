/*
 * Finds the Template that a layout node carries, from which cloneNode() makes its copies.
 */
#include "engine/widgets/Template.h"

namespace zandrel {

const Template& Template::of(const Node& node) {
    const auto* found = node.attachment<Template>();
    if (!found) {
        throw std::runtime_error(node.path() + " is not a named node of a layout, so it cannot be cloned");
    }
    return *found;
}

} // namespace zandrel
