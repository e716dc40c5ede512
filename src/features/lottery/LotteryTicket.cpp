/*
 * Runs the lottery screen between the player's input, the session and the pop-ups. A scene message
 * sets the tariffs and rebuilds the term list; choosing a term points the slip at it, and the
 * panels add picks to the slip. Paying sends the picks, and the answer moves them to the bought
 * bets and lowers the shown balance. Draw results wait in unshownRecords_ until the balls have
 * fallen, or are shown at once if there is no animation to play.
 */
#include "features/lottery/LotteryTicket.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Pictures.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "features/lottery/DrawAnimation.h"
#include "features/lottery/ResultPopups.h"
#include "features/lottery/Timetable.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "table/CommonBackLayer.h"
#include "ui/Choice.h"
#include "ui/LobbyHost.h"
#include "ui/PayTip.h"
#include "ui/QueryDialog.h"

#include <fmt/format.h>

namespace zandrel::lottery {
namespace {

constexpr const char* sheet = "lotteryTicket.plist";
constexpr std::size_t betsPerRow = 4;
constexpr double toastSeconds = 2;
constexpr Money usualDeposit = 100 * hundredthsPerRupee;

/// Runs from a purchase until its answer. Paying meanwhile would buy the same picks again.
constexpr const char* purchaseTimer = "purchase";
constexpr double purchaseTimeOut = 8;

// The strings are keys for tr, so changing one changes which translation is looked up. A code with
// no case here gives nullopt, and the caller then shows no message.
std::optional<std::string_view> refusalKey(int code) {
    switch (code) {
    case BUY_BAD_CREDENTIAL: return "Invaid request!";
    case BUY_TOO_POOR: return "No enough money!";
    case BUY_IN_OTHER_GAME: return "No bets are allowed when you are playing in other game!";
    case BUY_TERM_CLOSED: return "No bets are allowed 30 seconds before the draw!";
    default: return std::nullopt;
    }
}

/// Fills the cell of that index, which must be the list's next one.
Node& addCell(ListView& list, std::size_t index, const Bet& bet) {
    // Every fourth index starts a new row, which is why cells must be added in order: index 4 adds
    // row 1 and fills numberItem1, and index 5 finds that row again and fills numberItem2.
    Node* row = index % betsPerRow == 0 ? list.addItem() : list.item(index / betsPerRow);
    Node& cell = *row->require(fmt::format("numberItem{}", index % betsPerRow + 1));
    cell.setVisible(true);
    setText(*cell.require("t1"), betText(bet));
    setText(*cell.require("t2"), countText(bet));
    return cell;
}

} // namespace

LotteryTicket::LotteryTicket(Node* scene, LotteryParam param, int level, LoginState& login)
    : TransitionLayer(scene, level), login_(login),
      gameFrame_(std::static_pointer_cast<LotteryTicketGameFrame>(param.gameFrame)) {}

void LotteryTicket::ctor() {
    pictures().loadSheet(resource(sheet));
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/LotteryTicketLayer.csb", *this);
    // The carousel reads the size of the panels' parent when it is built, so the layout has to be
    // done before buildPanels.
    root->layoutNow();
    buildPanels();
    bindButtons(*root, {{"left_btn", [this] { carousel_->scrollPanel(Carousel::Side::Left); }},
                        {"right_btn", [this] { carousel_->scrollPanel(Carousel::Side::Right); }},
                        {"historyBtn", &LotteryTicket::handleHistory},
                        {"payBtn", &LotteryTicket::handlePay}});
    add<CommonBackLayer>([this] { onQueryExitGame(); });
    showTariffs();
    refreshNumbersLv();
    refreshGold(login_.tabAccountInfo.lUserScore);
    own(listenUserInfo(yl::VT_MSG_USERWEALTH, [this] { refreshGold(login_.tabAccountInfo.lUserScore); }));
    own(listenUserInfo(yl::VT_CHANGE_LANGUAGE, [this] { updateLanguage(); }));
    // Comes after the panels, lists and balance are set up, since it registers this screen as the
    // view and asks for data whose answers change them.
    setGameFrame(gameFrame_);
    ExternalFun::playBackgroudAudio(resource("sound/bg.mp3"));
}

void LotteryTicket::buildPanels() {
    const auto onBets = [this](const std::vector<Bet>& bets) {
        slip_.pick(bets);
        refreshNumbersLv();
    };
    Node* one = require("Panel_1");
    Node* two = require("Panel_2");
    Node* three = require("Panel_3");
    // The order one, two, three digits must match the order of the tariffs, which showTariffs
    // reads by the same index. A BetPanel can be neither copied nor moved, which a growing vector
    // would need; a deque builds each in place.
    panels_.emplace_back(*one, std::vector{AREA_A, AREA_B, AREA_C}, onBets);
    panels_.emplace_back(*two, std::vector{AREA_AB, AREA_BC, AREA_AC}, onBets);
    panels_.emplace_back(*three, std::vector{AREA_ABC}, onBets);
    // From left to right, so the panel for one digit starts in front.
    carousel_.emplace(std::array{three, one, two});
}

void LotteryTicket::setGameFrame(std::shared_ptr<Session> gameFrame) {
    // A purchase sent on the earlier session no longer blocks paying on the new one.
    unschedule(purchaseTimer);
    // The cast is unchecked: the session must really be a LotteryTicketGameFrame.
    gameFrame_ = std::static_pointer_cast<LotteryTicketGameFrame>(std::move(gameFrame));
    gameFrame_->setViewFrame(this);
    gameFrame_->sendUserId();
}

// Terms and bets

void LotteryTicket::onTicketScene(const TicketScene& scene) {
    currentTerm_ = scene.current;
    // A scene without prices or awards keeps those shown before, at first the usual ones.
    prices_ = scene.price.value_or(prices_);
    awards_ = scene.award.value_or(awards_);
    // Must come before refreshTerms, which takes the terms and their times from the timetable.
    timetable().follow(scene);
    refreshTerms(scene.current);
    showTariffs();
}

void LotteryTicket::onBetInfo(std::vector<TermBets> bets) {
    slip_.setBought(std::move(bets));
    refreshNumbersLv();
}

void LotteryTicket::showTariffs() {
    for (std::size_t index = 0; index < panels_.size(); ++index) {
        panels_[index].showTariff(prices_.at(index), awards_.at(index));
    }
}

void LotteryTicket::refreshTerms(Term current) {
    auto* list = require<ListView>("termList");
    list->removeAllItems();
    for (const Term& term : timetable().termsAround(current)) {
        // The count before adding is this term's own place in the list, so the terms ahead of
        // currentPlace are marked as drawn and their buttons disabled.
        const bool drawn = static_cast<int>(list->itemCount()) < Timetable::currentPlace;
        Widget* button = list->addItem();
        setText(*button->require("Text_1"), timetable().getTimeOfTerm(term.index));
        setText(*button->require("date"), std::to_string(term.day));
        button->require("next_mark")->setVisible(term == current);
        button->setEnabled(!drawn);
        bindButton(*button, [this, button, term] { selectTerm(*button, term); });
    }
    // Selecting also empties the slip's picks, so each scene message from the server discards what
    // is not yet paid.
    selectTerm(*list->item(Timetable::currentPlace), current);
    list->scrollToItem(Timetable::currentPlace);
}

void LotteryTicket::selectTerm(const Node& button, Term term) {
    for (Node* each : require<ListView>("termList")->items()) {
        markChosen(dynamic_cast<Widget&>(*each), each == &button);
    }
    slip_.select(term);
    refreshNumbersLv();
}

// Rebuilds the whole list: bought bets first, without a delete button, then the picks. Call it
// after every change to the slip, because the delete buttons hold indexes into the picks that a
// removal shifts.
void LotteryTicket::refreshNumbersLv() {
    auto* list = require<ListView>("numbersBg/ListView_1");
    list->removeAllItems();
    std::size_t cells = 0;
    for (const Bet& bet : slip_.bought()) {
        Node& cell = addCell(*list, cells++, bet);
        cell.require("delBtn")->setVisible(false);
        cell.require("paid_mark")->setVisible(true);
    }
    for (std::size_t index = 0; index < slip_.picks().size(); ++index) {
        bindButton(*addCell(*list, cells++, slip_.picks()[index]).require<Widget>("delBtn"), [this, index] {
            slip_.removePick(index);
            refreshNumbersLv();
        });
    }
    require("no_bets")->setVisible(cells == 0);
    // Covers only the picks; bought bets are already paid.
    setText(*require("payBg/price"), totalText(slip_.totalPrice(prices_)));
    list->scrollToEnd();
}

// Paying

void LotteryTicket::refreshGold(Money balance) {
    shownBalance_ = balance;
    setText(*require("Image_141/Text_65"), ExternalFun::formatIndiaScoreText(balance));
}

// The checks run in a fixed order, and the first that fails decides what the player sees: a
// purchase still waiting, the required deposit, an empty slip, then the balance. Without a
// selected term nothing is sent.
void LotteryTicket::handlePay() {
    if (isScheduled(purchaseTimer)) {
        return;
    }
    const Money total = slip_.totalPrice(prices_);
    if (!standing().isGtBetMinPay()) {
        const Money playLimit = login_.m_enterServerInfo ? login_.m_enterServerInfo->dwPlayLimit : 0;
        offerDeposit(playLimit > 0 ? playLimit : usualDeposit, std::nullopt);
    } else if (slip_.picks().empty()) {
        showToast(tr("No numbers to make a payment!"), toastSeconds);
    } else if (shownBalance_ < total) {
        // Rounds up to whole rupees so that the deposit covers the total: 1250 hundredths ask for
        // 13 rupees.
        offerDeposit(total, (total + hundredthsPerRupee - 1) / hundredthsPerRupee);
    } else if (const auto& term = slip_.selectedTerm()) {
        gameFrame_->buyTicket({*term, slip_.picks()});
        // Kept because the answer's handler subtracts this sum, and the picks may have changed by
        // then.
        lastSentTotal_ = total;
        // The callback is empty because only the timer's presence matters: it blocks paying until
        // the answer or the time-out.
        after(
            purchaseTimeOut, [] {}, purchaseTimer);
    }
}

// Without preferredRupees the shop opens with no amount suggested, while the tip still names the
// amount.
void LotteryTicket::offerDeposit(Money amount, std::optional<std::int64_t> preferredRupees) {
    const auto openShop = [this, preferredRupees] {
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->popShopLayer(LobbyHost::ADDCASH_TYPE, preferredRupees);
        }
    };
    ExternalFun::showPayTip(*this, openShop, amount);
}

