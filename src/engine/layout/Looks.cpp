/*
 * Paints a node from its element's attributes and prepares the looks of its states. applyLooks
 * paints the element's plain attributes first, then gathers those with a state prefix into
 * Variants, tries each state once per element and attaches the Variants as the node's StateLook.
 * When called with a WidgetState, they merge the normal values with those of the states that hold,
 * and repaint only if the result differs from the last one. paint leaves alone what the attributes
 * do not mention, so whatever a state changes needs a normal value to return to.
 */
#include "engine/layout/Looks.h"

#include "engine/scene/Box.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/TextInput.h"

namespace zandrel::layout {
namespace {

/// Later states override earlier ones.
constexpr std::array<std::pair<std::string_view, bool WidgetState::*>, 4> states{{
    {"selected:", &WidgetState::selected},
    {"focused:", &WidgetState::focused},
    {"pressed:", &WidgetState::pressed},
    {"disabled:", &WidgetState::disabled},
}};

/// What a state may change, and what holds outside that state when the element does not say.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> changeable{{
    {"visible", "true"},
    {"opacity", "255"},
    {"tint", "#fff"},
    {"fill", "none"},
    {"edge", "none"},
    {"shadow", "none"},
    {"color", "#fff"},
    {"bold", "false"},
    {"scale", "1"},
    {"image", ""},
    {"icon", ""},
    {"src", ""},
}};

