// What the controls of the lobby's main layer do.

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/LobbyValues.h"
#include "foundation/SceneTags.h"
#include "lobby/plaza/GameListLayer.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/plaza/Touches.h"
#include "platform/ComponentChannel.h"
#include "platform/EventClientTrack.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/RoomHost.h"
#include "ui/popups/BandingParam.h"
#include "ui/popups/ComponentShareLayer.h"
#include "ui/popups/FriendLayer.h"
#include "ui/popups/TurnoverInfoLayer.h"
#include "ui/popups/UserInfoLayerNew.h"

namespace zandrel {
namespace {

using enum PlazaLayer::Control;
using Offer = PlazaHost::Offer;

/// The one partner whose own share screen replaces the share centre.
constexpr int sharingPartnerChannel = 8;

struct Binding {
    const char* node;
    PlazaLayer::Control control;
};

// Several nodes may share a control, as "userContent" and "btn_userinfo" do. `bindControls` uses
// each looked-up widget unchecked, so every name here must exist in the layout. A new control
// needs a case in `onButtonClickedEvent` as well, or its tap leads to no action.
constexpr Binding bindings[] = {
    {"userContent", BT_USERINFO},    {"btn_userinfo", BT_USERINFO},
    {"coinContent", BT_GOLDBG},      {"btn_refresh_cash", BT_REFRESHCASH},
    {"coinBonus", BT_BONUS},         {"btn_withdraw", BT_WITHDRAW},
    {"btn_fristpay", BT_FRISTPAY},   {"btnBankruptcy", BT_BANKRUPTCY},
    {"btn_Sign", BT_SIGNIN},         {"btn_support", BT_SUPPORT},
    {"btn_VIPGift", BT_VIPGIFT},     {"btn_Task", BT_TASK},
    {"btn_mail", BT_MAIL},           {"btn_VIP", BT_VIP},
    {"btn_Activity", BT_ACTIVITY},   {"btn_more", BT_SET},
    {"btn_MillionsAgent", BT_AGENT}, {"btn_addcash", BT_ADDCASH},
    {"panel_more", BT_BG},           {"btn_balance", BT_BALANCE},
    {"btn_signin", BT_SIGNIN},       {"content", BT_GAMELIST},
};

// Controls left out are not recorded by `track`. BT_AGENT is one of them: `referAndEarn` records
// an event itself, and on only one of its two paths.
constexpr std::pair<PlazaLayer::Control, ClientPoint> trackedControls[] = {
    {BT_SET, ClientPoint::SET_BTN},
    {BT_USERINFO, ClientPoint::HEAD_BTN},
    {BT_TASK, ClientPoint::TASK_BTN},
    {BT_VIP, ClientPoint::WEEKCARD_BTN},
    {BT_VIPGIFT, ClientPoint::VIPGIFT_BTN},
    {BT_SUPPORT, ClientPoint::SERVICE_BTN},
    {BT_ADDCASH, ClientPoint::SHOP_ADDCASH_BTN},
    {BT_WITHDRAW, ClientPoint::WITHDRAW_BTN},
    {BT_REFRESHCASH, ClientPoint::SHOP_ADD_BTN},
    {BT_SIGNIN, ClientPoint::SIGNIN_BTN},
    {BT_MAIL, ClientPoint::MAIL_BTN},
    {BT_BONUS, ClientPoint::BONUS_BTN},
};

void track(PlazaLayer::Control control) {
    for (const auto& [tracked, point] : trackedControls) {
        if (tracked == control) {
            EventClientTrack::record(point);
        }
    }
}

} // namespace

void PlazaLayer::bindControls() {
    for (const Binding& binding : bindings) {
        auto* widget = root_->require<Widget>(binding.node);
        widget->setTag(binding.control);
        onTouchDown(*widget, [this, control = binding.control] { onButtonClickedEvent(control); });
    }
    // The club home has no control of its own: with the friend features one opens it.
    auto* club = root_->require<Widget>("btn_club");
    club->setVisible(clientConfig().isOpenFriends);
    onTouchDown(*club, [this] {
        // In a scene that is not a `RoomHost` the tap has no effect.
        if (auto* scene = dynamic_cast<RoomHost*>(&host().sceneNode())) {
            scene->onChangeShowMode(yl::SCENE_CLUB);
        }
    });
    // The friends, which only the friend features open.
    if (clientConfig().isOpenFriends && modules().has(popups::FriendLayer)) {
        auto* friends = root_->require<Widget>("btn_friends");
        friends->setVisible(true);
        friends->onClick([this] { host().open(popups::FriendLayer, SECOND_LEVEL); });
    }
}

// Tracking comes first, before an action that may leave the lobby or cover the layer. There is no
// default label, so the compiler can warn about a control without a case.
void PlazaLayer::onButtonClickedEvent(Control control) {
    track(control);
    switch (control) {
    case BT_EXIT: return host().leaveLobby();
    case BT_SHARE: return share();
    case BT_SET:
    case BT_MOREBTN: return popSet();
    case BT_USERINFO:
        host().refreshBalance();
        host().open(popups::UserInfoLayerNew, SECOND_LEVEL);
        return;
    case BT_NOTICE: return popNotice();
    case BT_TASK: return popTaskLayer();
    case BT_VIP: return host().popOffer(Offer::VipCard);
    case BT_VIPGIFT: return host().popOffer(Offer::VipGift);
    case BT_FRISTPAY: return host().popOffer(Offer::FirstCharge);
    case BT_BANKRUPTCY: return host().popOffer(Offer::Bankruptcy);
    case BT_MAIL: return host().popOffer(Offer::Mail);
    case BT_ACTIVITY: return host().popOffer(Offer::Activity);
    // With one game, or none, there is nothing to choose from, so the room list opens directly.
    case BT_SCORELIST: return app()._gameList.size() > 1 ? popGameList() : enterRoomList();
    case BT_SUPPORT: return ComponentChannel::isEnabled() ? ComponentChannel::customer() : popMessageLayer();
    // Leads to the same shop as BT_ADDCASH, but clears the current game kind first; BT_ADDCASH
    // leaves it as it is.
    case BT_REFRESHCASH: loginState().nCurGameKind = 0; return popShopLayer();
    case BT_ADDCASH: return popShopLayer();
    case BT_WITHDRAW: return popMyBalanceLayer();
    case BT_VERIFYPHONE: return popBanding(BandingParam::Type::Withdrawal);
    case BT_BANK: return popBankLayer();
    case BT_SIGNIN: return popDailyBonus();
    case BT_BALANCE: host().open(popups::TurnoverInfoLayer, SECOND_LEVEL); return;
    case BT_BG: return playPlazaMoreMenuMovie(false);
    case BT_AGENT: return referAndEarn();
    case BT_BONUS: return popBonusTranseerLayer();
    case BT_GAMELIST:
    case BT_GOLDBG:
    case BT_MASTER: return;
    }
}

void PlazaLayer::share() {
    if (!ComponentChannel::isEnabled()) {
        host().popOffer(Offer::TargetShare);
    } else if (clientConfig().ClientType == sharingPartnerChannel) {
        ComponentChannel::share(ComponentChannel::Share::Scene);
    } else {
        host().open(popups::ComponentShareLayer, SECOND_LEVEL);
    }
}

void PlazaLayer::referAndEarn() {
    if (ComponentChannel::isEnabled()) {
        ComponentChannel::share(ComponentChannel::Share::ReferAndEarn);
    } else {
        EventClientTrack::record(ClientPoint::SHARE_BTN);
        popMillionsAgentLayer();
    }
}

void PlazaLayer::popGameList() {
    host().showPopup(create<GameListLayer>(host(), app()._gameList));
}

// With more than one game the player is sent to the list instead of a room form. Otherwise
// `nCurGameKind` is checked, and a kind without open private rooms gives only a toast.
void PlazaLayer::popCreate() {
    auto& privateRooms = PriRoom::getInstance();
    if (app()._gameList.size() > 1) {
        popGameList();
    } else if (!privateRooms.isCurrentGameOpenPri(loginState().nCurGameKind)) {
        showToast("约战房未开启!", 1);
    } else {
        // The layer may come back null, and then nothing is shown; the club id is cleared either
        // way.
        if (auto layer = privateRooms.getTagLayer(PriRoom::LAYER_CREATEPRIROOME, &host().sceneNode())) {
            layer->setName(PriRoom::NAME_CREATE_LAYER);
            host().showPopup(layer);
        }
        privateRooms.m_CurrentClubID = 0;
    }
}

// Pages count from 1, so Service is 3 and Share is 4; any other page is ignored. Unlike BT_SUPPORT
// and `share`, this code does not ask whether the component channel is enabled before it picks
// what to open.
void PlazaLayer::onCarouselClick(int page) {
    enum { AddCash = 1, FirstCharge, Service, Share };
    if (page == AddCash) {
        popShopLayer();
    } else if (page == FirstCharge) {
        host().popOffer(Offer::FirstCharge);
    } else if (page == Service) {
        popMessageLayer();
    } else if (page == Share) {
        host().popOffer(Offer::TargetShare);
    }
}

// A link that matches neither action is ignored, and so is the identify link while
// `bEnableIdentify` is off.
void PlazaLayer::onAdvertClick(std::string_view link) {
    if (link == yl::AD_ACTION_TOSHOP) {
        popShopLayer();
    } else if (link == yl::AD_ACTION_IDENTIFY && processState().bEnableIdentify) {
        host().popOffer(Offer::Identify);
    }
}

// The menu slides between two positions worked out from the widths of the root and the menu. With
// a root of 1280 by 720 and a menu 400 wide, it waits outside at (1280, 360) and rests inside at
// (880, 360); opening runs 12 past that, to 868, and settles back in 0.05 seconds.
void PlazaLayer::playPlazaMoreMenuMovie(bool open) {
    constexpr double slideSeconds = 0.2;
    constexpr double settleSeconds = 0.05;
    constexpr float overshoot = 12;
    Node* panel = root_->require("panel_more");
    Node* menu = panel->require("moreContent");
    const Vec2 outside{root_->width(), root_->height() / 2};
    // A close still under way must be stopped, or its last action would hide the panel that is
    // being opened again.
    menu->stopAllActions();
    if (!open) {
        // The panel contains the menu, so it is hidden only after the slide; any sooner, and the
        // movement would not be seen.
        menu->runAction(
            act::sequence({act::moveTo(slideSeconds, outside), act::call([panel] { panel->setVisible(false); })}));
        return;
    }
    panel->setVisible(true);
    // The menu's width is read next, and a panel that was hidden until now may not have been laid
    // out.
    root_->layoutNow();
    const Vec2 inside = outside - Vec2(menu->width(), 0);
    menu->setPosition(outside);
    menu->runAction(
        act::sequence({act::moveTo(slideSeconds, inside - Vec2(overshoot, 0)), act::moveTo(settleSeconds, inside)}));
}

} // namespace zandrel
