#pragma once

#include "protocol/LobbyRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The catalog's "firstCharge": one tier can be bought, once, and then pays three shares into the bonus balance, one a
/// day. The account's "state.firstCharge" holds the `tier` (from 1), the shares `claimed` and the `day` of the last.
/// Its `gifts`, amounts in hundredths, are first-charge bonuses that the player claims once each.
class FirstChargeService : public Module {
public:
    explicit FirstChargeService(Sandbox& sandbox);

private:
    CMD_GP_UserFirstCashResult offerOf(const Account& account) const;
    void sendOffer(Link& link, const Account& account) const;
    void claim(Link& link) const;
    void describeGifts(Account& account, Json& userType) const;
    std::optional<std::int64_t> claimGift(Account& account, std::uint32_t bonusId) const;
    std::int64_t today() const { return sandbox_.clock().localDay(sandbox_.clock().now()); }

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
