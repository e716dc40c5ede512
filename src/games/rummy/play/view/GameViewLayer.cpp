/*
 * Shows the rummy table and carries traffic both ways between the controller and the parts that
 * draw it. The controller's calls go on to the hand, the piles, the deal, the own moves, the cues,
 * the buttons or one seat's view, or straight to a named node of the loaded scene. The player's
 * touches come back through bindPile(), onCardThrown() and the buttons, and end as requests to the
 * controller. Nearly everything reaches through `parts_`, which ctor() fills and the constructor
 * does not, so the layer has to be set up before the controller talks to it.
 */
#include "games/rummy/play/view/GameViewLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Bars.h"
#include "engine/widgets/Widget.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "games/rummy/play/privateroom/PriGameLayer.h"
#include "games/rummy/play/view/DealAnimation.h"
#include "games/rummy/play/view/HandView.h"
#include "games/rummy/play/view/OwnMoves.h"
#include "games/rummy/play/view/PileView.h"
#include "games/rummy/play/view/PropFlight.h"
#include "games/rummy/play/view/RoomOffer.h"
#include "games/rummy/play/view/SeatView.h"
#include "games/rummy/play/view/TableButtons.h"
#include "games/rummy/play/view/TableCues.h"
#include "games/rummy/play/view/TableSounds.h"
#include "games/rummy/rules/GameLogic.h"
#include "presentation/Layouts.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/Toast.h"
#include "table/CommonBackLayer.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "table/TableChat.h"

namespace zandrel::rummy {
namespace {

// Among the table's children; its layout has the rest.
constexpr int pilesZOrder = 20;
// Just over the piles and under the hand, so the deal's own drawing covers the decks but not the
// player's row.
constexpr int dealZOrder = 21;
constexpr int handZOrder = 102;
// Among the root's.
constexpr int privateLayerZOrder = 10;
constexpr int sideMenuZOrder = 500;
/// Over the side menu, which it hides while open.
constexpr int chatZOrder = 600;

// With this many seconds or fewer on the own clock, a hand of MAX_COUNT cards gets the drag hint.
constexpr int dragHintSeconds = 15;
// The delay given to another player's automatic discard; an ordinary discard has none.
constexpr double autoDiscardDelay = 0.6;
// The scale at which another player's card sets out from the seat to the open pile.
constexpr float seatCardScale = 0.5F;
constexpr double compareSeconds = 6;
constexpr double tipDotSeconds = 0.75;

// The result is put through tr() before it is shown. A kind that is neither Starting nor Waiting
// gets the invitation.
const char* textKeyOf(TipKind kind) {
    return kind == TipKind::Starting  ? "Starting game"
           : kind == TipKind::Waiting ? "Waiting for players"
                                      : "Invite firend to play";
}

} // namespace

// The order of the members matters: they are initialised as declared, and later ones take earlier
// ones. The table is found in the root, the deal and the moves take the hand and the piles, and
// the buttons take the moves, the piles and the cues. Nodes are held by reference because the
// scene tree owns them. The chat panel and the recording are weak, as they may be gone from the
// tree while the table is still there.
struct GameViewLayer::Parts {
    // The hand's row starts from the position of the layout's `hand_row` node, which serves only
    // as a marker here.
    Parts(Node& screen, TableController& controller)
        : root(*ExternalFun::loadRootCSBNew("game_csb/Game.csb", screen)), table(*root.require("panel_major")),
          piles(*table.addChild(create<PileView>(table, magicCardOf(controller)), pilesZOrder)),
          hand(*table.addChild(create<HandView>(table.require("hand_row")->position(), magicCardOf(controller)),
                               handZOrder)),
          deal(*table.addChild(create<DealAnimation>(controller, hand, piles), dealZOrder)),
          moves(*table.add<OwnMoves>(controller, hand, piles)), cues(table),
          buttons(root, controller, moves, piles, cues) {
        // Seats are numbered from 1 while the vector counts from 0, so they have to be added in
        // rising order for seat() and seatOfUser() to agree. The vector does not grow afterwards,
        // which keeps the pointers from seat() valid.
        for (int number = 1; number <= GAME_PLAYER; ++number) {
            seats.emplace_back(root, number);
        }
    }