/// `base` with those of `names` that the element has, read by `reader`; nothing when it has none. Where one is
/// faulty, each is read alone so that the error names it.
template <typename Style>
std::optional<Style> readStyle(Attributes& attributes, std::initializer_list<const char*> names,
                               Style (*reader)(const StyleAttributes&, Style), const Style& base) {
    StyleAttributes found;
    for (const char* name : names) {
        if (auto value = attributes.text(name)) {
            found.emplace(name, std::move(*value));
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    try {
        return reader(found, base);
    } catch (const std::runtime_error&) {
        // The reader's own error does not say which attribute is at fault, so each is parsed alone
        // and `parsed` rejects the bad one by name. If each passes alone, the first error is
        // thrown again.
        for (const char* name : names) {
            attributes.parsed(name, [&](const std::string& value) { return reader({{name, value}}, base); });
        }
        throw;
    }
}

TextStyle textStyle(Attributes& attributes, const TextStyle& base) {
    attributes.flag("bold");
    const auto names = {"fontSize", "bold", "color", "outline", "textShadow", "lineHeight"};
    return readStyle(attributes, names, readTextStyle, base).value_or(base);
}

void paintPanel(Panel& panel, Attributes& attributes) {
    if (const auto box =
            readStyle(attributes, {"fill", "corner", "edge", "shadow"}, readBoxStyle, panel.background().style())) {
        panel.background().setStyle(*box);
    }
    if (const auto image = attributes.text("image")) {
        panel.setImage(*image);
    }
    if (auto* button = dynamic_cast<Button*>(&panel)) {
        button->setTitleStyle(textStyle(attributes, button->titleStyle()));
        if (const auto icon = attributes.text("icon")) {
            button->setIcon(*icon);
        }
    } else if (auto* input = dynamic_cast<TextInput*>(&panel)) {
        auto style = textStyle(attributes, input->textLabel().style());
        input->textLabel().setStyle(style);
        // The placeholder shares the size and the other traits of the typed text, but keeps its
        // own colour unless `placeholderColor` is given, and is never bold.
        style.fill = attributes.parsed("placeholderColor", parsePaint).value_or(input->placeholderLabel().style().fill);
        style.bold = false;
        input->placeholderLabel().setStyle(style);
    } else if (auto* rich = dynamic_cast<RichText*>(&panel)) {
        rich->setBaseStyle(textStyle(attributes, rich->baseStyle()));
    }
}

// Each value falls back on what the node has now, so an attribute that is left out changes
// nothing. This also means that a value from an earlier look stays until another is written over
// it.
void paint(Node& node, Attributes& attributes) {
    node.setVisible(attributes.flag("visible").value_or(node.isVisible()));
    node.setOpacity(static_cast<int>(attributes.number("opacity").value_or(static_cast<float>(node.opacity()))));
    node.setColor(attributes.parsed("tint", parseColor).value_or(node.color()));
    const Vec2 scale = attributes.pair("scale").value_or(node.scale());
    node.setScale(scale.x, scale.y);

    if (auto* panel = dynamic_cast<Panel*>(&node)) {
        paintPanel(*panel, attributes);
    } else if (auto* label = dynamic_cast<Label*>(&node)) {
        label->setStyle(textStyle(attributes, label->style()));
    } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (const auto picture = attributes.text("src")) {
            sprite->setPicture(*picture);
        }
    }
}

void paintAll(Node& node, const Element& look) {
    Attributes attributes(look);
    paint(node, attributes);
    // Refuses a state attribute that this kind of node does not read, such as "pressed:icon" on a
    // label.
    attributes.finish();
}

/// The attributes that differ between states.
struct Variants {
    // Holds only the names that some state changes, each with its value outside that state, and
    // not the whole element.
    Element normal;
    std::array<AttributeMap, states.size()> byState;
    // What was painted last. It starts empty, so the first call paints.
    AttributeMap applied;

    // Starts from the normal values and lays the states that hold over them in the order of
    // `states`. With pressed:fill="#111" and disabled:fill="#222", a node that is both gets #222.
    void operator()(Node& node, WidgetState state) {
        Element look = normal;
        for (std::size_t i = 0; i < states.size(); ++i) {
            for (const auto& [name, value] : state.*states[i].second ? byState[i] : AttributeMap()) {
                look.attributes[name] = value;
            }
        }
        if (std::exchange(applied, look.attributes) != look.attributes) {
            paintAll(node, look);
        }
    }
};

Variants readVariants(Attributes& attributes) {
    const Element& element = attributes.element();
    Variants variants;
    for (std::size_t i = 0; i < states.size(); ++i) {
        variants.byState[i] = attributes.prefixed(states[i].first);
        for (const auto& [name, value] : variants.byState[i]) {
            const auto known = std::ranges::find(changeable, name, [](const auto& entry) { return entry.first; });
            if (known == changeable.end()) {
                element.fail(fmt::format("cannot change \"{}\" with its state", name));
            }
            // The element's own value comes first, then the default from `changeable`. With
            // pressed:scale="0.9" and no `scale`, the normal look gets scale "1", so that the node
            // returns to full size on release.
            variants.normal.attributes[name] = attributes.text(name).value_or(std::string(known->second));
        }
    }
    // Most elements have no states: they need no copy of where they stand.
    if (!variants.normal.attributes.empty()) {
        variants.normal.tag = element.tag;
        variants.normal.origin = element.origin;
    }
    return variants;
}

} // namespace

void applyLooks(Node& node, Attributes& attributes) {
    paint(node, attributes);
    auto variants = readVariants(attributes);
    if (variants.normal.attributes.empty()) {
        // The node may carry the states of an earlier style. They are made to do nothing, or the
        // next change of state would paint the old look over the new one.
        if (auto* earlier = node.attachment<StateLook>()) {
            earlier->apply = [](Node&, WidgetState) {};
        }
        return;
    }
    // Each is tried once, so that a fault shows when the layout first loads and not when the state first comes. A
    // kept layout that loads again has shown its faults.
    if (const Element& element = attributes.element(); !element.statesTried) {
        for (const auto& [prefix, flag] : states) {
            WidgetState state;
            state.*flag = true;
            variants(node, state);
        }
        // Set only after all four have passed: when one throws, the element is tried again at the
        // next load.
        element.statesTried = true;
    }
    // The trial leaves the node in the last look tried, which `applied` records and carries along.
    // The restyle that follows can therefore tell that the look of the node's real state has still
    // to be painted. It must come after the attachment.
    node.attach(StateLook{std::move(variants)});
    Widget::restyle(node);
}

} // namespace zandrel::layout
