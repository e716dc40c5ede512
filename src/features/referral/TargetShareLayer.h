#pragma once

#include "account/TargetShareFrame.h"
#include "account/UserDetails.h"
#include "foundation/ConstantTypes.h"
#include "foundation/ResourceNames.h"
#include "ui/TransitionLayer.h"
#include "ui/popups/TargetShareParam.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* refer = "spread/TargetShareLayer.csb";
} // namespace yl::csbName

/// What one milestone's button shows.
struct MilestoneView {
    std::string reward;   ///< "₹10"
    std::string friends;  ///< "5 friends"
    std::string progress; ///< "2/5"
    bool claimable = false;
};
std::array<MilestoneView, 3> milestoneViews(const CMD_GP_ShareResult& info);
/// The bar's share of the way to the last milestone, 0 to 100; full when that milestone needs nobody.
float milestonePercent(const CMD_GP_ShareResult& info);

/// The download link that brings a friend in under the player's game id. The channel is left out when unknown.
std::string referralLink(std::string_view webBase, std::uint32_t gameId, std::string_view channelCode);
/// The id of the last share task still in progress, which a share performs.
std::optional<int> openShareTask(const std::vector<UserTask>& tasks);

/// Refer a friend: the friends brought in, three milestones to claim, a countdown to midnight, and the ways to
/// spread the link. Every share control shares the referral link, whatever its opener asked for.
class TargetShareLayer final : public TransitionLayer {
public:
    TargetShareLayer(Node* scene, TargetShareParam /*param*/, int level) : TransitionLayer(scene, level) {}

    void animationRemove() override;

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onExit() override;

    void onShareCallBack(const ShareOutcome& outcome);
    void initView(const CMD_GP_ShareResult& info);
    void showTimeLeft();
    void sendCoin(std::uint32_t milestone);
    void Share(std::optional<yl::ThirdParty> target);
    void openService();

    std::shared_ptr<TargetShareFrame> session_;
    Node* panel_ = nullptr;
    bool countdown_ = false;
    bool closed_ = false;
};

} // namespace zandrel
