/*
 * Builds nodes from elements that the Library has read or that code supplies. build handles one
 * element: it makes the node, paints it, builds its children by calling itself through
 * buildChildren, and then configures it. Elements travel as pointers that own the whole document,
 * because a Template attached to a node keeps its element to build further copies from. Styles and
 * named colours that code asks for go through the same theme as the layouts.
 */
#include "engine/layout/Layout.h"

#include "engine/io/Files.h"
#include "engine/layout/Kinds.h"
#include "engine/layout/Library.h"
#include "engine/layout/Looks.h"
#include "engine/layout/Placing.h"
#include "engine/scene/Style.h"
#include "engine/widgets/TableView.h"

namespace zandrel {
namespace {

using namespace layout;
/// Shares the ownership of the whole document.
using ElementPtr = std::shared_ptr<const Element>;

std::shared_ptr<Node> build(const ElementPtr& element);

std::shared_ptr<Node> buildAndArrange(const ElementPtr& element) {
    auto node = build(element);
    // build hides an element marked as a template; a copy made from it has to show.
    node->setVisible(true);
    if (auto* panel = dynamic_cast<Panel*>(node.get())) {
        panel->layoutNow();
    }
    return node;
}

/// A template inside a list or table is its model, and stays out of what scrolls.
void adoptModel(ScrollView& view, const std::shared_ptr<Node>& model) {
    view.addChild(model);
    if (auto* list = dynamic_cast<ListView*>(&view)) {
        list->setItemModel(*model);
    } else if (auto* table = dynamic_cast<TableView*>(&view)) {
        // Cells are built anew from the element, so this relies on the Template that build
        // attaches to each node marked as one.
        table->setCellFactory(Template::of(*model).make);
    }
}

void buildChildren(Node& node, const ElementPtr& element) {
    if (!element->children.empty() && !dynamic_cast<Panel*>(&node)) {
        element->fail("cannot hold other nodes; put them together in a <panel>, which may have an image");
    }
    auto* view = dynamic_cast<ScrollView*>(&node);
    for (const auto& child : element->children) {
        // Points at the child but shares ownership of the whole document, so nothing is copied and
        // the child stays valid for as long as a Template holds it.
        const auto built = build(ElementPtr(element, &child));
        if (view && child.get("template") == "true") {
            adoptModel(*view, built);
        } else {
            (view ? view->content() : node).addChild(built);
        }
    }
}

std::shared_ptr<Node> build(const ElementPtr& element) {
    Attributes attributes(*element);
    auto node = makeNode(attributes);
    node->setName(attributes.text("name").value_or(""));
    node->setTag(static_cast<int>(attributes.number("tag").value_or(Node::noTag)));
    node->setZOrder(static_cast<int>(attributes.number("z").value_or(0)));
    node->setAnchor(attributes.pair("anchor").value_or(anchor::center));
    node->setRotation(attributes.number("rotation").value_or(0));
    node->setStill(attributes.flag("still").value_or(false));
    node->attach(readPlacement(attributes));

    applyLooks(*node, attributes);
    buildChildren(*node, element);
    configure(*node, attributes);
    const bool isTemplate = attributes.flag("template").value_or(false);
    // Must follow the last read, `template` included: an attribute read later would be refused as
    // unknown.
    attributes.finish();

    // Hidden only now, because applyLooks sets the visibility as well and would override an
    // earlier call.
    if (isTemplate) {
        node->setVisible(false);
    }
    if (isTemplate || !node->name().empty()) {
        node->attach(Template{[element] { return buildAndArrange(element); }});
    }
    return node;
}

Element styleNamed(std::string_view tag, AttributeMap attributes) {
    return Library::getInstance().theme().styled({std::string(tag), std::move(attributes), {}, "code"});
}

std::shared_ptr<Widget> buildLayout(std::string_view name) {
    const auto document = Library::getInstance().document(name);
    auto root = std::static_pointer_cast<Widget>(build(ElementPtr(document, &document->root)));
    // The root's own attributes are asked, not the node: build has already put the centre where no
    // anchor was given. A width or a height alone is enough to keep the root from filling the
    // screen.
    const auto& given = document->root.attributes;
    if (!given.contains("anchor")) {
        root->setAnchor(anchor::bottomLeft);
    }
    root->attachment<Placement>()->docks = false;
    if (!given.contains("w") && !given.contains("h")) {
        root->fillScreen();
    }
    root->layoutNow();
    return root;
}

} // namespace

std::shared_ptr<Widget> loadLayout(std::string_view name) {
    try {
        return buildLayout(name);
    } catch (const LayoutError& error) {
        // Well formed, but not a layout that this program can build: an installed one gives way to the one it hid.
        if (!files().setAsideInstalled(fileOf(name))) {
            throw;
        }
        log::warn("{}", error.what());
        return buildLayout(name);
    }
}

bool hasLayout(std::string_view name) {
    return files().exists(layout::fileOf(name));
}

std::shared_ptr<Node> buildAnyNode(std::string_view xml) {
    const auto element = parseXml(xml, "code");
    auto expanded = Library::getInstance().theme().expand(element);
    // A component may expand to several nodes or to none, but the caller gets a single one.
    if (expanded.size() != 1) {
        element.fail("does not make exactly one node");
    }
    return buildAndArrange(std::make_shared<Element>(std::move(expanded.front())));
}

void applyStyle(Node& node, std::string_view style) {
    auto element = styleNamed("style", {{"style", std::string(style)}});
    // The node keeps its own font size. There is no call to finish, so what a style holds beyond
    // looks is passed over without an error.
    element.attributes.erase("fontSize");
    Attributes attributes(element);
    applyLooks(node, attributes);
}

Color themeColor(std::string_view name) {
    // For "money" the element holds value="@money", which the theme resolves; of the resulting
    // paint only `from` is used.
    return parsePaint(styleNamed("color", {{"value", "@" + std::string(name)}}).get("value")).from;
}

} // namespace zandrel
