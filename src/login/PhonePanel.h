#pragma once

#include <optional>
#include <string>

namespace zandrel {

class InputLabel;
class Node;
class Widget;

/// The inputs of the phone login. A phone that has logged in on this device is offered without the code row.
class PhonePanel {
public:
    struct Credentials {
        std::string account; ///< "91" and ten digits.
        std::string code;    ///< Empty for a remembered phone.
    };

    explicit PhonePanel(Node& panel);
    PhonePanel(const PhonePanel&) = delete;
    PhonePanel& operator=(const PhonePanel&) = delete;

    /// Fills in the saved number, and shows the controls that go with it.
    void resetLoginBtn();
    /// Forgets the saved account, in memory only, and lets the number be changed.
    void switchAccount();
    /// Holds the code button, with a countdown, while the last code request of any screen is recent.
    void checkBtnEnabled();

    /// These two tell the player what is wrong with the inputs when they give nothing.
    [[nodiscard]] std::optional<std::string> checkedAccount() const;
    [[nodiscard]] std::optional<Credentials> checkedCredentials() const;

private:
    void trackInputs();
    void checkBtnEnabledByMobile();
    void countDown();

    Node& panel_;
    InputLabel* number_;
    InputLabel* code_;
    Widget* codeButton_;
    Node* codeCaption_;
    bool remembered_ = false;
};

} // namespace zandrel
