#include "sandbox/login/OneTimeCodes.h"

#include "engine/io/Digest.h"
#include "protocol/Limits.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int64_t validSeconds = 600;

bool isPhone(std::string_view text) {
    return text.size() == yl::LEN_MOBILE_PHONE && text.starts_with("91") &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

Json outcome(Json reply, bool sent) {
    return reply.set("data", Json::object({{"rs", sent ? 1 : 0}}));
}

} // namespace

OneTimeCodes::OneTimeCodes(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.web().action("GetCode_New", [this](const WebCall& call) {
        const auto phone = call.text("Mobile");
        const bool isSigned = call.text("Sign") == md5Hex(phone + sandbox_.setting("SmsSignKey"));
        return isSigned ? sendCode(phone) : outcome(failure("Invalid sign"), false);
    });
    // The KYC form and the password screens of the login and of the safe box ask without a sign, naming what the code
    // is for.
    sandbox.web().action("getcode_new", [this](const WebCall& call) {
        if (const auto type = call.text("type"); type != "1" && type != "2" && type != "3") {
            return outcome(failure("Wrong request type"), false);
        }
        return sendCode(call.text("Mobile"));
    });
    sandbox.commands().add("code DIGITS", [this](CommandLine& line) { fixedCode_ = line.word(); });
}

std::string OneTimeCodes::issue(const std::string& phone) {
    // The seeded generator still takes the draw that the code once did, so that a seed repeats what it always has.
    sandbox_.random().between(100'000, 999'999);
    // Six digits from the system's random source: the seeded generator's outputs would tell one code from another.
    const auto code = fixedCode_.value_or(std::to_string(100'000 + secureRandomBelow(900'000)));
    issued_[phone] = {code, sandbox_.clock().now() + validSeconds};
    sandbox_.console.emit(fmt::format("One-time code for +{}: {}", phone, code));
    return code;
}

std::optional<std::string> OneTimeCodes::current(const std::string& phone) const {
    const auto found = issued_.find(phone);
    if (found == issued_.end() || sandbox_.clock().now() > found->second.expiry ||
        found->second.wrongTries >= mostWrongTries) {
        return std::nullopt;
    }
    return found->second.code;
}

OneTimeCodes::Check OneTimeCodes::check(const std::string& phone, const std::string& code) {
    const auto found = issued_.find(phone);
    if (found == issued_.end()) {
        return Check::Wrong;
    }
    Issued& issued = found->second;
    if (issued.wrongTries >= mostWrongTries) {
        return Check::Void;
    }
    if (sandbox_.clock().now() > issued.expiry) {
        return issued.code == code ? Check::Expired : Check::Wrong;
    }
    if (issued.code == code) {
        return Check::Accepted;
    }
    return ++issued.wrongTries >= mostWrongTries ? Check::Void : Check::Wrong;
}

std::string OneTimeCodes::refusal(Check outcome) {
    switch (outcome) {
    case Check::Expired: return "The verification code has expired";
    case Check::Void: return "The verification code was entered wrongly too often";
    case Check::Accepted:
    case Check::Wrong: break;
    }
    return "Wrong verification code";
}

Json OneTimeCodes::sendCode(const std::string& phone) {
    if (!isPhone(phone)) {
        return outcome(failure("Wrong phone number"), false);
    }
    issue(phone);
    return outcome(success().set("msg", "The OTP has been sent to your phone."), true);
}

} // namespace zandrel::sandbox
