#pragma once

#include "engine/widgets/Widget.h"

#include <concepts>
#include <initializer_list>

namespace zandrel {

/// A widget's name, and what a click on it does: any callable, or a method of a node that the layout is in.
class ButtonBinding {
public:
    template <std::invocable Fn>
    ButtonBinding(std::string_view name, Fn fn) : name_(name), handlerFor_([fn](Node&) { return Handler(fn); }) {}

    template <typename Owner, typename Method>
    ButtonBinding(std::string_view name, Method Owner::*method)
        : name_(name), handlerFor_([method](Node& root) { return Handler(std::bind(method, &ownerOf<Owner>(root))); }) {
    }

    [[nodiscard]] std::string_view name() const { return name_; }
    [[nodiscard]] std::function<void()> handlerFor(Node& root) const { return handlerFor_(root); }

private:
    using Handler = std::function<void()>;

    template <typename Owner>
    static Owner& ownerOf(Node& root) {
        for (auto* node = &root; node; node = node->parent()) {
            if (auto* owner = dynamic_cast<Owner*>(node)) {
                return *owner;
            }
        }
        throw std::logic_error("add " + root.path() + " to its owner before binding its buttons");
    }

    std::string_view name_;
    std::function<Handler(Node&)> handlerFor_;
};

enum class ClickSound { On, Off };

/// Finds each widget below `root` (and throws if it cannot), tags them from 100 in list order, and makes a click play
/// the click sound and then run the handler.
///
///     bindButtons(*root, {{"btn_close", &MailLayer::close}, {"btn_next", [this] { showPage(page_ + 1); }}});
void bindButtons(Node& root, std::initializer_list<ButtonBinding> bindings, ClickSound sound = ClickSound::On);
/// One widget, untagged.
void bindButton(Widget& button, std::function<void()> handler);

/// The node at `sign`, a path of direct children such as "Panel_text/Text_time". Throws when there is none.
Node& findByPath(Node& parent, std::string_view sign);
void performWithDelay(Node& node, std::function<void()> callback, double delay);

Widget& funAddTouchEventListener(Node& parent, std::string_view sign, std::function<void(Widget&, TouchPhase)> handle);
/// After a click the widget is deaf for a tenth of a second. No sound is played.
void funAddClickEventListener(Widget& sender, std::function<void(Widget&)> handle);
Widget& funAddChildListener(Node& parent, std::string_view sign, std::function<void(Widget&)> handle);
Widget& funAddChildListenerWithTag(Node& parent, std::string_view sign, int tag, std::function<void(Widget&)> handle);

namespace ExternalFun {

/// A disabled button is dimmed, or with `hide` hidden.
void enableBtn(Widget& button, bool enable = false, bool hide = false);

} // namespace ExternalFun
} // namespace zandrel
