#pragma once

#include "account/ModifyFrame.h"
#include "account/UserParts.h"
#include "features/wallet/TurnoverPanel.h"
#include "foundation/NotifyCodes.h"
#include "ui/TransitionLayer.h"

#include <optional>

namespace zandrel {

class HeadSprite;

/// The player's profile, which slides in from the left. It stays open under the pop-ups that it asks for.
class UserInfoLayerNew : public TransitionLayer {
public:
    /// Works on the login's part of the user record, which the pop-up that the registry makes takes from the record.
    explicit UserInfoLayerNew(Node* scene = nullptr, int level = SECOND_LEVEL)
        : UserInfoLayerNew(scene, level, loginState()) {}
    UserInfoLayerNew(Node* scene, int level, LoginState& login) : TransitionLayer(scene, level), login_(login) {}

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

    /// The account and the withdrawal phone that the pop-up shows.
    LoginState& login_;
    Node* info_ = nullptr;
    HeadSprite* head_ = nullptr;
    std::optional<TurnoverPanel> records_;
    std::shared_ptr<ModifyFrame> modifyFrame_;
    bool closing_ = false;
};

} // namespace zandrel