    // Gives the piles and the hand a function and not the card itself: they are built once for the
    // table, while the wild card is the controller's and is read anew at each use. The controller
    // is captured by reference and has to outlive both.
    static std::function<CardByte()> magicCardOf(const TableController& controller) {
        return [&controller] { return controller.magicCard(); };
    }

    /// Null for a number that is no seat's.
    SeatView* seat(int number) {
        // Seat 4 is `seats[3]`; 0 and GAME_PLAYER + 1 give null. The range is tested before the
        // cast, since 0 - 1 would turn into a huge index. Callers lean on the null to ignore a
        // number that is no seat's.
        return number >= 1 && number <= GAME_PLAYER ? &seats[static_cast<std::size_t>(number - 1)] : nullptr;
    }

    // The id is compared as an optional, so a seat without a user matches no id. A user found at
    // index 3 sits at seat 4.
    int seatOfUser(std::uint32_t userId) const {
        const auto found = std::ranges::find(seats, std::optional(userId), &SeatView::userId);
        return found == seats.end() ? INVALID_VIEWID : static_cast<int>(found - seats.begin()) + 1;
    }

    Node& root;
    Node& table;
    PileView& piles;
    HandView& hand;
    DealAnimation& deal;
    OwnMoves& moves;
    TableCues cues;
    TableButtons buttons;
    std::vector<SeatView> seats;
    Weak<GameChatPanel> chat;
    Weak<VoiceRecording> recording;
};

GameViewLayer::GameViewLayer(TableController& controller, LoginState& login) : controller_(controller), login_(login) {}

// Stands here because Parts is complete only in this file, and the unique pointer needs the whole
// type to delete it.
GameViewLayer::~GameViewLayer() = default;

// Builds the parts before anything else, as each later step reaches into them, and then joins the
// signals of the hand and the moves to this layer.
void GameViewLayer::ctor() {
    setName("GameViewLayer");
    parts_ = std::make_unique<Parts>(*this, controller_);
    parts_->root.addChild(create<CommonBackLayer>([this] { QueryExit(); }), sideMenuZOrder);
    if (login_.bPrivateRoom && controller_.model().gameFrame().GetChairCount() == 2) {
        // The one opponent sits opposite, whichever chair is theirs.
        for (const int beside : {3, 5}) {
            // Seats 3 and 5 are laid over seat 1, so an opponent shown at any of the three appears
            // in the same spot.
            parts_->seat(beside)->node().setPosition(parts_->seat(1)->node().position());
        }
    }
    // The deck decides for itself which touches hit it; the open pile below passes no test and
    // goes by its node's rectangle.
    bindPile("card_pool", &TableController::SendDealCard,
             [this](Vec2 world) { return parts_->piles.isOverDeck(world); });
    bindPile("open_pile", &TableController::SendGetCard);
    // The hand emits this at the end of each refresh, so the points and the ticks follow every
    // change of the cards, whoever made it.
    own(parts_->hand.onRefresh.connect([this] { showVerdict(); }));
    own(parts_->hand.onCardThrown.connect([this](CardId id, Vec2 world) { onCardThrown(id, world); }));
    // The confirmations and both frames belong to the turn that has just run out, so they are
    // taken down before the warning appears.
    own(parts_->moves.onTimedOut.connect([this] {
        parts_->buttons.closeConfirmations();
        parts_->cues.showCardFrameNode(false);
        parts_->cues.showFinishFrameNode(false);
        parts_->cues.showTimeOutWarning();
    }));
    own(listenUserInfo(yl::VT_CHANGE_LANGUAGE, [this] { applyLanguage(parts_->root); }));
    own(listenUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE, [this] { leaveBankrupt(); }));
    if (clientConfig().isOpenFriends) {
        bindChatControls();
    }
}

// Each button shows only if its module is registered. The handlers are set either way, and
// openChat() and onVoiceTouch() test the panel they get for null. Without a recorder kit the
// frame's voice is left as it was.
void GameViewLayer::bindChatControls() {
    auto& frame = controller_.model().gameFrame();
    if (auto kit = modules().create(tablemodules::VoiceRecorderKit)) {
        frame.voice().setKit(std::move(kit));
    }
    auto* chat = parts_->root.require<Widget>("btn_chat");
    auto* voice = parts_->root.require<Widget>("btn_voice");
    chat->setVisible(modules().has(tablemodules::GameChatLayer));
    voice->setVisible(modules().has(tablemodules::VoiceRecorderLayer));
    chat->onClick([this] { openChat(); });
    voice->onTouch([this](TouchPhase phase) { onVoiceTouch(static_cast<int>(phase)); });
}

