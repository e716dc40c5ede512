#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// What the catalog's "bankruptcy" holds for a player who has lost: the gift's packs, the wheel and the subsidy. The
/// account's "state.wheel" is the open wheel offer, "state.bankruptcyGift" the open offer of the gift, each bought
/// once, and "state.subsidy" holds the `day` and `count` of the claims.
class BankruptcyService : public Module {
public:
    explicit BankruptcyService(Sandbox& sandbox);

    /// For a player whom a hand's `loss`, in hundredths, has left too poor for the room: pushes the offer that the
    /// catalog's "atTable" names, "gift" or "wheel". False when there is none.
    bool offerAtTable(Account& account, std::int64_t loss);

private:
    /// Opens a wheel offer for a loss in hundredths, in place of any other. Its price is the least that it can pay.
    void offerWheel(Account& account, std::int64_t loss);
    const Json& rules() const;
    void sellGift();
    void sellWheel();
    void serveSubsidy();
    std::int64_t subsidiesToday(const Account& account) const;
    /// 0 for a player who has money enough.
    std::int64_t subsidiesLeft(const Account& account) const;
    std::int64_t today() const { return sandbox_.clock().localDay(sandbox_.clock().now()); }

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
