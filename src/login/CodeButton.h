#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zandrel {

class Button;
class Json;

/// The one-time-code button of the phone pop-ups: held for a minute after any code button of the client has asked for a
/// code, with the seconds left in its title. It reads the shared clock only when told to (`checkBtnEnabled`), so a
/// request made meanwhile by another screen leaves a button that is already shown as it is.
class CodeButton {
public:
    static constexpr std::int64_t coolDownSeconds = 60;

    /// With `phoneText`, the button is enabled outside a countdown only while the phone holds ten characters or more.
    CodeButton(Button& button, std::function<std::string()> phoneText = {});

    /// Starts the countdown when the last code request of any screen was less than a minute ago.
    void checkBtnEnabled();
    /// Outside a countdown: enabled by the phone's length, or always when there is no phone rule.
    void checkBtnEnabledByMobile();
    void stop();
    [[nodiscard]] bool isCounting() const { return counting_; }

private:
    void tick();

    Button& button_;
    std::function<std::string()> phoneText_;
    bool counting_ = false;
};

namespace phoneCode {

/// The ten digits of a typed phone, or nothing (after a toast) when it is not exactly ten digits.
std::optional<std::string> checkedNumber(const std::string& typed);
/// What the unsigned code request of the password screens answered, for a toast; empty for nothing.
std::string unsignedReplyText(const Json& reply);
/// The query of that request: the purpose is always a password change.
std::string unsignedQuery(const std::string& account);
/// Every space removed.
std::string withoutSpaces(const std::string& text);

} // namespace phoneCode
} // namespace zandrel
