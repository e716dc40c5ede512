#pragma once

#include "features/lottery/Ticket.h"
#include "ui/TransitionLayer.h"

namespace zandrel {
class ListView;
}

namespace zandrel::lottery {

/// A list of drawn terms over the lottery's screen. A tap beside it closes it.
class DrawsPopup : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    void animationRemove() override { finishRemoval(); }

protected:
    /// Gives the layout's list.
    ListView& load(std::string_view layout);
};

/// Recent draws, each with its big winner. The rows are built one by one, so that opening stays smooth.
class LotteryTicketHistory : public DrawsPopup {
public:
    static constexpr const char* popupName = "LotteryTicketHistory";

    LotteryTicketHistory(Node* scene, std::vector<HistoryEntry> historyList)
        : DrawsPopup(scene), historyList_(std::move(historyList)) {}

private:
    void ctor() override;

    std::vector<HistoryEntry> historyList_;
};

/// How the player's own bets came out.
class LotteryTicketReward : public DrawsPopup {
public:
    static constexpr const char* popupName = "LotteryTicketReward";

    LotteryTicketReward(Node* scene, std::vector<TicketRecord> rewardList)
        : DrawsPopup(scene), rewardList_(std::move(rewardList)) {}

private:
    void ctor() override;

    std::vector<TicketRecord> rewardList_;
};

} // namespace zandrel::lottery
