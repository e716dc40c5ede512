#pragma once

#include "engine/widgets/Template.h"

// Layout files are described in docs/layouts.md.
namespace zandrel {

/// A layout is missing or malformed. The message names the file and the line.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Kept on a label, button or input whose layout gave its text literally (`raw`), so that a check can tell such a text
/// from one that code has set since.
struct LiteralText {
    std::string text;
    /// The layout is marked as one whose literal texts are its screen's fixed texts, the same in every language.
    bool fixed = false;
};

/// Builds the layout "x/Y.csb" from the file "x/Y.xml", laid out and in the current language. The root's bottom left
/// corner lies at (0, 0). A root that is given no size is as large as the screen and follows it.
std::shared_ptr<Widget> loadLayout(std::string_view name);
/// Whether loadLayout finds a layout of this name.
bool hasLayout(std::string_view name);

/// Builds one element with the shared styles and components, for the odd widget that code makes:
/// `buildNode<Button>("<button style='gold'/>")`. Never put a text from outside into `xml`.
std::shared_ptr<Node> buildAnyNode(std::string_view xml);
template <typename T = Widget>
std::shared_ptr<T> buildNode(std::string_view xml) {
    auto node = std::dynamic_pointer_cast<T>(buildAnyNode(xml));
    if (!node) {
        throw LayoutError("the element is of another kind: " + std::string(xml));
    }
    return node;
}

/// Gives a node the colours, edge and picture of a style, for looks that code chooses.
void applyStyle(Node& node, std::string_view style);
/// A named colour of the theme, such as "money".
Color themeColor(std::string_view name);

} // namespace zandrel
