#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// Stands in for the SMS gateway: a code goes to the console. After the command `code DIGITS` every code is that one.
class OneTimeCodes : public Module {
public:
    explicit OneTimeCodes(Sandbox& sandbox);

    /// Makes a code for the phone, in place of any earlier one.
    std::string issue(const std::string& phone);
    /// The phone's last code, for ten minutes. Use does not spend it, because a reconnect repeats the last request.
    std::optional<std::string> current(const std::string& phone) const;
    bool accepts(const std::string& phone, const std::string& code) const { return current(phone) == code; }
    /// The phone's last code was this one, but its ten minutes are over.
    bool expired(const std::string& phone, const std::string& code) const;

private:
    struct Issued {
        std::string code;
        std::int64_t expiry;
    };

    Json sendCode(const std::string& phone);

    Sandbox& sandbox_;
    std::map<std::string, Issued> issued_;
    std::optional<std::string> fixedCode_;
};

} // namespace zandrel::sandbox
