/*
 * Edits text as code points in characters_, with the caret as an index from 0 to their count.
 * Typed text and keys arrive through the stage's text focus, and each change ends in refresh(),
 * which derives text_, the label and the visibility of placeholder and caret from that state and
 * asks for a layout. arrange() then slides the label inside a clipping window so that the caret
 * can be seen. Changes by the player raise Changed; setText() raises nothing.
 */
#include "engine/widgets/TextInput.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Box.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Arrangement.h"

namespace zandrel {
namespace {

constexpr char32_t maskCharacter = U'•';
constexpr float caretWidth = 3;
constexpr double blinkSeconds = 0.53;
constexpr const char* blinkTimer = "caret";

} // namespace

void TextInput::ctor() {
    addChild(window_ = create<Panel>());
    window_->setClipping(true);
    window_->addChild(placeholder_ = create<Label>());
    window_->addChild(label_ = create<Label>());
    window_->addChild(caret_ = create<Box>());
    for (Node* part : window_->children()) {
        part->setAnchor(anchor::topLeft);
    }
    // Needs all three parts, since it sets up both labels and refresh() touches the caret.
    setMultiline(false);
    caret_->setVisible(false);
    setTouchEnabled(true);
}

void TextInput::setText(std::string_view text) {
    // A maximum of 0 means no limit. Decoding comes before refresh() rewrites text_, so
    // setMaxLength() can pass text_ itself to have it cut.
    characters_ = utf8::decode(maxLength_ > 0 ? utf8::prefix(text, maxLength_) : text);
    moveCaret(characters_.size());
}

void TextInput::setPlaceholder(std::string text) {
    placeholder_->setText(std::move(text));
}

std::string TextInput::placeholder() const {
    return placeholder_->text();
}

void TextInput::setMaxLength(std::size_t length) {
    maxLength_ = length;
    setText(text_);
}

void TextInput::setMasked(bool masked) {
    masked_ = masked;
    refresh();
}

void TextInput::setMultiline(bool multiline) {
    multiline_ = multiline;
    label_->setOverflow(multiline ? Overflow::Wrap : Overflow::Visible);
    placeholder_->setOverflow(multiline ? Overflow::Wrap : Overflow::Shrink, leastFontSize);
    refresh();
}

void TextInput::onTouchPhase(TouchPhase phase) {
    if (phase == TouchPhase::Ended) {
        // The caret is placed before editing begins, because caretNearest() treats a tap on a
        // field not yet being edited differently.
        moveCaret(caretNearest(touch().location));
        beginEditing();
    }
}

void TextInput::beginEditing() {
    if (isEditing() || !acceptsInput()) {
        return;
    }
    stage().input().setTextFocus(*this, {.text = [this](std::string_view typed) { insert(typed); },
                                         .key = [this](Key key) { return handleKey(key); },
                                         .lost =
                                             [this] {
                                                 setFocused(false);
                                                 refresh();
                                                 raise(InputEvent::Ended);
                                             }});
    setFocused(true);
    refresh();
    raise(InputEvent::Began);
}

void TextInput::endEditing() {
    if (stage().input().textFocus() == this) {
        stage().input().clearTextFocus();
    }
}

// Decimal and Phone depend on the characters and the caret so far, so insert() has to ask for one
// character at a time. Pasting "1.2.3" into an empty Decimal field leaves "1.23".
bool TextInput::accepts(char32_t code) const {
    const bool digit = code >= '0' && code <= '9';
    switch (mode_) {
    case InputMode::Numeric: return digit;
    case InputMode::Decimal: return digit || (code == '.' && characters_.find('.') == std::u32string::npos);
    case InputMode::Phone: return digit || (code == '+' && caretIndex_ == 0 && !characters_.starts_with('+'));
    case InputMode::Email: return code > ' ' && code < 0x7f;
    case InputMode::Any: break;
    }
    return (code >= ' ' && code != 0x7f && code != utf8::replacement) || (code == '\n' && multiline_);
}

void TextInput::insert(std::string_view typed) {
    const auto before = characters_.size();
    for (const char32_t code : utf8::decode(typed)) {
        if (acceptsInput() && accepts(code) && (maxLength_ == 0 || characters_.size() < maxLength_)) {
            characters_.insert(caretIndex_++, 1, code);
        }
    }
    // A paste raises Changed once, and not at all if no character was accepted.
    if (characters_.size() != before) {
        refresh();
        raise(InputEvent::Changed);
    }
}

void TextInput::erase(std::size_t index) {
    // An index at the end erases nothing; handleKey() passes it for Backspace when the caret is at
    // the start.
    if (index < characters_.size() && acceptsInput()) {
        characters_.erase(index, 1);
        moveCaret(index);
        raise(InputEvent::Changed);
    }
}

bool TextInput::handleKey(Key key) {
    switch (key) {
    case Key::Enter:
        raise(InputEvent::Return);
        if (keepsKeyboardOnReturn_) {
            break;
        }
        [[fallthrough]];
    case Key::Tab:
    case Key::Back: endEditing(); break;
    case Key::Backspace: erase(caretIndex_ > 0 ? caretIndex_ - 1 : characters_.size()); break;
    case Key::Delete: erase(caretIndex_); break;
    // The floor of 1 keeps the unsigned index from wrapping at the start. On the right,
    // moveCaret() sets the bound.
    case Key::Left: moveCaret(std::max<std::size_t>(caretIndex_, 1) - 1); break;
    case Key::Right: moveCaret(caretIndex_ + 1); break;
    case Key::Home: moveCaret(0); break;
    case Key::End: moveCaret(characters_.size()); break;
    }
    return true;
}

void TextInput::moveCaret(std::size_t index) {
    caretIndex_ = std::min(index, characters_.size());
    refresh();
}

void TextInput::raise(InputEvent event) {
    // The copy lets the callback replace onEvent_ while it runs.
    if (const auto callback = onEvent_; callback && lifetime().isAlive()) {
        callback(event);
    }
}

// A masked text has one mask for each character, so caret indexes fit both forms.
std::string TextInput::shown(std::size_t count) const {
    return utf8::encode(masked_ ? std::u32string(count, maskCharacter) : characters_.substr(0, count));
}

/// Where the first `count` characters end: how far along their last line, and how far down that line's bottom is.
Size TextInput::extentOf(std::size_t count) const {
    const auto& style = label_->style();
    const float width = multiline_ ? window_->width() : 0;
    const auto metricsOf = [&](std::size_t length) {
        return measurer().measure({.spans = {{shown(length)}}, .style = style, .width = width});
    };
    const int lines = metricsOf(count).lines;
    // Walks back to the shortest beginning that already has as many lines. If "hello wo" just
    // fits, "hello world" has two lines and the walk stops at 8; the search for a space then moves
    // the start to 6, where "world" begins.
    std::size_t lineStart = lines > 1 ? count : 0;
    while (lineStart > 0 && metricsOf(lineStart).lines == lines && characters_[lineStart - 1] != '\n') {
        --lineStart;
    }
    // A word that did not fit went to the last line whole.
    const auto space = lineStart > 0 ? characters_.find_last_of(U" \n", lineStart - 1) : std::u32string::npos;
    lineStart = space == std::u32string::npos ? lineStart : space + 1;
    // Cut in bytes of UTF-8, not in characters: with five masks and a line start of 2, 6 of 15
    // bytes go.
    const auto line = shown(count).substr(shown(lineStart).size());
    return {line.empty() ? 0 : measureText(line, style).width,
            style.size * style.lineHeight * static_cast<float>(lines)};
}

std::size_t TextInput::caretNearest(Vec2 world) const {
    // The first tap goes to the end, where typing most often goes on.
    if (multiline_ || !isEditing()) {
        return characters_.size();
    }
    const float x = label_->toLocal(world).x;
    std::size_t index = 0;
    // The caret passes a character once the tap is beyond its middle: for one from 20 to 30, x =
    // 24 stays before it and x = 26 goes after it.
    while (index < characters_.size() && (extentOf(index).width + extentOf(index + 1).width) / 2 < x) {
        ++index;
    }
    return index;
}

void TextInput::refresh() {
    text_ = utf8::encode(characters_);
    label_->setText(shown(characters_.size()));
    placeholder_->setVisible(characters_.empty());
    caret_->setVisible(isEditing());
    // Shown in full after each change, so the caret does not vanish while the player types.
    caret_->setOpacity(255);
    if (isEditing()) {
        every(
            blinkSeconds, [this] { caret_->setOpacity(255 - caret_->opacity()); }, blinkTimer);
    } else {
        unschedule(blinkTimer);
    }
    invalidateLayout();
}

// Asks for the height of one line even when multiline; more room has to come from the layout.
Size TextInput::measure(Size /*limit*/) {
    constexpr float usualWidth = 400;
    const Size padding = flow().padding.total();
    return {usualWidth + padding.width, label_->style().size * label_->style().lineHeight + padding.height};
}

void TextInput::arrange() {
    Widget::arrange();
    const auto& padding = flow().padding;
    const Size room{std::max(1.f, width() - padding.total().width), std::max(1.f, height() - padding.total().height)};
    window_->setPosition(padding.left, padding.bottom);
    arrangement::giveSize(*window_, room);
    label_->setBox({multiline_ ? room.width : 0, 0});
    placeholder_->setBox({room.width, 0});
    placeholder_->setPosition(0, multiline_ ? room.height : (room.height + placeholder_->height()) / 2);

    // The text slides so that the caret stays in view.
    const float lineHeight = label_->style().size * label_->style().lineHeight;
    // Without editing the caret counts as being at the start, so a long text shows its beginning.
    const Size caret = isEditing() ? extentOf(caretIndex_) : Size(0, lineHeight);
    const bool centred = !multiline_ && placeholder_->hAlign() == HAlign::Center;
    const float start = centred ? std::max(0.f, room.width - label_->width()) / 2 : 0;
    // In a room of 200, a caret 260 along moves the text to 200 - 3 - 260 = -63, so the caret ends
    // at the right edge. If lines reach 120 down in a room of 100, the top goes to 120 and the
    // caret's line rests on the bottom.
    const Vec2 corner(multiline_ ? 0 : std::min(start, room.width - caretWidth - caret.width),
                      multiline_ ? std::max(room.height, caret.height) : (room.height + lineHeight) / 2);
    label_->setPosition(corner);
    caret_->setFill(label_->style().fill);
    caret_->setSize({caretWidth, lineHeight});
    // The extent reaches the bottom of the caret's line, so one line height is added to get its
    // top: on the third line of 40, 40 - 120 = -80.
    caret_->setPosition(corner + Vec2(caret.width, lineHeight - caret.height));
    window_->arrangeIfNeeded();
}

} // namespace zandrel
