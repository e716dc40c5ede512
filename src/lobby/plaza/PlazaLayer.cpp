/*
 * Builds the lobby's main screen from its layout and keeps it in step with the player's account.
 * `ctor` loads the layout into `root_`, and the later methods look their controls up below it by
 * name, so they depend on it having run. From then on user-info notifications drive the screen:
 * `onUserInfoChange` picks the part that a code touches and has it drawn again from the account
 * state. Notices and win messages arrive by direct calls and are passed on to the marquee and the
 * ticker.
 */
#include "lobby/plaza/PlazaLayer.h"

#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Panel.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "lobby/plaza/GameListLayer.h"
#include "lobby/plaza/NoticeMarquee.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/Ticker.h"
#include "lobby/plaza/Touches.h"
#include "lobby/plaza/Wallet.h"
#include "platform/EventClientTrack.h"
#include "presentation/Layouts.h"
#include "ui/LogManager.h"
#include "ui/avatar/HeadSprite.h"
#include "ui/popups/BankruptcyLayer.h"
#include "ui/popups/PlazaNoticeLayer.h"

namespace zandrel {
namespace {

constexpr double menuSlideSeconds = 0.5;
/// Between the game grid and the offer column beside it.
constexpr float offerGap = 24;

/// Only the first lobby after a login has a login type to report.
void recordArrival() {
    using enum ClientPoint;
    using LoginType = EventClientTrack::LoginType;
    const auto recordPair = [](ClientPoint time, ClientPoint success) {
        EventClientTrack::record(time);
        EventClientTrack::record(success);
    };
    // Reading the type also resets it to None, so a second lobby in the same session returns at
    // the first case and records nothing, not even the hall point below.
    switch (std::exchange(EventClientTrack::getInstance().loginType, LoginType::None)) {
    case LoginType::None: return;
    case LoginType::Phone: recordPair(LOGIN_PHONE_LOGIN_TIME, LOGIN_PHONE_LOGIN_SUCCESS); break;
    case LoginType::Guest: recordPair(LOGIN_GUEST_LOGIN_TIME, LOGIN_GUEST_LOGIN_SUCCESS); break;
    case LoginType::Automatic: recordPair(LOGIN_AUTO_LOGIN_TIME, LOGIN_AUTO_LOGIN_SUCCESS); break;
    }
    EventClientTrack::record(LOGIN_LOGIN_HALL_SUCCESS);
}

} // namespace

PlazaLayer::PlazaLayer(PlazaHost& host) : TransitionLayer(&host.sceneNode()), PlazaGuides(host) {}

// The layout has to be loaded first. The subscription comes after the children, because a refresh
// looks up the game list by name, and it is handed to the layer to own, because its callback uses
// `this`.
void PlazaLayer::ctor() {
    setName("PlazaLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::PlazaLayer, *this);
    bindControls();
    arrangeForSwitches();
    showName();
    showMoney();
    // These pulse from the start, shown or hidden. One round is four scalings of 0.15 s, so 0.6 s.
    for (const char* dot : {"btn_VIPGift/red_pot", "btn_Task/red_pot", "btn_Sign/red_pot", "btn_VIP/red_pot"}) {
        Node& shown = *root_->require(dot);
        shown.setFrameRate(decorationSteps);
        shown.runAction(act::forever(throb(1.15F, 1.1F, 0.15)));
    }

    Node* strip = root_->require("image_notice_bg");
    marquee_ = strip->add<NoticeMarquee>(strip->size());
    ticker_ = root_->require("panel_major")->addChild(create<Ticker>(), 1);
    root_->require("content")->add<GameListLayer>(host(), app()._gameList);

    own(listenUserInfo([this](yl::NotifyCode code) { onUserInfoChange(code); }));
    recordArrival();
    LogManager::getInstance().requestUserLogStatus();
}

void PlazaLayer::arrangeForSwitches() {
    const bool gold = isGoldMode();
    for (const char* name : {"coinBonus", "panel_centre_bottom", "panel_left_bottom", "Image_16"}) {
        root_->require(name)->setVisible(gold);
    }
    // Outside gold mode these controls stay in place but take no touches.
    for (const char* name : {"userContent", "btn_userinfo"}) {
        root_->require<Widget>(name)->setTouchEnabled(gold);
    }
    // The grid needs that room.
    root_->require("emblem")->setVisible(!gold);
    for (const char* name : {"btn_refresh_cash", "btn_withdraw", "Image_81", "panel_right_bottom"}) {
        root_->require(name)->setVisible(clientConfig().isCashOpen());
    }
}

void PlazaLayer::hideVefiryPhoneBtn() {
    root_->require<Panel>("panel_left_bottom")->layoutNow();
}

void PlazaLayer::onEnterTransitionFinish() {
    Node& holder = *root_->require("imgAvatar");
    // Clearing the holder keeps a second entry from stacking two heads. Until this method has run
    // `head_` is null, which is why the head notification checks it.
    holder.removeAllChildren();
    head_ = HeadSprite::createIn(holder, HeadInfo::of(loginState().tabAccountInfo));
    root_->require("panel_left_bottom")->runAction(act::moveTo(menuSlideSeconds, {}));
}

void PlazaLayer::onShowPaoMaDeng(const CMD_GR_SendMessage& message) {
    ticker_->push(message);
}

// Replaces the kept list, while `onAddNotice` appends to it. Both change `systemNotices_` and the
// marquee together, since `popNotice` shows the kept copy and the two would otherwise differ.
void PlazaLayer::onGetNotice(const std::vector<Notice>& notices) {
    systemNotices_ = notices;
    marquee_->setNotices(notices);
}

void PlazaLayer::onAddNotice(const Notice& notice) {
    systemNotices_.push_back(notice);
    marquee_->addNotice(notice);
}

void PlazaLayer::popNotice() {
    if (auto* list = host().open(popups::PlazaNoticeLayer, systemNotices_, SECOND_LEVEL)) {
        list->setName("__plaza_notice_layer__");
    }
}

void PlazaLayer::onUserInfoChange(yl::NotifyCode code) {
    switch (code) {
    case yl::VT_MSG_USERHEAD:
        if (head_) {
            head_->updateHead(HeadInfo::of(loginState().tabAccountInfo));
        }
        break;
    case yl::VT_MSG_USERWEALTH:
    case yl::VT_CULB_DIAMOND_NOTIFY: showMoney(); break;
    case yl::VT_MSG_USERNAME: showName(); break;
    case yl::VT_CHANGE_LANGUAGE: updateLanguage(); break;
    case yl::NOTICE_ADD_MESSAGE_DOT:
    case yl::NOTICE_REMOVE_MESSAGE_DOT:
        // One comparison serves both codes. No count is kept, so a single REMOVE hides the dot
        // however many ADDs came before it.
        root_->require("spr_dot")->setVisible(code == yl::NOTICE_ADD_MESSAGE_DOT);
        break;
    case yl::VT_MSG_REFRESHBTN:
        refreshOffers();
        refreshDots();
        break;
    default: break;
    }
}

void PlazaLayer::showName() {
    const auto& account = loginState().tabAccountInfo;
    root_->require<Label>("txt_nickname")->setText(account.szNickName);
    root_->require<Label>("txt_id")->setText("ID:" + std::to_string(account.dwGameID));
}

void PlazaLayer::showMoney() {
    showBonus(*root_);
    showCash(*root_);
}

void PlazaLayer::refreshOffers() {
    const bool cashOpen = clientConfig().isCashOpen();
    root_->require("btn_fristpay")->setVisible(cashOpen && offers().needShowFirstCharge());
    root_->require("btnBankruptcy")->setVisible(cashOpen && hasBankruptcyOffer());
    // Has to follow the two visibility changes, as it measures only visible offers, and to precede
    // the early return, as hiding an offer gives its room back to the grid.
    keepGamesClearOfOffers();
    if (!cashOpen) {
        return;
    }
    root_->require<Widget>("btn_Sign")->setEnabled(processState().tabServerAccountInfo.IsShowSign == 1);
    if (auto* offer = host().findPopup(popups::BankruptcyLayer.name); offer && !hasBankruptcyOffer()) {
        offer->removeFromParent();
    }
}

// Reserves room at the grid's right for the widest visible offer. With the column's edge at 10 and
// visible offers 90 and 120 wide, that is 10 + 120 + 24 = 154. With none visible it is 0, and an
// unset edge counts as 0.
void PlazaLayer::keepGamesClearOfOffers() {
    Node& column = *root_->require("Panel_Right");
    float widest = 0;
    for (const Node* offer : column.children()) {
        if (offer->isVisible()) {
            widest = std::max(widest, offer->width());
        }
    }
    const float edge = column.attachment<Placement>()->x.high.value_or(0);
    root_->require<GameListLayer>("GameListLayer")->keepClearAtRight(widest > 0 ? edge + widest + offerGap : 0);
}

void PlazaLayer::refreshDots() {
    // Read once, because three entries depend on it: the dot and the animation show while there is
    // mail, the still image while there is none.
    const bool hasMail = standing().GetMailIsShowRedPot();
    const std::pair<const char*, bool> marks[] = {
        {"btn_VIPGift/red_pot", standing().GetVipGiftIsShowRedPot()},
        {"btn_VIP/red_pot", standing().GetVipCardIsShowRedPot()},
        {"btn_Task/red_pot", standing().GetTaskIsShowRedPot()},
        {"btn_signin/red_pot", standing().GetSignInIsShowRedPot()},
        {"btn_mail/red_pot", hasMail},
        {"btn_mail/anim", hasMail},
        {"btn_mail/Image", !hasMail},
    };
    for (const auto& [path, shown] : marks) {
        root_->require(path)->setVisible(shown);
    }

    Node& tip = *root_->require("Image_bing_tip");
    // Refreshes can come repeatedly, and stopping the old throb first keeps several from running
    // on the tip at once. A hidden tip runs none.
    tip.stopAllActions();
    tip.setVisible(needsWithdrawBinding());
    if (tip.isVisible()) {
        tip.setFrameRate(decorationSteps);
        tip.runAction(act::forever(throb(1.5F, 1.3F, 0.5)));
    }
}

} // namespace zandrel
