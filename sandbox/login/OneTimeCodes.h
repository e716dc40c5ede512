#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// Stands in for the SMS gateway: a code goes to the console. After the command `code DIGITS` every code is that one.
class OneTimeCodes : public Module {
public:
    /// How many wrong tries the phone's code takes, from every link and for every use, before it is void.
    static constexpr int mostWrongTries = 5;

    enum class Check { Accepted, Wrong, Expired, Void };

    explicit OneTimeCodes(Sandbox& sandbox);

    /// Makes a code for the phone, in place of any earlier one.
    std::string issue(const std::string& phone);
    /// The phone's last code, for ten minutes, unless too many wrong tries made it void.
    std::optional<std::string> current(const std::string& phone) const;
    /// Checks a code for the phone. Use does not spend a code, because a reconnect repeats the last request; a wrong
    /// one counts against the phone's code, which the `mostWrongTries`-th makes void until a new one is asked for.
    Check check(const std::string& phone, const std::string& code);
    bool accepts(const std::string& phone, const std::string& code) { return check(phone, code) == Check::Accepted; }
    /// The refusal of a code that is not accepted, a key of the client's texts.
    static std::string refusal(Check outcome);

private:
    struct Issued {
        std::string code;
        std::int64_t expiry;
        int wrongTries = 0;
    };

    Json sendCode(const std::string& phone);

    Sandbox& sandbox_;
    std::map<std::string, Issued> issued_;
    std::optional<std::string> fixedCode_;
};

} // namespace zandrel::sandbox
