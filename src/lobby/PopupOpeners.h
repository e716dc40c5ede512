#pragma once

#include "foundation/ConstantTypes.h"
#include "foundation/MoneyType.h"
#include "foundation/Notify.h"
#include "ui/popups/BandingParam.h"

namespace zandrel {

class ClientScene;

inline constexpr const char* payConfirmName = "payConfirmLayer";

/// When and how the lobby scene opens each pop-up. Some are the main layer's to open while that is shown.
class PopupOpeners {
public:
    explicit PopupOpeners(ClientScene& scene) : scene_(scene) {}

    /// Opens what a client notice asks for.
    void open(const PopLayerRequest& request);

    void popShopLayer(int shopType, std::optional<std::int64_t> amount = {}, bool broken = false);
    void popFristpay();
    /// The first-charge offer under no name, so that the user type's arrival does not refresh it.
    void popAdvanceGift();
    void popBankruptcyLayer(std::function<void()> afterClose = {});
    void popBankRuptcyReward(int takeCount, Money reliefAmount);
    void popRechargeActivity(std::function<void()> afterClose);
    /// Asks the player to wait for the order that `payParams` describes, or to pay it again.
    void popPayConfirm(std::string payParams);
    void popVIP(std::optional<yl::Guid_Type> guideType = {});
    void popVipGift();
    void popActivity(std::optional<int> index = {});
    void popMail();
    void popTaskLayer(bool inGame = false);
    void popBanding(BandingParam::Type type);
    void popIntroduction(std::optional<int> showType);
    void popQuitDialog();
    bool singleGameUpdate(int kindId, std::function<void()> callback);

    /// The after-login chain, if the main layer is shown.
    void startGuider();
    /// Offers the first open watch task.
    void GuideToWatch();
    /// The step after a game: the identity guide, if it is due.
    void popReward();
    void popIdentify();

private:
    void openInMainLayer(const PopLayerRequest& request);

    ClientScene& scene_;
    bool identifyShown_ = false;
};

} // namespace zandrel
