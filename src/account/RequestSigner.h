#pragma once

#include "account/AccountInfo.h"

namespace zandrel {

struct Signature {
    std::string time; ///< Local time, 14 digits from the year to the second.
    std::string sign;
};

/// The parts of web queries that prove who asks.
class RequestSigner {
public:
    explicit RequestSigner(const AccountInfo& account) : account_(account) {}

    /// "time=…&sign=…"
    [[nodiscard]] static std::string urlUnLoginSignParam();
    [[nodiscard]] static Signature useridSign(std::uint32_t userid);
    /// "userid=…&dypass=…". It holds the session credential: never log it.
    [[nodiscard]] std::string urlUserIdSignParam() const;
    /// "gameid=…&dypass=…", likewise.
    [[nodiscard]] std::string urlGameIdSignParam() const;

private:
    const AccountInfo& account_;
};

} // namespace zandrel
