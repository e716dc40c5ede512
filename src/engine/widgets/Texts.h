#pragma once

#include "engine/scene/Node.h"

// The text of a node is that of a label, the title of a button or the placeholder of an input. These functions throw
// for any other node.
namespace zandrel {

/// Installs what turns a key into the current language's text. Without one, a key stands for itself.
void setTranslator(std::function<std::string(std::string_view key)> translator);
std::string translate(std::string_view key);

/// A literal text, which relabel leaves alone. Label::setText and Button::setTitle have the same effect.
void setText(Node& node, std::string text);
/// The key's text, now and at each relabel.
void setTextKey(Node& node, std::string key);
/// For a text put together from keys and values: `compose` runs now and at each relabel.
void setTextSource(Node& node, std::function<std::string()> compose);

/// Brings every text in and below `root` that came from a key to the current language.
void relabel(Node& root);

} // namespace zandrel
