#pragma once

#include "account/ModifyFrame.h"
#include "features/wallet/TurnoverPanel.h"
#include "foundation/NotifyCodes.h"
#include "ui/TransitionLayer.h"

#include <optional>

namespace zandrel {

class HeadSprite;

/// The player's profile, which slides in from the left. It stays open under the pop-ups that it asks for.
class UserInfoLayerNew : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

private:
    void ctor() override;
    void initView(Node& root);
    void transitionIn();
    void transitionOut();
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override { finishRemoval(); }

    void chooseAvatar();
    void logOut();
    void onUserInfoChange(yl::NotifyCode code);
    void showBalances();
    void refreshBindState();
    void onTurnoverCallBack(const ProfileOutcome& outcome);

    Node* info_ = nullptr;
    HeadSprite* head_ = nullptr;
    std::optional<TurnoverPanel> records_;
    std::shared_ptr<ModifyFrame> modifyFrame_;
    bool closing_ = false;
};

} // namespace zandrel
