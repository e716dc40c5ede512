#pragma once

#include "features/cash/CashPopup.h"
#include "ui/popups/AddMoneyLayer.h"

namespace zandrel {

class Widget;

/// The deposit screen: up to eight amounts, what the chosen one gives, and its order.
class AddMoneyLayer : public CashPopup {
public:
    AddMoneyLayer(Node* scene, AddMoneyParam param, int level) : CashPopup(scene, level), param_(param) {}

    /// Chooses the button of that price, if there is one.
    void setAmount(std::int64_t rupees);
    void setGameFastEntry(bool isFastEntry) { isGameFastPay_ = isFastEntry; }
    /// Closing then tells the table, which gives up the seat.
    void setBrokenTag() { param_.brokenTag = true; }
    /// A payment app has been opened from here, so closing says that the money may take a while.
    void setJumpToPay() { jumpToPay_ = true; }

    bool onKeyBack() override { return true; }
    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;

    void build();
    void fillButtons();
    void refresh();
    void choose(std::size_t index);
    void order();
    void openService();
    void openRecords();
    void onClose();
    void showDialog(const std::shared_ptr<Node>& dialog) const;

    AddMoneyParam param_;
    bool isGameFastPay_ = false;
    bool jumpToPay_ = false;
    std::vector<Widget*> buttons_;
    std::optional<std::size_t> chosen_;
    PayOrderRequest request_{.withContactKeys = true};
};

} // namespace zandrel
