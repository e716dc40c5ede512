#pragma once

#include "account/RankRewards.h"
#include "account/RewardEntry.h"
#include "ui/TransitionLayer.h"

#include <string>
#include <vector>

namespace zandrel {

class Json;
class Label;

namespace rewards {

/// True for a reply whose `data` is an object with `valid` true.
bool granted(const Json& reply);
/// The icons a reward shows, in order: "sp_diamond" for diamonds, then "sp_trumpet" for a prop.
std::vector<std::string> iconsOf(const RewardEntry& entry);

/// What a granted claim changes: a referral gift adds its diamonds and trumpets; the registration reward and a
/// ranking reward take the server's diamonds and balance, each only when the reply gives it as a number.
void applySpreadGrant(const RewardEntry& entry);
void applyServerWealth(const Json& data);

/// A ranked value: "9999", "12.3万", "1.2亿".
std::string rankValueText(std::int64_t value);
/// The balance of a player without a place, in whole ten thousands or hundred millions: "12万".
std::string unrankedBalanceText(std::int64_t value);
/// A reward of gold: "/800" below ten thousand, else "/3" in ten thousands, beside the mark.
struct GoldText {
    std::string text;
    bool tenThousands = false;
};
GoldText goldText(std::int64_t gold);

} // namespace rewards

/// A reward that waits for the player, claimed by its confirm button. It has no other way to close.
class RewardLayer : public TransitionLayer {
public:
    RewardLayer(Node* scene, RewardEntry entry, int level) : TransitionLayer(scene, level), entry_(std::move(entry)) {}

    void animationRemove() override {}

    void onGetSpreadReward();
    void onGetRegisterReward();

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void onSure();
    void claimed(const std::optional<Json>& reply);

    RewardEntry entry_;
    Node* bg_ = nullptr;
    bool claiming_ = false;
};

// Nothing in this build opens the ranking reward: the lobby's reward step empties the two ranking lists without
// showing them. What would is that step opening popups::RankRewardLayer with the first list that holds entries.
/// A ranking with the player's own place and each place's reward; its confirm button claims the player's reward.
class RankRewardLayer : public TransitionLayer {
public:
    RankRewardLayer(Node* scene, RankRewardParam param, int level)
        : TransitionLayer(scene, level), param_(std::move(param)) {}

    void animationRemove() override {}

    /// Gold and diamonds of a place, from the reward bands of this ranking.
    [[nodiscard]] ranks::Reward getRewaeds(std::optional<int> place) const;

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionInFinish() override { buildContent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }

    void buildContent();
    void showOwn();
    void addRow(const RankRewardRow& row);
    void showReward(Node& holder, std::optional<int> place, float loneX, bool hideWhenNone);
    void onSure();

    RankRewardParam param_;
    Node* bg_ = nullptr;
    const RankRewardRow* own_ = nullptr;
    bool claiming_ = false;
};

} // namespace zandrel
