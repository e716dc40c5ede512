#pragma once

#include <functional>

namespace zandrel {

class Node;

/// What the computer's keyboard stands for on a keypad of digits.
struct KeypadKeys {
    std::function<void(int)> digit;
    /// Backspace: the key that takes the last digit back.
    std::function<void()> erase;
    /// Enter: the keypad's confirm key, or what the keypad does once its last digit is in.
    std::function<void()> confirm;
};

/// From now on, and while `panel` shows, the digits typed on the computer's keyboard go to the keypad as its digit
/// keys would, other characters are passed over, and Backspace and Enter stand for its keys of the same meaning. A
/// tap beside the panel takes the keyboard away.
void typeIntoKeypad(Node& panel, KeypadKeys keys);
/// Takes the keyboard from `panel`, if it has it.
void stopTypingInto(const Node& panel);

} // namespace zandrel
