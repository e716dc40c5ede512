/*
 * Implements a tappable field made of two labels and a blinking cursor, and the function that
 * swaps it in for a layout's TextInput. A tap reaches onClicked, which makes the Keyboard on first
 * use and opens it; from then on the keyboard's callbacks drive onTyped for a change and endInput
 * at the end. The text label itself stores the input, and the placeholder and cursor are switched
 * as input begins and ends. The keyboard hangs from the running scene, not from the field, so
 * onExit has to remove it.
 */
#include "ui/InputLabel.h"

#include "engine/scene/Box.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "foundation/ZOrders.h"
#include "presentation/Layouts.h"
#include "ui/Keyboard.h"

namespace zandrel {
namespace {

constexpr float placeholderShrink = 4;
constexpr Color placeholderGrey{128, 128, 128};
constexpr float cursorWidth = 4;
constexpr int blinksPerSecond = 2;
/// Over the pop-ups, whose fields it serves, and under the touch filter.
constexpr int keyboardZOrder = yl::ZORDER::Z_INVITE_DLG - 1;

constexpr std::size_t longestInput = 99'999;
constexpr float leastFieldHeight = 40;
constexpr float extraFieldHeight = 10;

Color opaque(Color color) {
    // Only the three colour channels are carried over, so an alpha in the given colour is dropped.
    return {color.r, color.g, color.b};
}

/// Puts `successor` where `node` is among its siblings, which decides its place in a row or column.
void addInPlaceOf(const Node& node, std::shared_ptr<Node> successor) {
    const auto siblings = node.parent()->children();
    const int zOrder = node.zOrder();
    node.parent()->addChild(std::move(successor), zOrder);
    // The successor has joined behind its equals in z-order. Moving each later equal up by one and
    // back sends it behind the successor: A, node, B, successor becomes A, node, successor, B.
    // Siblings of another z-order need no move.
    for (auto later = std::ranges::find(siblings, &node) + 1; later != siblings.end(); ++later) {
        if ((*later)->zOrder() == zOrder) {
            (*later)->setZOrder(zOrder + 1);
            (*later)->setZOrder(zOrder);
        }
    }
}

void copyLook(TextInput& field, InputLabel& input) {
    input.setName(field.name());
    input.setVisible(field.isVisible());
    input.setAnchor(field.anchor());
    input.setPosition(field.position());
    input.setFlow(field.flow());
    input.attach(*field.attachment<Placement>());
    input.background().setStyle(field.background().style());
    input.setPlaceholderFontColor(field.placeholderLabel().style().fill.from);

    // Only the field knows the key of its placeholder and how it looks in each state, so it is kept to be asked.
    const auto model = std::static_pointer_cast<TextInput>(field.shared_from_this());
    // The lambda owns a share of the field, which keeps it alive after replaceInputLabel has taken
    // it out of the tree.
    setTextSource(*input.require("placeholder"), [model] {
        relabel(*model);
        return model->placeholder();
    });
    if (const auto* look = field.attachment<StateLook>()) {
        // The state is applied to the kept field first, and the resulting background is then
        // copied to the input. `apply` is captured by value, while `input` can be a reference
        // because the attachment is its own.
        input.attach(StateLook{[model, &input, apply = look->apply](Node&, WidgetState state) {
            apply(*model, state);
            input.background().setStyle(model->background().style());
        }});
    }
}

} // namespace

void InputLabel::ctor() {
    setAnchor(anchor::left);
    setSize(params_.size);
    const auto color = opaque(params_.fontColor);
    // The placeholder is 4 smaller than the text: with the default size of 26 it gets 22.
    placeholder_ = add<Label>("", TextStyle{.size = params_.fontSize - placeholderShrink, .fill = placeholderGrey});
    // copyLook finds the label by this name.
    placeholder_->setName("placeholder");
    placeholder_->setOverflow(Overflow::Shrink, leastFontSize);
    setPlaceholder(params_.placeholderString);
    text_ = add<Label>("", TextStyle{.size = params_.fontSize, .fill = color});
    text_->setOverflow(Overflow::Visible);
    for (auto* label : {placeholder_, text_}) {
        label->setAnchor(anchor::left);
        label->setAlign(params_.alignCenter ? HAlign::Center : HAlign::Left);
    }
    // The cursor is as high as a digit in the text's style, so text_ must exist before it.
    cursor_ = add<Box>(BoxStyle{.fill = color}, Size{cursorWidth, measureText("1", text_->style()).height});
    cursor_->setName("cursor");
    cursor_->setAnchor(anchor::left);
    cursor_->setVisible(false);
    setTouchEnabled(true);
}

void InputLabel::arrange() {
    const auto& padding = flow().padding;
    const auto place = [&](Label& label, Vec2 offset) {
        // Centred labels ignore the horizontal offset. Otherwise it moves the label and narrows
        // its box: a field 250 wide without padding and with an offset of 10 gets a box of 240
        // that starts at 10.
        const float shift = params_.alignCenter ? 0 : offset.x;
        label.setBox({std::max(1.0F, width() - padding.total().width - shift), 0});
        label.setPosition(padding.left + shift, height() / 2 + offset.y);
    };
    place(*placeholder_, params_.placeholderOffset);
    place(*text_, params_.textOffset);
    // The cursor is placed from the text's position and box, so it comes last.
    moveCursor();
}

void InputLabel::moveCursor() {
    const float extent = getText().empty() ? 0 : text_->textSize().width;
    // Centred text starts after half of the free room. In a box of 240 a text of 100 starts 70 in
    // and the cursor stands at 170; with no text the cursor stands in the middle, at 120.
    const float start = text_->position().x + (params_.alignCenter ? (text_->width() - extent) / 2 : 0);
    cursor_->setPosition(start + extent, height() / 2);
}

void InputLabel::setPlaceholder(std::string text) {
    setMessage(*placeholder_, std::move(text));
}

void InputLabel::setPlaceholderFontColor(Color color) {
    placeholder_->setTextColor(opaque(color));
}

void InputLabel::setFontColor(Color color) {
    text_->setTextColor(opaque(color));
}

void InputLabel::onExit() {
    if (keyboard_) {
        keyboard_->removeFromParent();
    }
}

void InputLabel::createKeyboard() {
    // onClicked is public and may be called while the field is not running. No keyboard is made
    // then, which is why onClicked tests keyboard_ again.
    if (keyboard_ || !isRunning()) {
        return;
    }
    keyboard_ = stage().runningScene()->addChild(create<Keyboard>(), keyboardZOrder);
    keyboard_->setVisible(false);
    keyboard_->setMaxLen(params_.maxLen);
    // Both callbacks hold a bare `this`, so the keyboard must not outlast the field; onExit sees
    // to that.
    keyboard_->setOnInputChangedCallback([this](const std::string& text) { onTyped(text); });
    keyboard_->setOnInputEndedCallback([this] { endInput(); });
}

void InputLabel::onTouchPhase(TouchPhase phase) {
    if (phase == TouchPhase::Ended) {
        onClicked();
    }
}

void InputLabel::onClicked() {
    createKeyboard();
    placeholder_->setVisible(false);
    setFocused(true);
    cursor_->stopAllActions();
    cursor_->setVisible(true);
    cursor_->runAction(act::forever(act::blink(1, blinksPerSecond)));
    if (keyboard_) {
        keyboard_->updateLanguage();
        keyboard_->open();
        // This comes straight back through onTyped, which places the cursor and calls onChanged_,
        // so the owner hears of the text before onBegan_ runs.
        keyboard_->setInputText(getText());
    }
    if (const auto callback = onBegan_) {
        callback();
    }
}

void InputLabel::onTyped(const std::string& text) {
    setText(text);
    moveCursor();
    if (const auto callback = onChanged_) {
        callback(*this, text);
    }
}

void InputLabel::endInput() {
    setFocused(false);
    cursor_->stopAllActions();
    cursor_->setVisible(false);
    // The placeholder was hidden when the input began and returns only if nothing was entered.
    if (getText().empty()) {
        placeholder_->setVisible(true);
    }
    if (const auto callback = onEnded_) {
        callback(*this);
    }
}

InputLabel* ExternalFun::replaceInputLabel(TextInput& textField, const InputLabelOptions& options) {
    // The field's size is read below, so its layout has to be up to date.
    textField.layoutNow();
    const auto& style = textField.textLabel().style();
    // A field 36 high grows to 46, while one of 40 keeps its height.
    const float height = textField.height() + (textField.height() < leastFieldHeight ? extraFieldHeight : 0);
    // A greatest length of 0 would make the keypad refuse each digit, since it adds one only below
    // the limit, so 0 is turned into longestInput.
    const auto input = create<InputLabel>(InputLabelParams{
        .size = {options.newWidth.value_or(textField.width()), height},
        .fontSize = options.fontSize.value_or(style.size),
        .fontColor = style.fill.from,
        .textOffset = options.textOffset,
        .placeholderOffset = options.placeholderOffset,
        .maxLen = textField.maxLength() == 0 ? longestInput : textField.maxLength(),
        .alignCenter = options.alignCenter || textField.placeholderLabel().hAlign() == HAlign::Center,
    });
    copyLook(textField, *input);
    // The old field must still have its parent here, because the parent and the place among the
    // siblings are read from it. It is removed afterwards.
    addInPlaceOf(textField, input);
    textField.removeFromParent();
    // The parent holds the input by now, so the plain pointer stays valid after the local share is
    // gone.
    return input.get();
}

} // namespace zandrel
