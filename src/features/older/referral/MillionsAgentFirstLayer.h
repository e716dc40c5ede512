#pragma once

// Nothing in this build opens the first form of refer and earn: the lobby's refer and earn opens MillionsAgentLayer.
// What would is a control that opens popups::MillionsAgentFirstLayer through the lobby scene.

#include "account/MillionsAgentFrame.h"
#include "features/older/referral/AgentPager.h"
#include "foundation/ConstantTypes.h"
#include "foundation/ResourceNames.h"
#include "platform/ClientPoint.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class RichText;

namespace yl::csbName {
/// The first form of the referral screen; the live one has a layout of its own.
inline constexpr const char* MillionsAgentLayer = "referral/MillionsAgentFirstLayer.csb";
} // namespace yl::csbName

/// Refer and earn in its first form: the rules with the bonus to claim, the reward records and the referred players
/// page by page, the invitation link, and a marquee of recent inviters.
class MillionsAgentFirstLayer final : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

private:
    enum class Tab { Rules, Rewards, Referrals };

    void ctor() override;
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override;

    void onMillionsAgentCallBack(const AgentOutcome& outcome);
    void initViewData(const CMD_GP_GetAgentPackageResult& summary);
    void updataList2View(const CMD_GP_DetailedRecordsResult& page);
    void updataList3View(const CMD_GP_QueryAgentTeamRecord& page);
    void showPager(Node& panel, const AgentPager& pager, std::string_view previous, std::string_view next);
    void turn(bool rewards, bool forward);
    void showTab(Tab tab);
    void setUpLink();
    void copyLink();
    void share(ClientPoint button, yl::ThirdParty target);
    void onChangeNotify();

    std::shared_ptr<MillionsAgentFrame> session_;
    std::optional<AgentPager> rewards_;
    std::optional<AgentPager> referrals_;
    std::string link_;
    std::vector<tagAgentName> inviters_;
    RichText* notice_ = nullptr;
};

} // namespace zandrel