// The panel is made at the first press and then kept, so later presses show the same one again. If
// it has been destroyed meanwhile, the weak pointer is empty and a new one is made.
void GameViewLayer::openChat() {
    if (!parts_->chat) {
        auto panel = modules().create(tablemodules::GameChatLayer, &controller_.model().gameFrame());
        if (!panel) {
            return;
        }
        parts_->chat = Weak<GameChatPanel>(parts_->root.addChild(std::move(panel), chatZOrder));
    }
    parts_->chat->showGameChat(true);
}

// Recording lasts as long as the button is held: the press adds the recording layer, lifting the
// finger calls removeRecorde() on it, and a cancelled touch calls cancelVoiceRecord(). Both
// endings do nothing if no layer was made or it has already gone.
void GameViewLayer::onVoiceTouch(int phase) {
    switch (static_cast<TouchPhase>(phase)) {
    case TouchPhase::Began: {
        // A recording that is still there keeps a second press from starting another beside it.
        if (parts_->recording) {
            return;
        }
        auto recording = modules().create(tablemodules::VoiceRecorderLayer, this, &controller_.model().gameFrame());
        if (recording) {
            parts_->recording = Weak<VoiceRecording>(parts_->root.addChild(std::move(recording), chatZOrder));
        }
        break;
    }
    case TouchPhase::Ended:
        if (VoiceRecording* recording = parts_->recording.get()) {
            recording->removeRecorde();
        }
        break;
    case TouchPhase::Cancelled:
        if (VoiceRecording* recording = parts_->recording.get()) {
            recording->cancelVoiceRecord();
        }
        break;
    case TouchPhase::Moved: break;
    }
}

void GameViewLayer::ShowUserChat(int seat, const std::string& text) {
    if (SeatView* view = parts_->seat(seat)) {
        view->showChat(text);
    }
}

void GameViewLayer::ShowUserExpression(int seat, int number) {
    if (SeatView* view = parts_->seat(seat)) {
        view->showEmoji(number);
    }
}

void GameViewLayer::ShowUserVoice(int seat, bool playing) {
    if (SeatView* view = parts_->seat(seat)) {
        view->showVoice(playing);
    }
}

void GameViewLayer::onExit() {
    // The table's music goes with the table, whose files go too, however it was left.
    ExternalFun::setBgMusicName(ExternalFun::lobbyMusic);
    ExternalFun::playPlazzBackgroudAudio();
}

// Makes a touch on the named node send `request`. A touch that fails `within` is refused; one that
// hits is taken even if no card may be drawn, and the player gets the toast in place of a card.
void GameViewLayer::bindPile(std::string_view name, void (TableController::*request)(),
                             std::function<bool(Vec2)> within) {
    const auto onTouch = [this, request, within](const Touch& touch) {
        if (within && !within(touch.location)) {
            return false;
        }
        // A card may be drawn only with exactly HAND_COUNT cards in the hand and the deck at rest.
        // Whose turn it is plays no part here; the request goes to the controller regardless.
        if (GetCardCount() == HAND_COUNT && !parts_->deal.isDeckMoving()) {
            (controller_.*request)();
        } else {
            showToast(tr("Select a card and discard it to Open Deck or FinishSlot"), toastSeconds);
        }
        return true;
    };
    // With a test of its own the handler must also hear touches outside the node's rectangle, so
    // the bounds check is on only when `within` is empty.
    parts_->table.require(name)->setTouchListener({.began = onTouch, .withinBounds = !within});
}

// Points and ticks come from the same verdict, so they cannot disagree. During a deal the verdict
// is a blank one, and the display shows that until the hand is next edited.
void GameViewLayer::showVerdict() {
    parts_->root.require<Label>("AddScore")->setText(std::to_string(deadwood()));
    parts_->cues.showTicks(parts_->hand.verdict());
}

