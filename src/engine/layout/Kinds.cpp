/*
 * Makes a node from an element's tag and then gives it the attributes that belong to its kind.
 * makeNode finds the maker in a table; a maker reads only what it needs at that moment, such as a
 * direction, a font or a source. configure runs later, once looks and children are in place, and
 * hands the node to the step of each listed class it belongs to, so one node may pass through
 * several. The steps share one Attributes, which counts what has been read: build then calls
 * finish, which throws for an attribute that no step asked for.
 */
#include "engine/layout/Kinds.h"

#include "engine/layout/Layout.h"
#include "engine/layout/Looks.h"
#include "engine/layout/Placing.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Progress.h"
#include "engine/scene/Skeleton.h"
#include "engine/widgets/Bars.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "engine/widgets/WebView.h"

namespace zandrel::layout {
namespace {

using Maker = std::shared_ptr<Node> (*)(Attributes&);

template <typename T>
std::shared_ptr<Node> plain(Attributes& /*attributes*/) {
    return create<T>();
}

template <Flow::Kind kind>
std::shared_ptr<Node> container(Attributes& /*attributes*/) {
    return create<Widget>(Flow{.kind = kind});
}

// The direction is read here and not in configureScrolling because the view's constructor takes
// it. Without the attribute it is `usual`: horizontal for pages, vertical for the other three
// tags.
template <typename T, Direction usual = Direction::Vertical>
std::shared_ptr<Node> scrolling(Attributes& attributes) {
    const auto direction = attributes.choice<Direction>(
        "direction", {{"vertical", Direction::Vertical}, {"horizontal", Direction::Horizontal}});
    return create<T>(direction.value_or(usual));
}

template <typename T>
std::shared_ptr<Node> picture(Attributes& /*attributes*/) {
    auto sprite = create<T>();
    // Only the starting fit: readFit replaces it later when the element has a `fit`.
    sprite->setFit(Fit::Contain);
    return sprite;
}

std::shared_ptr<Node> label(Attributes& attributes) {
    auto made = create<Label>();
    if (const auto font = attributes.text("font")) {
        made->setPictureFont(*font);
    }
    return made;
}

/// A layout's looping skeletons and its particles are decorations: unless told otherwise, they step this many times a
/// second, which looks smooth at their sizes and lets a screen rest between.
constexpr float loopSteps = 15;
constexpr float particleSteps = loopSteps;

void stepAtOwnRate(Node& node, Attributes& attributes, float usual) {
    node.setFrameRate(attributes.number("steps").value_or(usual));
}

// Loops unless `loop` is false: then the clip plays once, and the usual step rate passed on is 0
// instead of 15. Without `play` no clip is started here; a clip that the skeleton refuses is an
// error at the attribute.
std::shared_ptr<Node> skeleton(Attributes& attributes) {
    auto made = create<Skeleton>(attributes.required("src"));
    const bool loops = attributes.flag("loop").value_or(true);
    const int times = loops ? Skeleton::forever : 1;
    stepAtOwnRate(*made, attributes, loops ? loopSteps : 0);
    if (const auto clip = attributes.text("play"); clip && !made->play(*clip, times)) {
        attributes.reject("play", "a clip of the skeleton");
    }
    return made;
}

std::shared_ptr<Node> particles(Attributes& attributes) {
    auto made = create<Particles>(attributes.required("src"));
    stepAtOwnRate(*made, attributes, particleSteps);
    return made;
}

// The size must match the rows: a number too high would still compile and leave rows with an empty
// tag and a null maker. The row for "layout" must go on making a Widget, because buildLayout casts
// its root to one without a check.
constexpr std::array<std::pair<std::string_view, Maker>, 21> makers{{
    {"layout", container<Flow::Kind::Free>},
    {"panel", container<Flow::Kind::Free>},
    {"row", container<Flow::Kind::Row>},
    {"column", container<Flow::Kind::Column>},
    {"grid", container<Flow::Kind::Grid>},
    {"label", label},
    {"image", picture<Sprite>},
    {"progress", picture<Progress>},
    {"button", plain<Button>},
    {"checkbox", plain<CheckBox>},
    {"bar", plain<LoadingBar>},
    {"slider", plain<Slider>},
    {"input", plain<TextInput>},
    {"rich", plain<RichText>},
    {"webview", plain<WebView>},
    {"scroll", scrolling<ScrollView>},
    {"list", scrolling<ListView>},
    {"table", scrolling<TableView>},
    {"pages", scrolling<PageView, Direction::Horizontal>},
    {"skeleton", skeleton},
    {"particles", particles},
}};

HAlign hAlignOf(Align align) {
    return align == Align::Start ? HAlign::Left : align == Align::Center ? HAlign::Center : HAlign::Right;
}

// Takes the text from the key in `keyAttribute` or from `raw`. Both are read before either is
// used, so that having the two is an error; with neither, the node's text is left alone.
void readText(Node& node, Attributes& attributes, std::string_view keyAttribute) {
    const auto key = attributes.text(keyAttribute);
    const auto literal = attributes.text("raw");
    if (key && literal) {
        attributes.element().fail(fmt::format("has both {} and raw", keyAttribute));
    }
    if (key) {
        setTextKey(node, *key);
    } else if (literal) {
        setText(node, *literal);
        node.attach(LiteralText{*literal, attributes.element().fixedTexts});
    }
}

void readFit(Sprite& sprite, Attributes& attributes) {
    if (const auto fit = attributes.choice<Fit>(
            "fit", {{"contain", Fit::Contain}, {"cover", Fit::Cover}, {"stretch", Fit::Stretch}})) {
        sprite.setFit(*fit);
    }
}

/// The looks and size of a part of a widget, from attributes such as "thumb.fill".
void configurePart(Panel& part, Attributes& attributes, std::string_view prefix) {
    // Attributes keeps a reference to its element, so the group needs a name and must outlive
    // `own`. In it "thumb.fill" is plain "fill", which lets applyLooks serve parts and whole nodes
    // alike.
    const Element element = attributes.group(prefix);
    Attributes own(element);
    applyLooks(part, own);
    if (const auto size = own.pair("size")) {
        part.setSize({size->x, size->y});
    }
    // The part has its own count of what was read: a misspelt "thumb.fil" comes to light here.
    own.finish();
}

void configureLabel(Label& label, Attributes& attributes) {
    const auto vertical = attributes.choice<VAlign>(
        "valign", {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
    label.setAlign(hAlignOf(readAlign(attributes, "align").value_or(Align::Start)), vertical.value_or(VAlign::Center));
    // Within a given height, Shrink breaks lines too.
    const bool wraps = attributes.flag("wrap").value_or(false) && attributes.text("h").value_or("auto") == "auto";
    const bool cuts = attributes.flag("ellipsis").value_or(false);
    // The ellipsis wins over wrapping. So wrap="true" alone gives Wrap, with h="40" it gives
    // Shrink, and with ellipsis="true" it gives Ellipsis whatever the height.
    label.setOverflow(cuts ? Overflow::Ellipsis : wraps ? Overflow::Wrap : Overflow::Shrink, leastFontSize);
    readText(label, attributes, "text");
}

void configureSprite(Sprite& sprite, Attributes& attributes) {
    readFit(sprite, attributes);
    sprite.setFlipX(attributes.flag("flipX").value_or(false));
    sprite.setFlipY(attributes.flag("flipY").value_or(false));
    if (auto* progress = dynamic_cast<Progress*>(&sprite)) {
        using Kind = Progress::Kind;
        const auto kind =
            attributes.choice<Kind>("kind", {{"radial", Kind::Radial}, {"bar", Kind::Bar}, {"column", Kind::Column}});
        progress->setKind(kind.value_or(Kind::Radial));
        progress->setReversed(attributes.flag("reversed").value_or(false));
        progress->setPercent(attributes.number("percent").value_or(0));
    }
}

void configureButton(Button& button, Attributes& attributes) {
    readText(button, attributes, "text");
    // The size is read first, so it counts as read even on a button without an icon. It is used
    // only when the element names an icon, which applyLooks has set by now.
    if (const auto size = attributes.pair("iconSize"); size && attributes.text("icon")) {
        button.icon().setSize({size->x, size->y});
    }
    if (attributes.flag("stacked").value_or(false)) {
        button.face().setFlow({.kind = Flow::Kind::Column, .gap = {0, 6}});
    }
    if (const auto scale = attributes.number("pressedScale")) {
        button.setPressedScale(*scale);
    }
}

void configureInput(TextInput& input, Attributes& attributes) {
    const auto mode = attributes.choice<InputMode>("mode", {{"any", InputMode::Any},
                                                            {"numeric", InputMode::Numeric},
                                                            {"decimal", InputMode::Decimal},
                                                            {"phone", InputMode::Phone},
                                                            {"email", InputMode::Email}});
    input.setInputMode(mode.value_or(InputMode::Any));
    // A missing limit becomes 0. Negative numbers are raised to 0 before the cast, since
    // converting a float such as -1 to an unsigned type is undefined; a fraction is cut off, so
    // 12.7 gives 12.
    input.setMaxLength(static_cast<std::size_t>(std::max(0.f, attributes.number("maxLength").value_or(0))));
    input.setMasked(attributes.flag("masked").value_or(false));
    input.setMultiline(attributes.flag("multiline").value_or(false));
    input.placeholderLabel().setAlign(hAlignOf(readAlign(attributes, "align").value_or(Align::Start)));
    readText(input, attributes, "placeholder");
}

void configureBar(LoadingBar& bar, Attributes& attributes) {
    bar.setPercent(attributes.number("percent").value_or(0));
    configurePart(bar.bar(), attributes, "bar.");
    // A slider is a LoadingBar too: it has taken the percent and the "bar." attributes like one,
    // and its thumb comes on top.
    if (auto* slider = dynamic_cast<Slider*>(&bar)) {
        configurePart(slider->thumb(), attributes, "thumb.");
    }
}

void configureScrolling(ScrollView& view, Attributes& attributes) {
    view.content().setFlow(readFlow(attributes, view.content().flow()));
    view.setBounceEnabled(attributes.flag("bounce").value_or(true));
    if (const auto shown = attributes.flag("scrollBar")) {
        view.setScrollBarEnabled(*shown);
    }
    if (auto* table = dynamic_cast<TableView*>(&view)) {
        table->setReversed(attributes.flag("reversed").value_or(false));
    }
    // A length of 0, a negative one, and the attribute on a view that is not a ListView all end in
    // the same error.
    if (const auto length = attributes.number("wholeItems")) {
        if (auto* list = dynamic_cast<ListView*>(&view); list && *length > 0) {
            list->setWholeItems(static_cast<float>(*length));
        } else {
            attributes.reject("wholeItems", "a length above 0, on a list");
        }
    }
}

void configureWidget(Widget& widget, Attributes& attributes) {
    // The flow attributes of a ScrollView arrange its content, not the view itself:
    // configureScrolling reads them there.
    if (!dynamic_cast<ScrollView*>(&widget)) {
        widget.setFlow(readFlow(attributes, widget.flow()));
    }
    // The picture was set with the looks; only its fit is read here. Without `image`, this step
    // leaves a `fit` unread.
    if (attributes.text("image")) {
        readFit(widget.backgroundImage(), attributes);
    }
    widget.setClipping(attributes.flag("clip").value_or(widget.isClipping()));
    widget.setTouchEnabled(attributes.flag("touch").value_or(widget.isTouchEnabled()));
    widget.setEnabled(attributes.flag("enabled").value_or(true));
    widget.setSelected(attributes.flag("selected").value_or(false));
}

// The cast accepts derived classes too, which is how a Slider reaches configureBar and a ListView
// configureScrolling. For a node of another class nothing happens.
template <typename T>
void configureAs(Node& node, Attributes& attributes, void (*configureKind)(T&, Attributes&)) {
    if (auto* typed = dynamic_cast<T*>(&node)) {
        configureKind(*typed, attributes);
    }
}

} // namespace

// Components have been expanded before a node is built, so a tag without a row here is an unknown
// one.
std::shared_ptr<Node> makeNode(Attributes& attributes) {
    for (const auto& [tag, make] : makers) {
        if (tag == attributes.element().tag) {
            return make(attributes);
        }
    }
    attributes.element().fail("is neither a kind of node nor a component");
}

// The step for widgets in general runs before those for buttons, inputs, bars and scroll views, so
// that the particular ones have the last word.
void configure(Node& node, Attributes& attributes) {
    configureAs(node, attributes, configureWidget);
    configureAs(node, attributes, configureLabel);
    configureAs(node, attributes, configureSprite);
    configureAs(node, attributes, configureButton);
    configureAs(node, attributes, configureInput);
    configureAs(node, attributes, configureBar);
    configureAs(node, attributes, configureScrolling);
}

} // namespace zandrel::layout