// A refusal leaves the picks in the slip, so the player can try again. On success the server's
// list for that term replaces the one held here.
void LotteryTicket::onBuyTicketRet(const BuyResult& result) {
    unschedule(purchaseTimer);
    if (result.code == BUY_DONE) {
        slip_.recordPurchase(result.bought);
        refreshGold(shownBalance_ - lastSentTotal_);
        refreshNumbersLv();
    } else if (const auto key = refusalKey(result.code)) {
        showToast(tr(*key), toastSeconds);
    }
}

// History and draws

void LotteryTicket::handleHistory() {
    showPopWait();
    gameFrame_->getHistory();
}

void LotteryTicket::onGetHistoryRet(std::vector<HistoryEntry> history) {
    dismissPopWait();
    showPopup(create<LotteryTicketHistory>(sceneAs(), std::move(history)));
}

void LotteryTicket::onTicketRet(std::vector<TicketRecord> records) {
    closePopup(LotteryTicketReward::popupName);
    closePopup(LotteryTicketHistory::popupName);
    // Records left by an animation cut short here stay in unshownRecords_ and are shown together
    // with the new ones.
    endRewardAnim();
    // Only a single record for the current term plays the balls; several records, or one of
    // another term, go straight to the pop-up.
    const bool drawnNow = records.size() == 1 && records.front().term == currentTerm_;
    // A draw on which the player had no bets is animated but adds nothing to the pop-up.
    if (!drawnNow || !records.front().betArr.empty()) {
        unshownRecords_.insert(unshownRecords_.end(), records.begin(), records.end());
    }
    if (drawnNow) {
        showRewardAnim(records.front().result);
    } else {
        showTicketRecord();
    }
}

