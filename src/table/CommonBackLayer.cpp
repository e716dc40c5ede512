/*
 * Runs the slide-out menu over a game table, with its buttons for leaving, help, settings and
 * deposits. Opening and closing both go through `morePanelAction`, which keeps `menuOpen_`, the
 * touch panel and the animation in step; the Back key reads that flag. The menu's actions close it
 * first and then ask for a pop-up or call the exit handler. The deposit buttons are worked out at
 * the start and again when the player's wealth changes.
 */
#include "table/CommonBackLayer.h"

#include "account/Offers.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "table/ThreeCardGames.h"
#include "ui/BackKeyStep.h"
#include "ui/LogManager.h"

namespace zandrel {
namespace {

// The menu is anchored at its right edge.
constexpr float closedX = 0;
constexpr float openX = 440;
// The menu runs 20 units past its resting place and then settles back to 440.
constexpr float overshootX = 460;
constexpr double slideSeconds = 0.2;
constexpr double settleSeconds = 0.05;

constexpr std::int64_t usualDepositRupees = 1000;
constexpr int rulesFromGame = 1;

void requestAddCash() {
    // Without a room the usual deposit is suggested. An entry score of 10050 gives (10050 + 99) /
    // 100 = 101 rupees, where plain division would give 100 and fall short.
    const auto& room = loginState().m_enterServerInfo;
    // Rounded up, so that the deposit is enough to enter.
    const auto rupees = room ? (room->lEnterScore + hundredthsPerRupee - 1) / hundredthsPerRupee : usualDepositRupees;
    requestPopLayer({.popLayer = yl::POP_LAYER::ADDCASH, .preferredPrice = rupees});
}

Action slideTo(double seconds, float x) {
    // The start is read from the node and not assumed, so a slide can begin wherever an
    // interrupted one left the menu.
    return act::tweenFrom(seconds, [x](Node& node) {
        return [&node, x, from = node.position().x](float share) { node.setPositionX(mix(from, x, share)); };
    });
}

} // namespace

void CommonBackLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/CommonBackLayer.csb", *this);
    panelMore_ = root->require<Widget>("panel_more");
    menu_ = root->require("moreContent");
    LogManager::getInstance().requestUserLogStatus();
    bindButtons(*root, {{"panel_more", [this] { morePanelAction(false); }},
                        {"btn_More", [this] { morePanelAction(true); }},
                        {"btn_AddCash", requestAddCash},
                        {"btn_FristPay", [] { requestPopLayer(yl::POP_LAYER::SURPRISE); }},
                        {"btn_Back", [this] { morePanelAction(false); }},
                        {"btn_BackToLobby", &CommonBackLayer::backToLobby},
                        {"btn_Help", &CommonBackLayer::openHelp},
                        {"btn_Set", &CommonBackLayer::openSettings}});
    // The panel closes the menu when pressed, so it takes touches just while the menu is open.
    panelMore_->setTouchEnabled(false);
    // Returns false with the menu closed, so that this step does not claim the key, and true once
    // it has closed the menu.
    attach(BackKeyStep{[this] {
        if (!menuOpen_) {
            return false;
        }
        morePanelAction(false);
        return true;
    }});
    // Needed once by hand, as the listener below reacts to later changes only.
    refreshOffers();
    own(listenUserInfo(yl::VT_MSG_USERWEALTH, [this] { refreshOffers(); }));
    own(listenUserInfo(yl::VT_CHANGE_LANGUAGE, [this] { updateLanguage(); }));
}

void CommonBackLayer::refreshOffers() {
    const bool offered = clientConfig().isCashOpen() && !isThreeCardKind(loginState().nCurGameKind);
    require("btn_AddCash")->setVisible(offered);
    // Depends on `offered` as well, so the first-payment button never shows without the deposit
    // button.
    require("btn_FristPay")->setVisible(offered && offers().needShowFirstCharge());
}

void CommonBackLayer::morePanelAction(bool show) {
    // Set at once, not when the slide ends, so a Back press during the animation already sees the
    // new state.
    menuOpen_ = show;
    panelMore_->setTouchEnabled(show);
    require("btn_More")->setVisible(!show);
    // Otherwise a close still running would go on to hide a menu that has just been reopened.
    menu_->stopAllActions();
    if (!show) {
        // Hiding comes last in the sequence, so the menu stays visible while it slides out.
        menu_->runAction(act::sequence({slideTo(slideSeconds, closedX), act::hide()}));
        return;
    }
    menu_->setVisible(true);
    // The height is read on the next line, so the layout must be up to date first. A height of 720
    // puts the menu at 360.
    panelMore_->layoutNow();
    menu_->setPosition(closedX, panelMore_->height() / 2);
    menu_->runAction(act::sequence({slideTo(slideSeconds, overshootX), slideTo(settleSeconds, openX)}));
}

void CommonBackLayer::backToLobby() {
    morePanelAction(false);
    EventClientTrack::record(ClientPoint::GAME_RETUTN_HALL_BTN);
    // The handler is optional; without one the press just closes the menu and is recorded.
    if (onQueryExitGame_) {
        onQueryExitGame_();
    }
}

void CommonBackLayer::openHelp() {
    morePanelAction(false);
    EventClientTrack::record(ClientPoint::GAME_HELP_BTN);
    // `itype` tells the pop-up that the rules were opened from a game.
    requestPopLayer({.popLayer = yl::POP_LAYER::INTRODUCTION, .itype = rulesFromGame});
}

void CommonBackLayer::openSettings() {
    morePanelAction(false);
    EventClientTrack::record(ClientPoint::GAME_SET_BTN);
    requestPopLayer(yl::POP_LAYER::SETTING);
}

} // namespace zandrel
