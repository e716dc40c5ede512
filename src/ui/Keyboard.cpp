/*
 * Turns taps on the pad and keys of the computer's keyboard into edits of text_. Digits go through
 * type and deletions through erase, and both end in setInputText, which stores the new text and
 * reports it. finish hides the pad and reports the end of the input.
 */
#include "ui/Keyboard.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Stage.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel {

void Keyboard::ctor() {
    setName("Keyboard");
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/Keyboard.csb", *this);
    for (char digit = '0'; digit <= '9'; ++digit) {
        bindButton(*root->require<Widget>(std::string("Button_") + digit), [this, digit] { type(digit); });
    }
    bindButtons(*root, {{"Button_del", &Keyboard::erase}, {"Button_ok", &Keyboard::finish}});
    // The backdrop takes every tap around the pad, so that a tap beside it ends the typing and reaches nothing else.
    root->require<Widget>("panel_major")->onClick([this] { finish(); });
}

void Keyboard::open() {
    setVisible(true);
    const auto typeDigits = [this](std::string_view typed) {
        for (const char character : typed) {
            // Characters other than digits are skipped one by one, so "1a2" types 1 and 2.
            if (character >= '0' && character <= '9') {
                type(character);
            }
        }
    };
    stage().input().setTextFocus(*this, {.text = typeDigits, .key = [this](Key key) { return handleKey(key); }});
}

bool Keyboard::handleKey(Key key) {
    switch (key) {
    case Key::Backspace: erase(); return true;
    case Key::Enter:
    case Key::Tab: finish(); return true;
    default: return false;
    }
}

void Keyboard::setInputText(std::string text) {
    // text_ gets a copy and the callback gets the parameter, so a callback that changes text_ does
    // not alter the string it is reading.
    text_ = text;
    if (const auto callback = onChanged_) {
        callback(text);
    }
}

void Keyboard::type(char digit) {
    // Only added digits are limited. If setInputText loads "12345" with a limit of 4, digits are
    // refused until two have been erased.
    if (utf8::length(text_) < maxLen_) {
        setInputText(text_ + digit);
    }
}

void Keyboard::erase() {
    // The empty case is split off because 0 - 1 would wrap around in an unsigned length. It still
    // reports a change.
    setInputText(text_.empty() ? "" : std::string(utf8::prefix(text_, utf8::length(text_) - 1)));
}

void Keyboard::finish() {
    setVisible(false);
    if (const auto callback = onEnded_) {
        callback();
    }
}

} // namespace zandrel