void LotteryTicket::showRewardAnim(const Draw& digits) {
    require("anim_layer")->setVisible(true);
    require("anim_layer/anim_centre")->add<DrawAnimation>(digits, [this] {
        endRewardAnim();
        showTicketRecord();
    });
}

void LotteryTicket::endRewardAnim() {
    require("anim_layer/anim_centre")->removeAllChildren();
    require("anim_layer")->setVisible(false);
}

void LotteryTicket::showTicketRecord() {
    if (unshownRecords_.empty()) {
        return;
    }
    Money won = 0;
    for (const TicketRecord& record : unshownRecords_) {
        won += record.score;
    }
    // A negative sum is not taken off, since the stakes were subtracted at purchase: scores of 500
    // and -200 add 300, while -200 alone adds nothing.
    refreshGold(shownBalance_ + std::max<Money>(won, 0));
    // Emptying the list in the same step keeps a later draw from counting and showing these
    // records again.
    showPopup(create<LotteryTicketReward>(sceneAs(), std::exchange(unshownRecords_, {})));
}

void LotteryTicket::showPopup(std::shared_ptr<Node> popup) {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->addPopLayer(std::move(popup));
    }
}

void LotteryTicket::closePopup(std::string_view name) {
    const auto* lobby = sceneAs<LobbyHost>();
    if (Node* popup = lobby ? lobby->getPopLayer(name) : nullptr) {
        popup->removeFromParent();
    }
}

// Leaving

void LotteryTicket::onQueryExitGame() {
    // Allows one dialog at a time. Its callback clears the handle on either answer, so the
    // question can be asked again after a refusal.
    if (exitDialog_) {
        return;
    }
    auto* dialog = add<QueryDialog>("exit_game_tip2", [this](bool leave) {
        exitDialog_ = {};
        if (leave) {
            animationRemove();
        }
    });
    exitDialog_ = &dialog->setCanTouchOutside(false);
}

void LotteryTicket::onExitTransitionStart() {
    gameFrame_->disconnectSession();
    gameFrame_->onClean();
    gameFrame_->unsubscribe();
}

void LotteryTicket::onExit() {
    pictures().unloadSheet(resource(sheet));
    ExternalFun::setBgMusicName(ExternalFun::lobbyMusic);
    ExternalFun::playPlazzBackgroudAudio();
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // Purchases and wins here changed only the shown balance, so the lobby asks for the real
        // one.
        lobby->queryUserScoreInfo();
    }
    login_.nCurGameKind = 0;
    login_.m_enterServerInfo.reset();
}

} // namespace zandrel::lottery
