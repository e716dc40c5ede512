#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The catalog's "grants": what a referral gift (by its `configid`), the registration reward and a ranking reward
/// (by its `dateid` and `typeid`) pay, each claimed once. `gold` is in hundredths. A ranking reward is paid only to a
/// player who holds it: an entry of the account's "state.rankingRewards", such as {"dateid": 20250309, "typeid": 1}.
class GrantService : public Module {
public:
    explicit GrantService(Sandbox& sandbox);

private:
    /// Pays `grant` once for `what`; the reply gives the new balance and diamonds only where they changed.
    Json pay(Account& account, const std::string& what, const Json& grant);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
