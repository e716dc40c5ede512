#pragma once

#include "protocol/LobbyRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The bonus balance, the claims of `SUB_GP_GET_BONUS`, and promo codes.
///
/// The account's "state.bonus" holds `balance`, of the collections their `count` and the time of the `last`, the
/// `offer` of the next one: its bonus id and amount, and the claim last `granted` of any kind, which a repeat of it is
/// answered with. The catalog's "bonusWallet" says what share of the balance one
/// collection turns into cash; its "promoCodes" are by code.
class BonusService : public Module {
public:
    /// Marks the bonus of that id as claimed and gives its cash, or gives nothing to refuse.
    using Claim = std::function<std::optional<std::int64_t>(Account&, std::uint32_t bonusId)>;

    explicit BonusService(Sandbox& sandbox);

    /// Serves the claims of one `GoldType`.
    void serveKind(std::uint32_t goldType, Claim claim) { claims_[goldType] = std::move(claim); }

private:
    std::int64_t collectable(const Account& account) const;
    /// What the next collection pays, fixed when it is first offered: an entry that the player has seen keeps its
    /// amount, however the balance grows meanwhile, and is paid so.
    std::int64_t offer(Account& account) const;
    void describe(Account& account, Json& userType) const;
    std::optional<std::int64_t> collect(Account& account, std::uint32_t bonusId) const;
    void claim(Link& link, Account& account, const CMD_GP_GetBonus& request);
    CMD_GP_RedemptionCodeResult redeem(Account& account, const std::string& code);

    Sandbox& sandbox_;
    std::map<std::uint32_t, Claim> claims_;
};

/// Changes the bonus balance, which is no cash until it is collected.
void addBonus(Account& account, std::int64_t amount);

} // namespace zandrel::sandbox
