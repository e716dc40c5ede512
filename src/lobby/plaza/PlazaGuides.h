#pragma once

#include "engine/core/Lifetime.h"
#include "lobby/plaza/PlazaOpeners.h"

namespace zandrel {

/// Leads the player from one offer to the next.
class PlazaGuides : public PlazaOpeners {
public:
    using PlazaOpeners::PlazaOpeners;

    /// The pop-ups that follow a login. None shows while the player still has a seat from an earlier session.
    void StartGuider(bool newAccount);

    /// The withdrawal binding, then a table if it was completed and relief money if not.
    void GuiderWithdrawBinding();
    /// Without `remainingTimes` the server is asked, and the scene deals with its answer.
    void GuiderBankRuptReward(std::optional<int> remainingTimes = {});
    /// Goes on only from a claim that GuiderBankRuptReward opened.
    void onBankRuptRewardClaim(bool success);
    void GuiderShop() { popShopLayer(); }
    void GuiderTeenPatti();

private:
    bool listensForRelief_ = false;
    Lifetime guiding_;
};

} // namespace zandrel
