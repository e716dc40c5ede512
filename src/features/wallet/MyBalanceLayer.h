#pragma once

#include "account/ShopDetailFrame.h"
#include "features/wallet/PayoutForm.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// The three balances and the withdrawal form. It stays visible under the pop-ups that it opens.
class MyBalanceLayer : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    /// A half-filled form is not lost to the back key.
    bool onKeyBack() override { return true; }

private:
    void ctor() override;
    void initUI();
    void onTransitionOutFinish() override;

    void close();
    void openService();
    void openRecords();
    void withdraw();

    void queryBalances();
    void showBalances();
    void showTotalAndWinnings();
    void refresh();
    void updateWithdrawLimitInfo();
    void updateInfo();
    void updateWithdrawInfo();
    void chooseAmount(std::size_t index);
    [[nodiscard]] Widget& amountButton(std::size_t index) const;

    void onShopCallBack(const ShopOutcome& outcome);
    void onWithdrawInfo(const CMD_GP_C_GetWithdrawInfoResult& info);
    void onWithdrawResult(const CMD_GP_C_AskWithdrawResult& result);
    void askAgainAfterLink();
    /// The answer to a pending withdrawal carries the balance, so a closed panel leaves its session with the lobby.
    void handPendingToLobby();
    void settlePending(const CMD_GP_C_GetWithdrawInfoResult& info);
    void showPending();

    Node* root_ = nullptr;
    std::optional<PayoutForm> form_;
    std::shared_ptr<ShopDetailFrame> shopFrame_;
    WithdrawStanding standing_;
    std::vector<std::int64_t> amounts_; ///< Whole rupees.
    std::size_t lastClickedIndex_ = 0;
    std::int64_t withdrawNum_ = 0; ///< Whole rupees.
    /// Today's figures have been asked for on a new link while a withdrawal was pending.
    bool askedAgain_ = false;
};

} // namespace zandrel
