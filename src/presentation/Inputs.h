#pragma once

#include "engine/widgets/TextInput.h"

namespace zandrel {

class RichText;

struct EditBoxOptions {
    std::optional<std::size_t> maxLen; ///< In characters; the layout's own limit when absent.
    std::optional<InputMode> inputMode;
    bool masked = false;
    /// Called when editing ends. It takes the input's one event callback.
    std::function<void()> endFunc;
};

namespace ExternalFun {

/// Makes a layout's input an edit box with these options. It stays the same node.
TextInput* replaceEditBox(TextInput& textField, EditBoxOptions options = {});

/// Puts an empty rich text in the label's place, under its name.
RichText* replaceRichText(Node& label);

/// False, and nothing changes, on the one iPhone whose screen misbehaves when a web view is shown or hidden.
bool visibleWebView(Node* webview, bool visible);

} // namespace ExternalFun
} // namespace zandrel
