#pragma once

#include "features/cash/CashPopup.h"
#include "foundation/Notify.h"

namespace zandrel {

/// The wheel after a loss. The server decides which multiple of the loss a deposit pays; the wheel shows it.
class BankruptcyLotteryLayer : public CashPopup {
public:
    BankruptcyLotteryLayer(Node* scene, BankruptcyLotteryOffer offer, int level)
        : CashPopup(scene, level), offer_(offer) {}

    /// Spins to the multiplier that gave `credit`. Any other credit leaves the wheel alone.
    void showLottery(Money credit);
    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void showOffer();
    void goToPay();
    /// Spins once the wheel is in sight: a credit may come while a dialog covers it, as the one that offers the pay
    /// page's link to a player whose device opened none.
    void spinWhenSeen(std::size_t multiplier, Money credit);
    void onStartDrawALotteryOrRaffle(std::size_t multiplier, Money credit);
    void tick();
    void onWheelStopped(std::size_t multiplier, Money credit);
    void playLights(std::string_view clip);
    void returnToGame() const;

    BankruptcyLotteryOffer offer_;
    Node* wheel_ = nullptr;
    float lastTickRotation_ = 0;
};

} // namespace zandrel
