/*
 * Connects widgets to handlers, by node name for whole layouts or by a slash-separated path for
 * single widgets. The path functions resolve through findByPath and then cast to Widget, so a
 * missing node and a node of another kind both end in an exception. bindButtons and bindButton can
 * put the click sound in front of the handler, while the fun* functions add none.
 */
#include "presentation/Buttons.h"

#include "foundation/Text.h"
#include "presentation/Sounds.h"

namespace zandrel {
namespace {

constexpr int firstButtonTag = 100;
constexpr double deafSeconds = 0.1;
constexpr int dimmedOpacity = 125;

Widget& widgetAt(Node& parent, std::string_view sign) {
    return dynamic_cast<Widget&>(findByPath(parent, sign));
}

} // namespace

// Each handler is resolved against `root` here and not at the click, so binding a method throws at
// once if `root` is not yet below its owner.
void bindButtons(Node& root, std::initializer_list<ButtonBinding> bindings, ClickSound sound) {
    int tag = firstButtonTag;
    for (const auto& binding : bindings) {
        auto* button = root.require<Widget>(binding.name());
        button->setTag(tag++);
        if (sound == ClickSound::On) {
            bindButton(*button, binding.handlerFor(root));
        } else {
            button->onClick(binding.handlerFor(root));
        }
    }
}

void bindButton(Widget& button, std::function<void()> handler) {
    button.onClick([handler = std::move(handler)] {
        ExternalFun::playClickEffect();
        handler();
    });
}

Node& findByPath(Node& parent, std::string_view sign) {
    if (sign.starts_with('/')) {
        throw std::invalid_argument("invalid signature!");
    }
    auto* node = &parent;
    // One trailing slash is dropped, so "Panel_text/" asks for the same node as "Panel_text".
    for (const auto& name : appdf::split(sign.ends_with('/') ? sign.substr(0, sign.size() - 1) : sign, '/')) {
        node = node->childByName(name);
        if (!node) {
            log::info("node not found {}", name);
            throw std::runtime_error(fmt::format("can not find {}", sign));
        }
    }
    return *node;
}

void performWithDelay(Node& node, std::function<void()> callback, double delay) {
    node.runAction(act::after(delay, std::move(callback)));
}

Widget& funAddTouchEventListener(Node& parent, std::string_view sign, std::function<void(Widget&, TouchPhase)> handle) {
    auto& widget = widgetAt(parent, sign);
    widget.onTouch([&widget, handle = std::move(handle)](TouchPhase phase) { handle(widget, phase); });
    return widget;
}

void funAddClickEventListener(Widget& sender, std::function<void(Widget&)> handle) {
    sender.onClick([&sender, handle = std::move(handle)] {
        // Touch goes off and the timer is set before the handler runs. The timer turns touch on
        // again whatever the handler did, so a handler cannot keep the widget deaf with
        // setTouchEnabled(false).
        sender.setTouchEnabled(false);
        sender.after(deafSeconds, [&sender] { sender.setTouchEnabled(true); });
        handle(sender);
    });
}

Widget& funAddChildListener(Node& parent, std::string_view sign, std::function<void(Widget&)> handle) {
    auto& widget = widgetAt(parent, sign);
    funAddClickEventListener(widget, std::move(handle));
    return widget;
}

Widget& funAddChildListenerWithTag(Node& parent, std::string_view sign, int tag, std::function<void(Widget&)> handle) {
    auto& widget = funAddChildListener(parent, sign, std::move(handle));
    widget.setTag(tag);
    return widget;
}

void ExternalFun::enableBtn(Widget& button, bool enable, bool hide) {
    button.setEnabled(enable);
    // Only a disabled button with `hide` disappears; disabled without `hide` it stays visible at
    // opacity 125.
    button.setVisible(enable || !hide);
    button.setOpacity(enable ? 255 : dimmedOpacity);
}

} // namespace zandrel
