#pragma once

#include "account/UserParts.h"
#include "features/lottery/BetPanel.h"
#include "features/lottery/BetSlip.h"
#include "features/lottery/Carousel.h"
#include "features/lottery/LotteryTicketGameFrame.h"
#include "ui/LotteryLink.h"
#include "ui/TransitionLayer.h"

#include <deque>

namespace zandrel::lottery {

/// The lottery's screen: a row of terms, the three panels, the bets of the selected term, and the draws.
class LotteryTicket : public TransitionLayer, public LotteryScreen, public TicketView {
public:
    /// Works on the login's part of the user record, which the pop-up that the registry makes takes from the record.
    LotteryTicket(Node* scene, LotteryParam param, int level)
        : LotteryTicket(scene, std::move(param), level, loginState()) {}
    LotteryTicket(Node* scene, LotteryParam param, int level, LoginState& login);

    void setGameFrame(std::shared_ptr<Session> gameFrame) override;
    /// Leaves without asking.
    void animationRemove() override { finishRemoval(); }

    void onTicketScene(const TicketScene& scene) override;
    void onBetInfo(std::vector<TermBets> bets) override;
    void onBuyTicketRet(const BuyResult& result) override;
    void onGetHistoryRet(std::vector<HistoryEntry> history) override;
    void onTicketRet(std::vector<TicketRecord> records) override;

private:
    void ctor() override;
    void onExitTransitionStart() override;
    void onExit() override;

    void buildPanels();
    void showTariffs();
    void refreshTerms(Term current);
    void selectTerm(const Node& button, Term term);
    void refreshNumbersLv();
    void refreshGold(Money balance);

    void handlePay();
    void offerDeposit(Money amount, std::optional<std::int64_t> preferredRupees);
    void handleHistory();
    void onQueryExitGame();

    void showRewardAnim(const Draw& digits);
    void endRewardAnim();
    void showTicketRecord();
    void showPopup(std::shared_ptr<Node> popup);
    void closePopup(std::string_view name);

    /// The balance, the room that the lottery's bets are limited by, and the game left for it.
    LoginState& login_;
    std::shared_ptr<LotteryTicketGameFrame> gameFrame_;
    std::deque<BetPanel> panels_; ///< For one, two and three digits.
    std::optional<Carousel> carousel_;
    Weak<Node> exitDialog_;

    BetSlip slip_;
    std::optional<Term> currentTerm_;
    Tariff prices_ = usualPrices;
    Tariff awards_ = usualAwards;
    /// Purchases and wins change only this; the next balance from the server replaces it.
    Money shownBalance_ = 0;
    Money lastSentTotal_ = 0;
    /// Results that wait for the balls to fall.
    std::vector<TicketRecord> unshownRecords_;
};

} // namespace zandrel::lottery