// The place where the card was let go decides: over the finish slot it starts a finish, anywhere
// else it is a discard. Over the finish slot out of turn nothing is sent, and the hand's own
// refresh after the touch takes the card back to the row.
void GameViewLayer::onCardThrown(int cardId, Vec2 world) {
    if (!parts_->piles.isOverFinishSlot(world)) {
        parts_->moves.throwCard(cardId);
    } else if (controller_.isCurrentUser()) {
        sounds::play(sounds::sendCard);
        // Whatever was tapped before, the thrown card is now the only raised one. This has to come
        // before the finish is started, so that no earlier choice is left standing beside it.
        parts_->hand.edit([cardId](Hand& hand) { hand.raiseOnly(cardId); });
        parts_->buttons.onFinsh();
    }
}

// Gives up the seat first and then the room; the notification goes out only after both.
void GameViewLayer::leaveBankrupt() {
    controller_.model().gameFrame().StandUp();
    controller_.model().onExitRoom();
    sendClientNotify(yl::CLIENT_MSG_BROKEN_CLOSE);
}

// The table as a whole

void GameViewLayer::OnResetView() {
    parts_->deal.cancel();
    parts_->piles.removeMagicCard();
    reSetTable();
    for (auto& seat : parts_->seats) {
        // Zero seconds without extra time is how a clock is hidden; hideClockTime() does the same
        // for one seat.
        seat.showClock(0, {});
    }
}

// The lighter reset: effects and the drag hint go, while the cards, the wild card and the clocks
// stay. OnResetView() includes it.
void GameViewLayer::reSetTable() {
    std::ranges::for_each(parts_->seats, &SeatView::removeEffect);
    parts_->cues.removeDragHint();
}

// The deal is stopped first because it works on the hand and the piles, which are emptied next.
// Clearing the hand also closes open confirmations.
void GameViewLayer::CleanCard() {
    parts_->deal.cancel();
    parts_->piles.clear();
    clearHand();
    showDeclareTip(false);
    showCardFrameNode(false);
    showFinishFrameNode(false);
}

void GameViewLayer::StartTip(bool show, TipKind kind) {
    auto* tip = parts_->root.require("tip_back");
    auto* text = tip->require<Label>("Text_23");
    tip->setVisible(show);
    // A private room's table is the room itself: there is no other to change to.
    parts_->root.require("Button_switch")->setVisible(show && !login_.bPrivateRoom);
    text->setText(tr(textKeyOf(kind)));
    // The label may still carry the timer of an earlier tip. Without this, two timers would write
    // to it in turn, and a hidden tip would go on ticking.
    text->unscheduleAll();
    if (show) {
        // The text starts without dots. The count begins at 2, so the first tick gives 2 % 3 + 1 =
        // 3 dots, and then come 1, 2, 3 and so on. It lives behind a pointer so that the lambda
        // can change it without being mutable.
        text->every(tipDotSeconds, [text, kind, dots = std::make_shared<std::size_t>(2)] {
            *dots = *dots % 3 + 1;
            text->setText(tr(textKeyOf(kind)) + std::string(*dots, '.'));
        });
    }
}

void GameViewLayer::SetCellText(std::int64_t cellScore) {
    parts_->root.require<Label>("cell_score_text")->setText(": " + ExternalFun::getScoreString(cellScore));
    parts_->root.require<Sprite>("Sprite_129")
        ->setPicture(login_.bPrivateGoldRoom ? "game_res/cash.png" : "game_res/chip.png");
}

void GameViewLayer::addToRootLayer(std::shared_ptr<Node> layer, int zOrder) {
    parts_->root.addChild(std::move(layer), zOrder);
}

int GameViewLayer::priGameLayerZorder() const {
    return privateLayerZOrder;
}

void GameViewLayer::QueryExit() {
    controller_.model().onQueryExitGame();
}

void GameViewLayer::OnButtonClickedEvent(int tag) {
    parts_->buttons.OnButtonClickedEvent(static_cast<TableButtons::Tag>(tag));
}

// Seats

