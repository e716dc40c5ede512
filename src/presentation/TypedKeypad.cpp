/*
 * Routes typed text and two keys to a keypad's callbacks while its panel holds the stage's text
 * focus.
 */
#include "presentation/TypedKeypad.h"

#include "engine/scene/Stage.h"

#include <string_view>

namespace zandrel {

void typeIntoKeypad(Node& panel, KeypadKeys keys) {
    const auto typeDigits = [digit = std::move(keys.digit)](std::string_view typed) {
        for (const char character : typed) {
            // A typed "1a2" calls `digit` with 1 and then with 2.
            if (character >= '0' && character <= '9' && digit) {
                digit(character - '0');
            }
        }
    };
    const auto useKey = [erase = std::move(keys.erase), confirm = std::move(keys.confirm)](Key key) {
        const auto* action = key == Key::Backspace ? &erase : key == Key::Enter ? &confirm : nullptr;
        // A key without a callback is reported as unhandled, like a key that the keypad doesn't
        // know.
        if (!action || !*action) {
            return false;
        }
        (*action)();
        return true;
    };
    stage().input().setTextFocus(panel, {.text = typeDigits, .key = useKey});
}

void stopTypingInto(const Node& panel) {
    auto& input = stage().input();
    // Another panel may have taken the focus since, and must keep it.
    if (input.textFocus() == &panel) {
        input.clearTextFocus();
    }
}

} // namespace zandrel
