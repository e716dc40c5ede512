#pragma once

#include "foundation/ConstantTypes.h"
#include "foundation/MoneyType.h"
#include "ui/RewardAnimation.h"
#include "ui/popups/BandingParam.h"

#include <optional>

namespace zandrel {

class PlazaHost;

/// The pop-ups that the lobby's main layer opens. None looks for an open one of its kind first, and one that no
/// feature has registered opens nothing.
class PlazaOpeners {
public:
    explicit PlazaOpeners(PlazaHost& host) : host_(host) {}

    /// Add cash, while deposits are open. The amount is in whole rupees.
    void popShopLayer(std::optional<std::int64_t> amount = {});
    /// Unless forced, a player without a withdrawal phone is asked to bind one first, a few times a day.
    void popMyBalanceLayer(bool force = false);
    /// Uses up one of today's showings. `onResult` hears whether the details were bound.
    void popBanding(BandingParam::Type type, std::function<void(bool)> onResult = {});
    void popBonusTranseerLayer();
    void popBankLayer();
    void popDailyBonus(std::optional<yl::Guid_Type> guideType = {});
    void popTaskLayer(bool isInGameShow = false);
    void popMillionsAgentLayer();
    void popMessageLayer();
    void popSupportLayer();
    void popAssistLayer();
    void popSet();
    void popAdward();
    void popMark();
    void popRechargeActivity();
    void popVideoCodeEdit(std::string code);
    void popIntroduction(std::optional<int> showType = {});
    void popJinbiAnimaLayer(Money amount, RewardAnimation type = RewardAnimation::Coins,
                            std::function<void()> callback = {});
    void enterRoomList();

    /// These two open a verification if the account needs one, and say whether it did.
    bool openVerifyPhone();
    bool openVerifyFacebook();

protected:
    [[nodiscard]] PlazaHost& host() const { return host_; }

private:
    PlazaHost& host_;
};

} // namespace zandrel
