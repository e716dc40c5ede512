/*
 * Adapts nodes of a loaded layout to their use at run time: an input is set up in place, a label
 * gives way to a rich text, and a web view is shown or hidden.
 */
#include "presentation/Inputs.h"

#include "engine/scene/Stage.h"
#include "engine/widgets/RichText.h"
#include "foundation/Settings.h"

namespace zandrel::ExternalFun {
namespace {

constexpr std::size_t longestInput = 99'999;
constexpr float leastInputHeight = 40;
constexpr float extraInputHeight = 10;
constexpr float smallIphonePixels = 960;

} // namespace

TextInput* replaceEditBox(TextInput& textField, EditBoxOptions options) {
    // A height of 30 becomes 40 and 39 becomes 49, while 40 and above stay. The node itself grows,
    // so a second call on an input 20 high adds another 10.
    if (textField.height() < leastInputHeight) {
        textField.setSize({textField.width(), textField.height() + extraInputHeight});
    }
    // The option wins over the layout's limit; a layout limit of 0 counts as none and becomes
    // 99,999.
    textField.setMaxLength(options.maxLen.value_or(textField.maxLength() == 0 ? longestInput : textField.maxLength()));
    if (options.inputMode) {
        textField.setInputMode(*options.inputMode);
    }
    if (options.masked) {
        textField.setMasked(true);
    }
    if (options.endFunc) {
        textField.onEvent([endFunc = std::move(options.endFunc)](InputEvent event) {
            if (event == InputEvent::Ended) {
                endFunc();
            }
        });
    }
    return &textField;
}

RichText* replaceRichText(Node& label) {
    // The label must have a parent. Everything is read from it before it is removed, since removal
    // may free it.
    auto* rich = label.parent()->addChild(create<RichText>(), label.zOrder());
    rich->setAnchor(label.anchor());
    rich->setPosition(label.position());
    rich->setName(label.name());
    label.removeFromParent();
    return rich;
}

bool visibleWebView(Node* webview, bool visible) {
    const auto pixels = stage().windowSize();
    // The longer side is compared, so the result is the same in portrait and landscape.
    if (!webview ||
        (settings().platform == Platform::Ios && std::max(pixels.width, pixels.height) == smallIphonePixels)) {
        return false;
    }
    webview->setVisible(visible);
    return true;
}

} // namespace zandrel::ExternalFun
