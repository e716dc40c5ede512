#pragma once

#include "account/MillionsAgentFrame.h"
#include "account/UserParts.h"
#include "features/referral/HistoryPage.h"
#include "foundation/ConstantTypes.h"
#include "foundation/ResourceNames.h"
#include "platform/ClientPoint.h"
#include "protocol/ReferralRecords.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class MillionsAgentFrame;

namespace yl::csbName {
inline constexpr const char* MillionsAgentLayer_h = "referral/MillionsAgentLayer.csb";
} // namespace yl::csbName

/// Refer and earn: the player's link, the commission that it has brought, and the history of rewards and friends.
class MillionsAgentLayer final : public TransitionLayer {
public:
    /// Works on the login's part of the user record, which the pop-up that the registry makes takes from the record.
    explicit MillionsAgentLayer(Node* scene = nullptr, int level = SECOND_LEVEL)
        : MillionsAgentLayer(scene, level, loginState()) {}
    MillionsAgentLayer(Node* scene, int level, LoginState& login) : TransitionLayer(scene, level), login_(login) {}

private:
    void ctor() override;
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override;

    void bindControls(Node& root);
    void showTab(bool rewards);
    void findLink();
    void setLink(const std::string& link);
    /// Without a target the link is copied.
    void shareOfThird(ClientPoint button, std::optional<yl::ThirdParty> target = {});

    /// What a claim's answer does whether or not the screen is still open; a null `screen` has gone.
    static void onClaimAnswer(const AgentOutcome& outcome, MillionsAgentLayer* screen, Node* lobby,
                              const std::shared_ptr<MillionsAgentFrame>& session);
    void onMillionsAgentCallBack(const AgentOutcome& outcome);
    void initViewData(const CMD_GP_GetAgentPackageResult& summary);
    void showRewards(const CMD_GP_DetailedRecordsResult& page);
    void showTeam(const CMD_GP_QueryAgentTeamRecord& page);

    /// The account's game id and the agent's link settings.
    LoginState& login_;
    std::shared_ptr<MillionsAgentFrame> session_;
    std::optional<HistoryPage> rewards_;
    std::optional<HistoryPage> team_;
    std::string link_; ///< Empty until it is known.
};

} // namespace zandrel