void GameViewLayer::OnUpdateUser(int seat, const UserItem* seated) {
    auto* view = parts_->seat(seat);
    if (!view) {
        return;
    }
    // Tips change only while the game status is free. A private table with seats left invites
    // others, and otherwise a player who sits alone is told to wait. In every other case the tip
    // stays as it is; nothing here takes it down.
    if (const auto& model = controller_.model(); model.gameStatus() == GAME_STATUS_FREE) {
        if (login_.bPrivateRoom &&
            controller_.onGetSitUserNum() < privateTableSeats(model.gameFrame().GetChairCount())) {
            StartTip(true, TipKind::Invite);
        } else if (controller_.onGetSitUserNum() == 1) {
            StartTip(true, TipKind::Waiting);
        }
    }
    view->showUser(seated, !login_.bVideo);
}

void GameViewLayer::clearSeats() {
    for (auto& seat : parts_->seats) {
        seat.node().setVisible(false);
        seat.showBanker(false);
        seat.setDropped(false);
    }
}

// Going over all seats takes the mark from the former banker in the same pass. A number that is no
// seat's leaves the old mark in place.
void GameViewLayer::SetBanker(int seat) {
    if (const auto* banker = parts_->seat(seat)) {
        for (auto& view : parts_->seats) {
            view.showBanker(&view == banker);
        }
    }
}

void GameViewLayer::setDropped(int seat, bool dropped) {
    if (auto* view = parts_->seat(seat)) {
        view->setDropped(dropped);
    }
}

bool GameViewLayer::startClockRing(int seat, double seconds) {
    auto* view = parts_->seat(seat);
    return view && view->startRing(seconds);
}

void GameViewLayer::removeClockRing(int seat) {
    if (auto* view = parts_->seat(seat)) {
        view->removeRing();
    }
}

void GameViewLayer::onUpdataClockTime(int seat, int seconds, std::optional<int> extraSeconds) {
    // A full turn is only ever shown together with its extra time.
    auto* view = parts_->seat(seat);
    if (!view || (seconds == TIME_USER_ADD_SCORE && !extraSeconds)) {
        return;
    }
    view->showClock(seconds, extraSeconds);
    // The hint is for the player's own seat alone. At 16 seconds nothing happens; from 15 down
    // each update asks for it again while the hand still holds MAX_COUNT cards.
    if (view->isOwn() && seconds <= dragHintSeconds && GetCardCount() == MAX_COUNT) {
        drag_card_en(true);
    }
}

void GameViewLayer::hideClockTime(int seat) {
    if (auto* view = parts_->seat(seat)) {
        view->showClock(0, {});
    }
}

// The start of a hand

void GameViewLayer::showStartCard(int seat, CardByte card, int firstSeat, const std::string& firstNickName) {
    // `seat` is the one whose card is shown and `firstSeat` the one that blinks; they may differ.
    // If the card's seat is hidden, the blinking and the toast are left out as well.
    auto* view = parts_->seat(seat);
    if (!view || !view->isShown()) {
        return;
    }
    view->showStartCard(card);
    if (auto* first = parts_->seat(firstSeat)) {
        first->blinkStartFrame();
    }
    showToast(firstNickName + tr(" won the toss and win play first.Reseating players in their order."), toastSeconds);
}

// Cards fly only to seats that have a user and are not the player's own, with positions in the
// table's space. The sort button is enabled by the callback and not here, so it waits for the deal
// to finish.
void GameViewLayer::SendCard(CardList hand, int closedCount) {
    std::vector<Vec2> opponents;
    for (const auto& seat : parts_->seats) {
        if (seat.userId() && !seat.isOwn()) {
            opponents.push_back(seat.centreIn(parts_->table));
        }
    }
    parts_->deal.start(std::move(hand), closedCount, opponents, [this] { enableSort(true); });
}

void GameViewLayer::ShowHandCard(CardList cards) {
    // Empty entries would otherwise be laid out and counted as cards. The rest goes in as one
    // group and is then split by suit with the controller's wild card, which therefore has to be
    // set before this call.
    std::erase(cards, noCard);
    parts_->hand.edit([&](Hand& hand) {
        hand.assign({cards});
        hand.splitBySuit(controller_.magicCard());
    });
}

void GameViewLayer::ShowMagicCard() {
    parts_->piles.ShowMagicCard();
}

