/*
 * Shows the player's profile in a panel that slides in from the left and out again. The fields are
 * filled once from login_ and later by the notices that reach onUserInfoChange, each of which
 * redraws only its own part. The movement history is a TurnoverPanel: its requests go out through
 * modifyFrame_, and the answers come back through onTurnoverCallBack.
 */
#include "features/wallet/UserInfoLayerNew.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/ChangeAvatarLayer.h"
#include "features/wallet/PopupSession.h"
#include "features/wallet/WithdrawRules.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/RewardKinds.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"
#include "ui/LobbyHost.h"
#include "ui/avatar/HeadSprite.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* UserCenterLayer = "wallet/UserCenterLayer.csb";
}

namespace {

constexpr double slideSeconds = 0.2;

void addCash() {
    requestPopLayer(yl::POP_LAYER::ADDCASH);
}

void withdraw() {
    requestPopLayer({.popLayer = yl::POP_LAYER::WITHDRAW, .force = true});
}

void copyGameId(const AccountInfo& account) {
    showToast(tr("profile_copied"), 1);
    MultiPlatform::getInstance().copyToClipboard(std::to_string(account.dwGameID));
}

} // namespace

void UserInfoLayerNew::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::UserCenterLayer, *this);
    initView(*root);
    modifyFrame_ = openPopupSession<ModifyFrame>(*this, std::bind_front(&UserInfoLayerNew::onTurnoverCallBack, this),
                                                 {SUB_GP_QUERY_TURNOVER_RESULT_NEW});
    own(listenUserInfo([this](yl::NotifyCode code) { onUserInfoChange(code); }));
    // The slide reads the panel's position and width, so the layout must be settled first.
    root->layoutNow();
    transitionIn();
}

void UserInfoLayerNew::initView(Node& root) {
    info_ = root.require("info_bg");
    // The callback looks up modifyFrame_ only when it runs, so the panel can be made before ctor
    // opens the session. It must not be called earlier, while the pointer is still null.
    records_.emplace(*root.require("Panel_1"), [this] { modifyFrame_->onQueryTurnover(); });
    bindButtons(root, {{"mask1", &UserInfoLayerNew::transitionOut},
                       {"btn_avatar", &UserInfoLayerNew::chooseAvatar},
                       {"btn_logout", &UserInfoLayerNew::logOut},
                       {"btn_record", [this] { records_->open(); }},
                       {"add_btn", addCash},
                       {"add_btn_0", addCash},
                       {"btn_withdraw", withdraw},
                       {"copy_btn", [this] { copyGameId(login_.tabAccountInfo); }},
                       {"btn_bind", [] { requestPopLayer(yl::POP_LAYER::BINDING); }}});

    const auto& account = login_.tabAccountInfo;
    setText(*info_->require("txt_nick"), account.szNickName);
    setText(*info_->require("txt_gameid"), fmt::format("ID:{}", account.dwGameID));
    head_ = HeadSprite::createIn(*info_->require("btn_avatar/head"), HeadInfo::of(account));
    showBalances();
    refreshBindState();
}

void UserInfoLayerNew::transitionIn() {
    const auto home = info_->position();
    // Starts one panel width to the left of its place: with home at 0 and a width of 600, it
    // slides from -600 to 0.
    info_->setPositionX(home.x - info_->width());
    info_->runAction(act::moveTo(slideSeconds, home));
}

void UserInfoLayerNew::transitionOut() {
    // The first call gets false and sets the flag; further taps on the mask during the slide
    // return here, so the close is recorded and the layer removed once.
    if (std::exchange(closing_, true)) {
        return;
    }
    EventClientTrack::record(ClientPoint::HEAD_CLOSE_BTN);
    onTransitionOutBegin();
    // A slide in that is still running would pull the panel back towards home. The move out is
    // relative: stopped at -300 with a width of 600, the panel ends at -900, still outside. The
    // layer is removed only after that move.
    info_->stopAllActions();
    info_->runAction(act::sequence(
        {act::moveBy(slideSeconds, {-info_->width(), 0}), act::call([this] { onTransitionOutFinish(); })}));
}

void UserInfoLayerNew::onTransitionOutBegin() {
    closePopupSession(*modifyFrame_);
}

void UserInfoLayerNew::chooseAvatar() {
    EventClientTrack::record(ClientPoint::HEAD_CHANGE_BTN);
    // A child of this layer, so it goes when the profile goes. The new avatar reaches the profile
    // through the VT_MSG_USERHEAD notice.
    add<ChangeAvatarLayer>(sceneAs());
}

void UserInfoLayerNew::logOut() {
    // Set before exitPlaza, so that whatever runs during the exit already sees it.
    processState().bClickExitLobby = true;
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->exitPlaza(true);
    }
}

void UserInfoLayerNew::onUserInfoChange(yl::NotifyCode code) {
    if (code == yl::VT_MSG_USERHEAD) {
        head_->updateHead(HeadInfo::of(login_.tabAccountInfo));
    } else if (code == yl::VT_MSG_USERWEALTH) {
        showBalances();
        refreshBindState();
    } else if (code == yl::VT_MSG_REFRESHBTN) {
        // A binding is followed by this notice alone.
        refreshBindState();
    }
}

void UserInfoLayerNew::showBalances() {
    const auto& account = login_.tabAccountInfo;
    // The bonus has two sources that are added for display: 100 from the server's account info and
    // 50 from the standing show as 150. The total cash below is the account's own score and does
    // not include this sum.
    const Money bonus = processState().tabServerAccountInfo.Bonus + standing().GetBonusScore(yl::BonusType::Bonus);
    setText(*info_->require("txt_depositGold"), rupeeText(account.lUserBoundScore));
    setText(*info_->require("txt_withdrawableGold"), rupeeText(account.withdrawable()));
    setText(*info_->require("txt_totalCash"), rupeeText(account.lUserScore));
    setText(*info_->require("txt_bonus"), rupeeText(bonus));
}

void UserInfoLayerNew::refreshBindState() {
    // The button shows only while no withdrawal binding exists.
    info_->require("btn_bind")->setVisible(!standing().GetIsWithdrawBinding());
    setText(*info_->require("txt_phone"), localNumber(login_.WithdrawMobile));
}

void UserInfoLayerNew::onTurnoverCallBack(const ProfileOutcome& outcome) {
    if (const auto* result = std::get_if<TurnoverRead>(&outcome)) {
        // Replaces the panel's whole list; the outcome is const, so the records are copied into
        // it.
        records_->setRecords(result->record.turnover);
    } else {
        toastProfileReport(outcome);
    }
}

} // namespace zandrel
