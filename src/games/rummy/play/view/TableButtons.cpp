/*
 * Turns taps on the table's buttons into calls on the controller, the game model, the lobby and
 * the other view helpers, and opens the menu, the questions and the result table. The constructor
 * binds each named widget to a tag, and its taps then pass through OnButtonClickedEvent, which
 * plays the sound and picks the action. The open question and the result table are held by weak
 * references, so the methods that close, hide or reopen them first test whether they are still
 * there. A new question closes the one before it.
 */
#include "games/rummy/play/view/TableButtons.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "games/rummy/play/view/GameEnd.h"
#include "games/rummy/play/view/OwnMoves.h"
#include "games/rummy/play/view/PileView.h"
#include "games/rummy/play/view/TableCues.h"
#include "games/rummy/play/view/TableSounds.h"
#include "platform/EventClientTrack.h"
#include "presentation/Animations.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/GameModel.h"
#include "ui/BackKeyStep.h"
#include "ui/LobbyHost.h"
#include "ui/PlazaIntroductionLayer.h"
#include "ui/QueryInfoDialog.h"
#include "ui/popups/SettingLayer.h"

namespace zandrel::rummy {
namespace {

using enum TableButtons::Tag;

// BT_READY, BT_MENU, BT_ADD_CASH, BT_FRISTPAY and BT_TASK have no row here, so those tags arrive
// through direct calls of OnButtonClickedEvent.
constexpr std::pair<const char*, TableButtons::Tag> buttons[] = {
    {"btn_Declare", BT_DECLARE},   {"AllDiscard", BT_ALLDISCARD}, {"Button_giveUp", BT_GIVEUP},
    {"Button_finish", BT_FINISH},  {"Button_group", BT_GROUP},    {"Button_discard", BT_DISCARD},
    {"Button_newbieTip", BT_TIP},  {"Button_sort", BT_SORT},      {"Button_switch", BT_CHANGE},
    {"panel_more", BT_BG},         {"btn_Back", BT_BACK},         {"btn_exit", BT_EXIT},
    {"btn_cardType", BT_CARDTYPE}, {"btn_set", BT_SET},           {"btn_Rank", BT_RANK},
};

constexpr int confirmationZOrder = 999;
constexpr int resultZOrder = 1000;
constexpr double menuSeconds = 0.2;

} // namespace

std::string dropCostText(std::int64_t cost) {
    return clientConfig().isOpenGoldMode != 0 ? rupeeText(cost) : ExternalFun::getScoreString(cost);
}

TableButtons::TableButtons(Node& root, TableController& controller, OwnMoves& moves, PileView& piles, TableCues& cues)
    : root_(root), controller_(controller), moves_(moves), piles_(piles), cues_(cues) {
    // The handlers keep `this`, so this object must not move or go away while the layout can still
    // deliver a tap.
    for (const auto& button : buttons) {
        root.require<Widget>(button.first)->onClick([this, tag = button.second] { OnButtonClickedEvent(tag); });
    }
    // Closes the menu as BT_BACK does, but without the button sound.
    root.require("panel_more")->attach(BackKeyStep{[this] {
        actionMenu(false);
        return true;
    }});
}

void TableButtons::OnButtonClickedEvent(Tag tag) {
    sounds::play(sounds::button);
    switch (tag) {
    case BT_DECLARE: return controller_.SendDeclare(false);
    case BT_ALLDISCARD: return piles_.ShowAllDiscard();
    case BT_GIVEUP: return onGiveUp();
    case BT_FINISH: return onFinsh();
    case BT_GROUP: return moves_.GroupCard();
    case BT_DISCARD: return moves_.Discard(false);
    case BT_TIP: return cues_.ShowTip();
    case BT_SORT: return controller_.SendSort();
    case BT_CHANGE: return changeTable();
    case BT_READY:
        controller_.model().OnResetGameEngine();
        controller_.model().SendUserReady();
        return;
    case BT_MENU: return actionMenu(true);
    case BT_ADD_CASH:
    case BT_FRISTPAY:
    case BT_TASK: return onLobbyEntry(tag);
    case BT_BG:
    case BT_BACK:
    case BT_EXIT:
    case BT_RANK:
    case BT_CARDTYPE:
    case BT_SET: return onMenuEntry(tag);
    }
}

// The menu starts to slide out whichever entry was tapped. BT_BG and BT_BACK match no branch
// below, so for them closing is the whole effect.
void TableButtons::onMenuEntry(Tag tag) {
    actionMenu(false);
    auto* scene = controller_.model().sceneNode();
    if (tag == BT_EXIT) {
        controller_.model().onQueryExitGame();
    } else if (tag == BT_RANK) {
        ShowRank();
    } else if (tag == BT_CARDTYPE) {
        root_.parent()->add<PlazaIntroductionLayer>(scene, TransitionLayer::SECOND_LEVEL);
    } else if (tag == BT_SET) {
        // When no settings layer comes back, the tap only closes the menu.
        if (auto settings = modules().create(popups::SettingLayer, scene, TransitionLayer::SECOND_LEVEL)) {
            root_.parent()->addChild(std::move(settings));
        }
    }
}

void TableButtons::onLobbyEntry(Tag tag) {
    auto* lobby = controller_.model().lobby();
    if (!lobby) {
        return;
    }
    if (tag == BT_ADD_CASH) {
        lobby->popShopLayer(LobbyHost::ADDCASH_TYPE);
    } else if (tag == BT_FRISTPAY) {
        lobby->popFristpay();
    } else {
        lobby->popTaskLayer(true);
    }
}

// The menu slides in from the left. With a width of 400 in a panel 720 high, `in` is (200, 360)
// and `out` is (-200, 360), which puts a menu anchored at its centre just outside the panel.
void TableButtons::actionMenu(bool show) {
    auto* panel = root_.require("panel_more");
    auto* menu = panel->require("moreContent");
    const Vec2 in(menu->width() / 2, panel->height() / 2);
    const Vec2 out(-in.x, in.y);
    // A close that is still running ends by hiding the panel, so without this stop a menu reopened
    // within those 0.2 seconds would vanish.
    menu->stopAllActions();
    if (show) {
        panel->setVisible(true);
        menu->setPosition(out);
        menu->runAction(act::moveTo(menuSeconds, in).eased(ease::cubicOut));
    } else {
        menu->runAction(
            act::sequence({act::moveTo(menuSeconds, out), act::call([panel] { panel->setVisible(false); })}));
    }
}

// Only asks; the drop itself is the controller's onGiveUp, after a yes. The cost is read once, so
// the text keeps the amount from when the question opened.
void TableButtons::onGiveUp() {
    const auto question =
        tr("You will lost") + " " + dropCostText(controller_.giveUpScore()) + " " + tr("Are you sure?");
    closeConfirmations();
    confirmation_ = root_.parent()->add<QueryInfoDialog>(question, [this](bool confirmed) {
        if (confirmed) {
            controller_.onGiveUp();
        }
    });
}

void TableButtons::onFinsh() {
    // Runs before the check for a raised card, so an older question goes away even when no new one
    // opens.
    closeConfirmations();
    // Its yes would only say to choose a card, so that comes first.
    if (!moves_.oneChosen(true)) {
        return;
    }
    confirmation_ = ExternalFun::loadRootCSBNew("QueryComper/QueryFinish.csb", root_);
    confirmation_->setName("QueryFinish");
    confirmation_->setZOrder(confirmationZOrder);
    ExternalFun::scaleAnim(*confirmation_->require("dialog"));
    const auto confirm = [this] {
        closeConfirmations();
        moves_.Discard(true);
    };
    bindButtons(*confirmation_, {{"Cancel", [this] { closeConfirmations(); }}, {"Confirm", confirm}});
    // The back key answers like Cancel.
    confirmation_->attach(BackKeyStep{[this] {
        closeConfirmations();
        return true;
    }});
}

void TableButtons::closeConfirmations() {
    if (confirmation_) {
        confirmation_->removeFromParent();
    }
}

void TableButtons::changeTable() {
    processState().bClickChangeDesk = true;
    // Recorded before the check, so taps that are refused during a hand count too.
    EventClientTrack::record(ClientPoint::GAME_SWITCH_TABLE_BTN, "kind:" + std::to_string(loginState().nCurGameKind));
    if (controller_.model().isHandRunning()) {
        showToast(tr("You can't change tables in the game"), toastSeconds);
    } else {
        controller_.model().onChangeDesk();
    }
}

void TableButtons::showResult(std::optional<HandResult> result) {
    if (result_) {
        result_->removeFromParent();
    }
    result_ = root_.addChild(create<GameEnd>(std::move(result), controller_.model()), resultZOrder);
    result_->show();
}

// Only hides the table, so that ShowRank can bring the same result back later.
void TableButtons::hideResult() {
    if (result_) {
        result_->setVisible(false);
    }
}

void TableButtons::ShowRank() {
    if (result_) {
        result_->show();
    } else {
        showResult(std::nullopt);
    }
}

} // namespace zandrel::rummy