// The pile is cleared before the cards go on it, so a second call does not double them. Going from
// the bottom up leaves the last card of the list on top.
void GameViewLayer::restorePiles(int closedCount, const CardList& openPile) {
    parts_->deal.cancel();
    parts_->piles.updateCardsPool(closedCount);
    parts_->piles.clearOpenPile();
    for (const auto card : openPile) {
        parts_->piles.ShowDiscardCard(card);
    }
}

void GameViewLayer::reDeal() {
    sounds::play(sounds::shuffle);
    // The open pile is read twice before it is cleared: its size becomes the deck's, so 12 open
    // cards make a deck of 12, and its position is where the deck slides in from. Clearing it
    // first would leave a deck of 0.
    parts_->piles.updateCardsPool(static_cast<int>(openPile().size()));
    parts_->piles.slideDeckIn(parts_->piles.openPose().position, 0);
    parts_->piles.clearOpenPile();
}

// Turns

void GameViewLayer::DealCard(CardByte card, int seat, bool automatic) {
    // The card leaves the deck before it sets off from there. The player's own card is handed over
    // with its face, while another player's flies as `noCard`, since a card from the closed deck
    // is not for others to see.
    parts_->piles.outTopCard();
    if (seat == MY_VIEWID) {
        parts_->moves.receive(card, parts_->piles.deckPose(), automatic);
    } else if (const auto* view = parts_->seat(seat)) {
        parts_->piles.sendToSeat(noCard, parts_->piles.deckPose(), view->centreIn(parts_->table));
    }
    sounds::play(sounds::sendCard);
}

void GameViewLayer::GetCard(CardByte card, int seat) {
    // The card lay open, so it flies with its face even to another seat, unlike in DealCard(). It
    // starts from where the top card lay, or from the slot's own place if the pile has none to
    // give.
    const auto origin = parts_->piles.takeOpenCard().value_or(parts_->piles.openPose());
    if (seat == MY_VIEWID) {
        parts_->moves.receive(card, origin, false);
    } else if (const auto* view = parts_->seat(seat)) {
        parts_->piles.sendToSeat(card, origin, view->centreIn(parts_->table));
    }
    sounds::play(sounds::sendCard);
}

void GameViewLayer::Discard(int seat) {
    sounds::play(sounds::sendCard);
    showDiscardFrom(seat, 0);
}

void GameViewLayer::AutoDiscardUser(int seat) {
    showDiscardFrom(seat, autoDiscardDelay);
}

// The card shown is the controller's current one, so the controller has to set it before calling
// Discard() or AutoDiscardUser(). The own seat is skipped: the player's discards run through the
// own moves.
void GameViewLayer::showDiscardFrom(int seat, double delay) {
    if (const auto* view = parts_->seat(seat); view && !view->isOwn()) {
        const CardPose origin{view->centreIn(parts_->table), seatCardScale};
        parts_->piles.ShowDiscardCard(controller_.currentCard(), origin, delay);
    }
}

void GameViewLayer::AutoDiscard(CardByte card) {
    parts_->moves.AutoDiscard(card);
}

void GameViewLayer::setShowCenterCard() {
    parts_->piles.setShowCenterCard();
}

CardList GameViewLayer::openPile() const {
    return parts_->piles.openCards();
}

bool GameViewLayer::IsMagicCard(CardByte card) const {
    return GameLogic::hasWildValue(card, controller_.magicCard());
}

// The own hand

Groups GameViewLayer::handGroups() const {
    return parts_->hand.hand().wireCards();
}

int GameViewLayer::GetCardCount() const {
    return static_cast<int>(parts_->hand.hand().GetCardCount());
}

int GameViewLayer::deadwood() const {
    return parts_->hand.verdict().deadwood;
}

bool GameViewLayer::isShow() const {
    return parts_->hand.verdict().isShow();
}

// The confirmations go first, as they would otherwise stay open over a hand that no longer exists.
void GameViewLayer::clearHand() {
    parts_->buttons.closeConfirmations();
    parts_->moves.clearHand();
}

bool GameViewLayer::CheckCard() const {
    return parts_->moves.CheckCard();
}

void GameViewLayer::reductionCard() {
    parts_->moves.reductionCard();
}

