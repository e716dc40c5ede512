#pragma once

// Nothing in this build opens the rankings. What would is a lobby control that opens popups::RankListLayer through the
// lobby scene.

#include "account/RankList.h"
#include "foundation/ResourceNames.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class ListView;
class Widget;

namespace yl::csbName {
inline constexpr const char* RankListLayer = "rank/RankListLayer.csb";
} // namespace yl::csbName

/// The wealth and win-count rankings, fetched once and kept for the run. The rank panel slides in from the left and
/// out again, leaving a compact list of the leaders. Its texts are fixed in every language.
class RankListLayer final : public TransitionLayer {
public:
    enum Tag {
        BT_SHOWRANK = 100,
        BT_HIDERANK,
        BT_SCORERANK,
        BT_BATTLERANK,
        BT_CONSUMERANK,
        RANK_NONE,
        RANK_SCORE,
        RANK_BATTLE,
        RANK_CONSUME,
        RANK_WINTIMES,
        BT_WINTIMES,
        BT_HELP,
        BT_MYRANK,
        BT_NORMALRANK,
        BT_CLOSE,
    };
    /// Called with true before the panel slides in, and with false after it slid out; `done` goes on.
    using ShowListener = std::function<void(bool show, std::function<void()> done)>;

    using TransitionLayer::TransitionLayer;

    void setRankShowListener(ShowListener listener) { showListener_ = std::move(listener); }
    /// Asks for the current ranking whether or not it is cached.
    void getNormalList();
    void refreshList(Tag kind);

private:
    void ctor() override;
    void onHttpRequestFinish(RequestState state, const Json& data, const std::string& message) override;

    void adjustRank();
    void request(Tag kind);
    void showList();
    void drawStrip();
    void addRow(const RankRow& row);
    void addCompactCell(const RankRow& row);
    void showWait();
    void hideWait();
    void animationRefresh();
    void selectTab(Tag tab);
    void toggleRewardsInfo();
    void showRewardsInfo();
    void hideRewardsInfo();
    void slideIn();
    void slideOut();
    void onSwitch();
    void closeNow();
    [[nodiscard]] std::vector<RankRewardTier>& tiers() const;
    /// The coins and diamonds of a reward, with the ten-thousand mark beside the coins from 10000 on.
    void showReward(Node& holder, const RankRow* row, bool hideZero);

    Tag current_ = RANK_SCORE;
    Tag switchTag_ = BT_SHOWRANK;
    std::vector<RankRow> rows_;
    std::optional<RankRow> myRankInfo_;
    ShowListener showListener_;
    Node* root_ = nullptr;
    Node* panel_ = nullptr;
    Node* outerMask_ = nullptr;
    Widget* switch_ = nullptr;
    ListView* list_ = nullptr;
    ListView* compact_ = nullptr;
};

} // namespace zandrel
