#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The seven-day sign-in, while the catalog's "signIn.open" is true. A day pays whole rupees within its row of
/// "configs.1.arrDay". The account's "state.signIn" holds the `days` of this cycle and the `last` day claimed.
class SignInService : public Module {
public:
    explicit SignInService(Sandbox& sandbox);

private:
    bool isOpen() const;
    bool isDue(const Account& account) const;
    /// A full cycle starts again on the next day.
    std::int64_t daysClaimed(const Account& account) const;
    void describe(Account& account, Json& userType) const;
    std::optional<std::int64_t> claim(Account& account);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
