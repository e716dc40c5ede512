#include "engine/widgets/Texts.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/TextInput.h"

namespace zandrel {
namespace {

struct Translator {
    std::function<std::string(std::string_view)> translate;
};

struct TextSource {
    std::function<std::string()> compose;
    /// If the node shows something else, code has set a literal text since.
    std::string shown;
};

Label& labelOf(Node& node) {
    if (auto* button = dynamic_cast<Button*>(&node)) {
        return button->titleLabel();
    }
    if (auto* input = dynamic_cast<TextInput*>(&node)) {
        return input->placeholderLabel();
    }
    if (auto* label = dynamic_cast<Label*>(&node)) {
        return *label;
    }
    throw std::runtime_error(node.path() + " is not a label, a button or an input, so it has no text");
}

void show(Node& node, std::string text) {
    if (auto* button = dynamic_cast<Button*>(&node)) {
        button->setTitle(std::move(text));
    } else {
        labelOf(node).setText(std::move(text));
    }
}

/// A label that holds nodes of its own keeps its text while they are relabelled. Buttons and inputs hold their own
/// parts as children, so this is about labels only.
bool keepsItsText(const Node& node) {
    return node.childCount() > 0 && dynamic_cast<const Label*>(&node);
}

} // namespace

void setTranslator(std::function<std::string(std::string_view)> translator) {
    runtime().emplace<Translator>().translate = std::move(translator);
}

std::string translate(std::string_view key) {
    const auto* translator = runtime().find<Translator>();
    return translator ? translator->translate(key) : std::string(key);
}

void setText(Node& node, std::string text) {
    if (auto* source = node.attachment<TextSource>()) {
        source->compose = {};
    }
    show(node, std::move(text));
}

void setTextKey(Node& node, std::string key) {
    setTextSource(node, [key = std::move(key)] { return translate(key); });
}

void setTextSource(Node& node, std::function<std::string()> compose) {
    auto text = compose();
    show(node, text);
    node.attach(TextSource{std::move(compose), std::move(text)});
}

void relabel(Node& root) {
    root.forEachNode([](Node& node) {
        const auto* source = node.attachment<TextSource>();
        if (source && source->compose && !keepsItsText(node) && labelOf(node).text() == source->shown) {
            setTextSource(node, source->compose);
        }
    });
}

} // namespace zandrel
