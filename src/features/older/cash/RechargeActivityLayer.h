#pragma once

#include "account/Offers.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"
#include "ui/popups/AfterCloseParam.h"

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* RechargeActivityLayer = "firstpay/RechargeActivityLayer.csb";
} // namespace yl::csbName

/// What the one-time offer is worth, in rupees.
struct RechargeOfferValue {
    double cash = 0;
    double cashBack = 0;
    double bonus = 0;
    [[nodiscard]] double total() const { return cash + cashBack + bonus; }
    /// The total as a share of the price, in percent.
    [[nodiscard]] double percent() const { return cash > 0 ? total() / cash * 100 : 0; }
};
RechargeOfferValue rechargeOfferValue(const PayPackage& package);

/// A one-time recharge offer: the first deposit package as a limited chance, ordered at a tap. It is a step of the
/// lobby's pop-up chains.
class RechargeActivityLayer final : public PopupLayer {
public:
    RechargeActivityLayer(Node* scene, AfterCloseParam param, int level)
        : PopupLayer(scene, level), afterClose_(std::move(param.afterCloseCb)) {}

    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onTransitionOutFinish() override;
    void onExit() override;

    void buy();

    std::function<void()> afterClose_;
    std::optional<PayPackage> offer_;
};

} // namespace zandrel
