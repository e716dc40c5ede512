#pragma once

#include "protocol/LobbyRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The gifts of the VIP levels, and the catalog's "vip": its `cards`, and `remind`, which has a gift that is due
/// offered at the login. The account's "state.vipGifts" holds the times of the last claims under the user type's keys,
/// and "state.vipCard" the card's `id`, the `day` of its purchase and the day last `collected`.
class VipService : public Module {
public:
    explicit VipService(Sandbox& sandbox);

private:
    /// The player's row of the level table, or null.
    const Json* levelOf(const Account& account) const;
    /// `gift` is 0 for the daily one, 1 the weekly and 2 the monthly.
    bool isDue(const Account& account, std::size_t gift) const;
    void describeGifts(Account& account, Json& userType) const;
    void claimGift(Link& link, Account& account, const CMD_GP_GetSVIPBonus& request) const;

    const Json& cards() const;
    const Json* cardOf(const Account& account) const;
    std::int64_t daysLeft(const Account& account) const;
    bool canCollect(const Account& account) const;
    void sellCards();
    void describeCard(Account& account, Json& userType) const;
    std::optional<std::int64_t> collect(Account& account, std::uint32_t bonusId) const;

    std::int64_t today() const { return sandbox_.clock().localDay(sandbox_.clock().now()); }

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