void GameViewLayer::restoreHand() {
    parts_->moves.reductionCard(false);
}

void GameViewLayer::resync() {
    parts_->moves.resync();
}

// Controls and cues

void GameViewLayer::showActionPanel(bool show) {
    parts_->root.require("Panel_operate")->setVisible(show);
}

// All four buttons are set at each call, so a field left out disables its button: `{.drop = true}`
// leaves only the first one enabled.
void GameViewLayer::enableActions(ActionButtons buttons) {
    parts_->root.require<Widget>("Button_giveUp")->setEnabled(buttons.drop);
    parts_->root.require<Widget>("Button_group")->setEnabled(buttons.group);
    parts_->root.require<Widget>("Button_discard")->setEnabled(buttons.discard);
    parts_->root.require<Widget>("Button_finish")->setEnabled(buttons.finish);
}

void GameViewLayer::showSort(bool show) {
    parts_->root.require("Button_sort")->setVisible(show);
}

void GameViewLayer::enableSort(bool enabled) {
    parts_->root.require<Widget>("Button_sort")->setEnabled(enabled);
}

void GameViewLayer::showDropCost(std::int64_t cost) {
    parts_->root.require<Label>("text_pack_0")->setText(dropCostText(cost));
}

void GameViewLayer::showDeclareTip(bool show) {
    parts_->root.require("tip_Declare")->setVisible(show);
}

void GameViewLayer::showDeclareButton(bool show) {
    parts_->root.require("btn_Declare")->setVisible(show);
}

void GameViewLayer::showCardFrameNode(bool visible) {
    parts_->cues.showCardFrameNode(visible);
}

void GameViewLayer::showFinishFrameNode(bool visible) {
    parts_->cues.showFinishFrameNode(visible);
}

void GameViewLayer::drag_card_en(bool show) {
    parts_->cues.drag_card_en(show);
}

// The end of a hand, and effects

void GameViewLayer::show_bigwin(int seat) {
    // The effect plays at whichever seat is given, but the sound is kept for the player's own win.
    if (auto* view = parts_->seat(seat)) {
        view->playEffect("gameAction/node_bigWin.csb");
        if (view->isOwn()) {
            sounds::play(sounds::win);
        }
    }
}

void GameViewLayer::showGameVS_ani(int seat) {
    if (auto* view = parts_->seat(seat)) {
        view->playEffect("gameAction/tm_action_focus.csb");
    }
}

void GameViewLayer::ShowWaitQueryCompare() {
    auto* bar = parts_->table.require<LoadingBar>("compare_wait");
    // A bar that is still filling is stopped first, or two tweens would set it by turns.
    bar->stopAllActions();
    // The tween hands over a share from 0 to 1 while the bar counts in percent, so 0.5 becomes 50.
    bar->runAction(act::sequence(
        {act::show(), act::tween(compareSeconds, [bar](float share) { bar->setPercent(100 * share); }), act::hide()}));
}

// The own cards go before the table opens. The result moves on to the buttons, which keep it for
// hiding and showing again.
void GameViewLayer::createGameResult(HandResult result) {
    clearHand();
    parts_->buttons.showResult(std::move(result));
}

void GameViewLayer::hideGameResult() {
    parts_->buttons.hideResult();
}

bool GameViewLayer::judgeUpRoom(std::int64_t win) {
    return RoomOffer::judgeUpRoom(win);
}

void GameViewLayer::upRoom(double delay) {
    RoomOffer::upRoom(controller_.model(), *this, delay);
}

// A user who is not at the table has no seat, which seat() turns into null, and then nothing
// flies. Both ends are measured in the root's space because the prop is added there. The last
// argument is true for a target numbered above the player's own seat, so from 5 up.
void GameViewLayer::onEventUserPropAction(std::uint32_t fromUserId, std::uint32_t toUserId, int propId) {
    const int target = parts_->seatOfUser(toUserId);
    const auto* from = parts_->seat(parts_->seatOfUser(fromUserId));
    const auto* to = parts_->seat(target);
    if (from && to) {
        flyProp(parts_->root, propId, from->centreIn(parts_->root), to->centreIn(parts_->root), target > MY_VIEWID);
    }
}

} // namespace zandrel::rummy
