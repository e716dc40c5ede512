/*
 * Draws seven day tiles from the user record and passes a claim on to the lobby scene. updateUI is
 * the single redraw, run once by ctor and again on each refresh notice, so the tiles follow the
 * record and the layer keeps no claim state of its own. The claim button and the tiles all lead to
 * onClaim, which checks isClaimable before it calls getReward. Closing may first request one
 * follow-up offer, and onExit resumes the pop-up chain.
 */
#include "features/rewards/SignInLayer.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/RewardKinds.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/SpineObj.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr int lastDay = 7;

bool isClaimable() {
    return processState().tabServerAccountInfo.IsShowSign == 1;
}

/// The tiles' font draws the gold mode's prefix as a rupee sign.
std::string rangeText(const SignInDay& day) {
    return fmt::format("{}{}-{}", clientConfig().isOpenGoldMode != 0 ? "￥" : "", day.min / hundredthsPerRupee,
                       day.max / hundredthsPerRupee);
}

Action pulse() {
    const Action beat = act::sequence({act::scaleTo(0.15, 1.15F), act::scaleTo(0.15, 1.1F)});
    return act::forever(act::sequence({act::repeat(beat, 2), act::delay(1.5)}));
}

// The order is the priority: the first offer the player can take wins, and the later ones are not
// asked about.
std::optional<yl::POP_LAYER> offerAfterLogin() {
    if (standing().isCanMasterPath()) {
        return yl::POP_LAYER::MASTERPATH;
    }
    if (standing().isCanBuyirstPayGift()) {
        return yl::POP_LAYER::SURPRISE;
    }
    if (standing().isCanBuyVip()) {
        return yl::POP_LAYER::VIP;
    }
    return std::nullopt;
}

} // namespace

void SignInLayer::ctor() {
    EventClientTrack::record(ClientPoint::SIGNIN_POP_SUCCESS);
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::SignInLayer, *this);
    claimButton_ = root->require("btn_addcash");
    bindButtons(*root, {{"btn_close", &SignInLayer::onClose}, {"btn_addcash", &SignInLayer::onClaim}});
    for (int day = 1; day <= lastDay; ++day) {
        // Which tile was pressed does not matter, since onClaim takes no day. The reference cast
        // throws std::bad_cast if a tile is not a Widget.
        bindButton(dynamic_cast<Widget&>(tile(day)), [this] { onClaim(); });
    }
    updateUI();
    EventTrack::record(TrackExternal::POP_SIGN);
    registerEventListenr();
    open(root->require("panel_major"));
    refresh_ = listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { updateUI(); });
    updateLanguage();
}

void SignInLayer::onExit() {
    refresh_.cancel();
    continueChainAfter(yl::POP_LAYER::SIGN);
}

Node& SignInLayer::tile(int day) const {
    return *require(fmt::format("day{}", day));
}

void SignInLayer::updateUI() {
    const ServerAccountInfo& userType = processState().tabServerAccountInfo;
    claimButton_->setVisible(userType.IsShowSign != 0);
    for (int day = 1; day <= lastDay; ++day) {
        // SignDay counts the days already signed. With SignDay 2, day 3 is today because 3 - 1 ==
        // 2, while drawDay ticks days 1 and 2.
        drawDay(day, isClaimable() && day - 1 == userType.SignDay);
    }
    if (isClaimable()) {
        // updateUI runs on every refresh, so the running pulse is stopped first; otherwise a
        // second one would work on the same scale.
        claimButton_->stopAllActions();
        claimButton_->runAction(pulse());
    }
}

void SignInLayer::drawDay(int day, bool isToday) {
    const Node& face = tile(day);
    // The configured list may hold fewer than seven days; a tile beyond its end keeps the text it
    // has.
    if (const auto& days = loginState().tabAccountInfo.configs.arrDay; day <= std::ssize(days)) {
        face.require<Label>("AtlasLabel_9")->setText(rangeText(days[static_cast<std::size_t>(day - 1)]));
    }
    if (day <= processState().tabServerAccountInfo.SignDay) {
        face.require("img_gou")->setVisible(true);
        face.require("img_geted")->setVisible(true);
    }
    if (day != lastDay) {
        face.require("Image_1")->setVisible(isToday);
        face.require("Image_2")->setVisible(!isToday);
    }
    Node& marker = *face.require("Node_Anim");
    // Each redraw adds the animation anew, so the old one goes first, which also clears it from a
    // tile that is no longer today's.
    marker.removeAllChildren();
    if (isToday) {
        ExternalFun::addSpineWithCustomNode("public/anime/lingqu", marker,
                                            {.loop = true, .animation = day == lastDay ? "da" : "xiao"});
    }
}

void SignInLayer::getReward() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->getBonus(0, yl::BonusType::SignIn);
    }
    EventClientTrack::record(ClientPoint::SIGNIN_REWARD_SUCCESS);
}

void SignInLayer::onClaim() {
    EventClientTrack::record(ClientPoint::SIGNIN_RECEIVE_BTN);
    if (isClaimable()) {
        getReward();
        // Hidden at once, without waiting for the answer; the next updateUI decides from the
        // record whether it shows again.
        claimButton_->setVisible(false);
    }
}

void SignInLayer::onClose() {
    // A close is refused while the pop-up opens, and must not bring up the offer then.
    if (const auto offer = offerAfterLogin(); offer && guideType_ == yl::Guid_Type::Logon && !isInTransition()) {
        // Only a pop-up opened with the Logon guide brings an offer, and the offer is given the
        // same guide type.
        requestPopLayer({.popLayer = *offer, .GuidType = guideType_});
    }
    EventClientTrack::record(ClientPoint::SIGNIN_CLOSE_BTN);
    close();
}

} // namespace zandrel
