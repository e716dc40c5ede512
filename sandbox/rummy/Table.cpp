/*
 * Runs a rummy table hand by hand for one player against computer players, as a chain of timed
 * steps on the sandbox's timers. The cycle is awaitHand, deal, beginTurn, then a move by a
 * request, a bot plan or a clock; proceed then picks the next turn, a redeal, the declarations or
 * finishHand, which leads back to awaitHand. `nextStep_` keeps the handle of the step scheduled
 * last, and `pausing_` marks the gaps in which no turn clock runs. `results_` holds what the hand
 * has cost or brought each chair so far, so that leaving, saving or abandoning a hand can settle
 * it.
 */
#include "sandbox/rummy/Table.h"

#include "sandbox/cash/BankruptcyService.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/rummy/Solver.h"
#include "sandbox/rummy/Strategy.h"

#include <cmath>

namespace zandrel::sandbox::rummy {
namespace {

// What the client's animations need, in seconds.
constexpr double beforeDeal = 2;
// The first turn begins 6.5 seconds after the deal, or 7.6 when the toss for the first hand is
// shown as well.
constexpr double dealing = 6.5;
constexpr double tossing = 1.1;
constexpr double redealing = 2;
constexpr double automaticDraw = 1.2;
constexpr double showingResult = 6; // and `beforeDeal` on top
/// A move made in a clock's last moment still has to arrive.
constexpr double grace = 1;

// Counted per chair over the whole hand, not in a row: only the next deal sets the counts back to
// zero.
constexpr int timeOutsToDrop = 3;

/// The wild cards apart and the rest by suit: the client's own first grouping, to which its Sort button returns.
Groups bySuit(Cards cards, Card magic) {
    // An ace sorts as 14 and so stands after the king, though its value is 1.
    std::ranges::sort(cards, {}, [](Card card) { return valueOf(card) == 1 ? 14 : valueOf(card); });
    Groups groups(5);
    for (const Card card : cards) {
        // Groups 0 to 3 are the suits and 4 the wild cards; a wild card goes to group 4 whatever
        // its suit.
        groups.at(isWild(card, magic) ? 4 : suitOf(card)).push_back(card);
    }
    // A hand without wild cards or without some suit would otherwise carry empty groups.
    std::erase(groups, Cards{});
    return groups;
}

// Both hands have 13 cards, in groups of 4, 3, 3 and 3, and differ only in the last group: a run
// of diamonds, or three cards with neither suit nor value in common.
Groups scriptedShow(bool wins) {
    return {parseCards("AS 2S 3S 4S"), parseCards("5H 6H 7H"), parseCards("9C TC JC"),
            parseCards(wins ? "JD QD KD" : "2D 8H KC")};
}

} // namespace

// Sitting down locks the player to this room; vacate releases the lock by setting both ids to 0.
Table::Table(Sandbox& sandbox, Script& script, Seating seating, HandKeeper* keeper)
    : sandbox_(sandbox), script_(script), seating_(std::move(seating)), keeper_(keeper) {
    seating_.player().lockKindId = seating_.room().wKindID;
    seating_.player().lockServerId = seating_.room().wServerID;
}

// Overwrites the handle of the step before, so two waits that must both be cancellable cannot both
// go through here; the bots' declaration therefore has a handle of its own.
void Table::after(double seconds, std::function<void()> step) {
    nextStep_ = sandbox_.timers().after(seconds, std::move(step));
}

// `clockEnd_` is the end the client sees, and the callback comes `grace` later: a clock of 10
// seconds ends at now + 10 and acts at now + 11. The time left can therefore be negative for up to
// a second.
void Table::startClock(int seconds, std::function<void()> ranOut) {
    clockEnd_ = sandbox_.timers().now() + seconds;
    after(seconds + grace, std::move(ranOut));
}

// The fixed 0.8 draws no random number.
double Table::thinkingTime() {
    return holdsPlayer() ? sandbox_.random().real(0.9, 1.6) : 0.8;
}

// Other movers get an empty record, so a computer player's grouping does not go out with its
// moves.
CMD_S_SortCard Table::groupingFor(Chair mover) const {
    return mover == playerChair() ? groupingRecord(*hand_, mover) : CMD_S_SortCard{};
}

// The table counts as watched again once the new link has been sent the scene.
void Table::attach(Link& link) {
    seating_.setLink(link);
    watching_ = false;
}

void Table::sendScene() {
    watching_ = true;
    seating_.send(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{hand_ ? GAME_STATUS_PLAY : GAME_STATUS_FREE});
    PerChair<std::uint16_t> extraTime;
    extraTime.fill(TIME_USER_ADD_SCORE);
    if (!hand_) {
        seating_.send(MDM_GF_FRAME, SUB_GF_GAME_SCENE,
                      CMD_S_StatusFree{.lCellScore = seating_.room().lCellScore, .wExtraTime = extraTime});
        // A step may already be pending between hands, when a player reconnects during the result
        // or before a deal. A second awaitHand would then start the wait over.
        if (!nextStep_.isActive()) {
            after(1, [this] { awaitHand(); });
        }
        return;
    }
    auto scene = sceneRecord(*hand_, playerChair());
    scene.lCellScore = seating_.room().lCellScore;
    scene.wBankerUser = dealer_;
    scene.wExtraTime = extraTime;
    // During a pause `clockEnd_` still belongs to an earlier clock, so the full time of the coming
    // turn is shown.
    const double left = pausing_ ? TIME_USER_ADD_SCORE : clockEnd_ - sandbox_.timers().now();
    // Half a second into the grace, `left` is -0.5 and 1 is sent; a negative value has no defined
    // conversion to an unsigned byte.
    scene.cbRemainingTime = static_cast<std::uint8_t>(std::max(left, 1.0));
    seating_.send(MDM_GF_FRAME, SUB_GF_GAME_SCENE, scene);
}

// The most the player may still have to pay: for a hand they are still in, or for one announced
// but not yet dealt.
std::int64_t Table::playerStake() const {
    if (hand_) {
        // Who is out has paid already, and a winner pays nothing.
        const auto standing = hand_->player(playerChair()).standing;
        if (standing != Hand::Standing::Playing && standing != Hand::Standing::Declared) {
            return 0;
        }
    } else if (!starting_ || !nextStep_.isActive()) {
        // `starting_` counts only while its deal is still pending.
        return 0;
    }
    return mostAHandCosts(seating_.room().lCellScore);
}

// Needed after a series has held back the next hand, as awaitHand and finishHand then leave no
// step pending. With a hand or a step under way it does nothing.
void Table::resume() {
    if (!hand_ && !nextStep_.isActive()) {
        after(1, [this] { awaitHand(); });
    }
}

void Table::abandonHand() {
    if (!hand_) {
        return;
    }
    for (const Chair chair : seating_.chairs()) {
        // A result of -80 means 80 was taken, and 80 is paid back. Setting the entry to 0 first
        // keeps the same sum from being returned twice.
        if (const std::int64_t taken = -std::exchange(results_.at(chair), 0); taken > 0) {
            seating_.pay(chair, taken);
            seating_.announceScore(chair);
        }
    }
    hand_.reset();
    recording_.reset();
    nextStep_.cancel();
    botsDeclare_.cancel();
    pausing_ = drawWaiting_ = overtaken_ = false;
    finishDue_.reset();
    seating_.setStatus(yl::US_SIT);
}

void Table::vacate() {
    // A series counts only the hands played out: one that its player leaves, for another room, is given back as a
    // dismissal gives it back, and the player's seat in the series stays.
    if (series_) {
        abandonHand();
    }
    // While somebody has the turn, the player who leaves is dropped and pays for it.
    if (holdsPlayer() && hand_->current()) {
        hand_->drop(playerChair());
        collectFrom(playerChair());
    } else if (holdsPlayer()) {
        // In the declaration phase nobody has the turn, and finishHand needs everyone's points. So
        // each chair still playing declares at once, the player's included.
        for (const Chair chair : seating_.chairs()) {
            declareBest(chair);
        }
        finishHand();
    }
    vacated_ = true;
    starting_ = false;
    hand_.reset();
    recording_.reset();
    // Also cancels the awaitHand that finishHand has just scheduled. Without a link finishHand
    // calls vacate itself, but only after it has reset the hand, so the hand is not settled twice.
    nextStep_.cancel();
    botsDeclare_.cancel();
    seating_.player().lockKindId = seating_.player().lockServerId = 0;
}

// Saving

namespace {

template <typename T>
Json perChairToJson(const PerChair<T>& values) {
    auto json = Json::array();
    for (const T value : values) {
        json.push(value);
    }
    return json;
}

template <typename T>
PerChair<T> perChairFromJson(const Json& json) {
    PerChair<T> values{};
    // Fewer entries than chairs are accepted, and the remaining chairs stay at zero.
    if (json.size() > values.size()) {
        throw IllegalMove("a saved table has too many chairs");
    }
    for (std::size_t chair = 0; chair < json.size(); ++chair) {
        const auto value = json[chair].integer();
        // Checked before the cast, which would otherwise silently turn a value too large for T
        // into another number.
        if (!value || !std::in_range<T>(*value)) {
            throw IllegalMove("a saved table holds " + json[chair].dump());
        }
        values.at(chair) = static_cast<T>(*value);
    }
    return values;
}

} // namespace

std::optional<Json> Table::toJson() const {
    if (series_ || privateRoom_.first || seating_.room().wServerType == yl::GAME_GENRE_PERSONAL) {
        // Only enough for the player to be told, and given back what the hand took from them: the series lives in
        // this process alone, so the hand cannot be taken up again or reach its standings.
        // A hand that is over has reached the series' totals.
        const bool running = hand_ && hand_->phase() != Hand::Phase::Over;
        // A running hand with a result of -320 gives 320 collected; a result of zero or above
        // gives 0.
        const std::int64_t collected = running ? -std::min<std::int64_t>(results_.at(playerChair()), 0) : 0;
        if (!holdsPlayer() && collected == 0) {
            return std::nullopt;
        }
        return Json::object({{"userId", seating_.player().userId}, {"privateRoom", true}, {"collected", collected}});
    }
    if (!holdsPlayer()) {
        return std::nullopt;
    }
    // A hand in a pause is saved with the full turn time, since `clockEnd_` is out of date then.
    // Late or waiting moves (`overtaken_`, `drawWaiting_`) are not saved.
    return Json::object({{"userId", seating_.player().userId},
                         {"serverId", seating_.room().wServerID},
                         {"cellScore", seating_.room().lCellScore},
                         {"hasDiscarded", hand_->player(playerChair()).hasDiscarded},
                         {"seating", seating_.toJson()},
                         {"hand", hand_->toJson()},
                         {"dealer", dealer_},
                         {"firstPlace", firstPlace_},
                         {"handsPlayed", handsPlayed_},
                         {"results", perChairToJson(results_)},
                         {"timeOuts", perChairToJson(timeOuts_)},
                         {"clockLeft", pausing_ ? double(TIME_USER_ADD_SCORE) : clockEnd_ - sandbox_.timers().now()},
                         {"extraTime", extraTime_},
                         {"recording", recording_ ? recording_->toJson() : Json()}});
}

// Rebuilds a table from what toJson saved for an ordinary room, and throws IllegalMove when its
// parts do not fit together. The turn is resumed last, because that starts the timers and reads
// the hand and `extraTime_`.
std::unique_ptr<Table> Table::fromJson(Sandbox& sandbox, Script& script, Account& player, const tagGameServer& room,
                                       const Json& saved, HandKeeper* keeper) {
    auto table = std::make_unique<Table>(sandbox, script, Seating(sandbox, player, room, saved["seating"]), keeper);
    table->hand_ = Hand::fromJson(saved["hand"]);
    const Hand& hand = *table->hand_;
    const auto& chairs = table->seating_.chairs();
    for (const auto& [chair, held] : hand.players()) {
        if (std::ranges::find(chairs, chair) == chairs.end()) {
            throw IllegalMove("a saved hand has a player whom its table does not seat");
        }
    }
    // Every player of the hand has a seat by now, so equal counts mean that hand and table hold
    // the same chairs.
    if (hand.players().size() != chairs.size() || !table->holdsPlayer()) {
        throw IllegalMove("a saved hand does not hold the player");
    }
    // A missing dealer or place becomes -1 and is refused below. The range check comes before the
    // cast, so that a wrong number cannot turn into a seated chair.
    const auto dealer = saved["dealer"].integer().value_or(-1);
    const auto firstPlace = saved["firstPlace"].smallInteger().value_or(-1);
    if (!std::in_range<Chair>(dealer) || std::ranges::find(chairs, static_cast<Chair>(dealer)) == chairs.end() ||
        firstPlace < 0 || firstPlace >= std::ssize(chairs)) {
        throw IllegalMove("a saved table has no dealer");
    }
    table->dealer_ = static_cast<Chair>(dealer);
    table->firstPlace_ = firstPlace;
    // With 0 hands played the next deal starts with a toss.
    table->handsPlayed_ = std::max(saved["handsPlayed"].smallInteger().value_or(0), 0);
    table->results_ = perChairFromJson<std::int64_t>(saved["results"]);
    table->timeOuts_ = perChairFromJson<int>(saved["timeOuts"]);
    table->extraTime_ = saved["extraTime"].boolean().value_or(false);
    if (keeper && saved.has("recording")) {
        table->recording_ = HandRecording::fromJson(saved["recording"]);
    }
    table->resumeTurn(saved["clockLeft"].number().value_or(TIME_USER_ADD_SCORE));
    return table;
}

void Table::resumeTurn(double clockLeft) {
    pausing_ = false;
    if (hand_->phase() == Hand::Phase::Over) {
        throw IllegalMove("a saved hand has ended");
    }
    if (hand_->phase() == Hand::Phase::Declare) {
        // The declaration clock starts afresh; the saved time is not used for it.
        return awaitDeclarations();
    }
    // Rounded up and kept between 1 and the full time: 7.2 seconds become 8, and -0.5, saved
    // during the grace, becomes 1.
    const auto seconds = static_cast<int>(std::clamp(std::ceil(clockLeft), 1.0, double(TIME_USER_ADD_SCORE)));
    if (hand_->current() == playerChair()) {
        return extraTime_ ? startClock(seconds, [this] { timeOut(); })
                          : startClock(seconds, [this] { grantExtraTime(); });
    }
    // A computer player begins its turn again, or ends the one in which it has drawn.
    startClock(TIME_USER_ADD_SCORE, [this] { grantExtraTime(); });
    if (hand_->phase() == Hand::Phase::Draw) {
        planBotTurn();
    } else {
        // The bot's scripted plan is not saved, so after its draw it ends the turn with its own
        // choice.
        after(thinkingTime(), [this] { finishBotTurn(Script::Plan::Play); });
    }
}

// The player's requests

bool Table::acceptsMove() const {
    // The player's clock ran out and the table moved for them, so a move still on its way is
    // dropped silently instead of being refused as illegal.
    if (overtaken_) {
        return false;
    }
    if (!hand_ || hand_->current() != playerChair()) {
        throw IllegalMove("a move out of turn");
    }
    return true;
}

void Table::requestDraw(bool fromOpenPile) {
    if (!acceptsMove()) {
        return;
    }
    // While the pile is being gathered up, the client still shows it; the player gets a closed card afterwards.
    if (pausing_ && hand_->openPile().empty()) {
        // beginTurn makes this draw once the redeal has been shown.
        drawWaiting_ = true;
        return;
    }
    if (pausing_) {
        // The turn is the player's, as acceptsMove has checked, so this ends the pause and starts
        // their clock before the draw.
        beginTurn(); // A player who came back during the deal is not shown it.
    }
    draw(fromOpenPile, false);
}

void Table::requestDiscard(const CMD_C_Discard& request) {
    if (!acceptsMove()) {
        return;
    }
    const auto kept = fromBlock(request.cbGroups);
    if (request.bFinish) {
        show(request.cbDiscard, kept);
        // Set whether or not the show stood, so the finish request that follows is matched in both
        // cases.
        finishDue_ = kept;
    } else if (isWinning(kept, hand_->magic())) {
        throw IllegalMove("a winning discard that is not a show");
    } else {
        discard(request.cbDiscard, kept, false);
    }
}

// The discard before it had the same groups, so the show has been judged already and a cut link cannot lose it.
void Table::requestFinish(const CMD_C_Finish& request) {
    // An empty `finishDue_` equals no groups, so a finish without a show is refused, and so is a
    // second one, because the exchange clears it. After a time-out nothing is compared.
    if (!overtaken_ && std::exchange(finishDue_, {}) != fromBlock(request.cbGroups)) {
        throw IllegalMove("a show that does not repeat the groups of a finishing discard");
    }
}

void Table::requestDrop() {
    if (acceptsMove()) {
        drop(playerChair());
    }
}

void Table::requestDeclare(const CMD_C_Declare& request) {
    if (hand_ && hand_->phase() == Hand::Phase::Declare && hand_->isPlaying(playerChair())) {
        hand_->declare(playerChair(), fromBlock(request.cbGroups));
        // Whoever declares last ends the hand; if a bot has yet to declare, its timer or the clock
        // does it.
        if (hand_->phase() == Hand::Phase::Over) {
            finishHand();
        }
    } else if (!request.bAuto && !overtaken_) { // Every client's countdown sends one, asked or not.
        throw IllegalMove("a declaration that nobody asked for");
    }
}

// The course of a hand

void Table::awaitHand() {
    // While the script is paused, this looks again every half second and starts nothing.
    if (script_.paused) {
        after(0.5, [this] { awaitHand(); });
    } else if (seating_.player().score < seating_.room().lEnterScore) {
        vacate();
        // `results_` still holds the last hand's outcome, as only the next deal clears it.
        // Negated, a loss of 500 is passed as 500.
        if (sandbox_.get<BankruptcyService>().offerAtTable(seating_.player(), -results_.at(seating_.playerChair()))) {
            return;
        }
        seating_.send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE,
                      CMD_GF_SystemMessage{CMD_GF_SystemMessage::lowBalance, 0, "insufficient game coins"});
        seating_.announcePlayerStatus(yl::US_FREE);
    } else if (series_ && !series_->handMayStart(*this)) {
        // No step is left pending here; resume or sendScene takes up the wait again.
        return;
    } else {
        seating_.refillBots();
        send(SUB_S_STARTING);
        // The balance that the cover was checked against is held from here on, not only once the cards are out.
        starting_ = true;
        after(beforeDeal, [this] { deal(); });
    }
}

void Table::deal() {
    starting_ = false;
    const auto& chairs = seating_.chairs();
    const auto places = static_cast<int>(chairs.size());
    // Taken out of the script, so a planned deal serves one hand only.
    auto planned = std::exchange(script_.nextDeal, {});
    // The script numbers hands by place and the deck by chair: with chairs 1 and 4 taken, place 1
    // becomes chair 4, and place 3 wraps round to the same. The old map is emptied first so that
    // places and chairs do not mix as keys.
    for (auto& [place, cards] : std::exchange(planned.deck.hands, {})) {
        planned.deck.hands[chairs.at(place % places)] = std::move(cards);
    }
    const bool toss = handsPlayed_ == 0;
    // After the toss of the first hand, the start moves on one place each hand: with 5 players,
    // place 4 is followed by (4 + 1) % 5 = 0.
    firstPlace_ = planned.first.value_or(toss ? sandbox_.random().between(0, places - 1) : firstPlace_ + 1) % places;
    // The dealer sits just before the first player. Adding `places` keeps the sum from going
    // negative: place 0 of 5 gives 4.
    dealer_ = chairs.at((firstPlace_ + places - 1) % places);
    hand_.emplace(chairs, chairs.at(firstPlace_), planned.deck, sandbox_.random());
    results_ = {};
    timeOuts_ = {};
    overtaken_ = false;

    seating_.setStatus(yl::US_PLAYING);
    if (keeper_) {
        recording_.emplace(*hand_, seating_, dealer_);
        std::tie(recording_->privateRoomId, recording_->ownerId) =
            privateRoom_.first ? privateRoom_ : privateRoomHere();
    }
    auto start = startRecord(*hand_, playerChair());
    start.lCellScore = seating_.room().lCellScore;
    start.wBankerUser = dealer_;
    start.cbStarCard = toss ? tossCards(*hand_, sandbox_.random()) : PerChair<Card>{};
    send(SUB_S_GAME_START, start);
    // Regrouped only after the start message has gone out; the sort message then carries the
    // grouping.
    hand_->replaceCards(playerChair(), bySuit(hand_->player(playerChair()).cards(), hand_->magic()));
    send(SUB_S_SORT, groupingRecord(*hand_, playerChair()));

    // A script can shorten the closed deck to bring on a redeal: of 40 cards with 2 planned, the
    // last 2 stay. A deck that is already that short is left alone.
    if (const auto& deck = hand_->closedDeck(); planned.closedCards && *planned.closedCards < deck.size()) {
        hand_->replaceClosedDeck({deck.end() - static_cast<std::ptrdiff_t>(*planned.closedCards), deck.end()});
    }
    pausing_ = true;
    after(dealing + (toss ? tossing : 0), [this] { beginTurn(); });
}

// The number and owner of the private room played at this table, or zeros if there is none. Rooms
// that have ended are passed over, as one may have had the same table.
std::pair<std::uint32_t, std::uint32_t> Table::privateRoomHere() const {
    if (seating_.room().wServerType != yl::GAME_GENRE_PERSONAL) {
        return {};
    }
    for (const PrivateRoom& room : sandbox_.get<PrivateRooms>().all()) {
        if (room.serverId == seating_.room().wServerID && room.tableId == seating_.tableId() &&
            room.state != Define_Private::END_STATE) {
            return {room.number, room.ownerId};
        }
    }
    return {};
}

// Chooses what follows a completed move. The end and the declarations come before the check for an
// empty deck, so cards are gathered up again only if play goes on.
void Table::proceed() {
    if (hand_->phase() == Hand::Phase::Over) {
        finishHand();
    } else if (hand_->phase() == Hand::Phase::Declare) {
        awaitDeclarations();
    } else if (hand_->closedDeck().empty()) {
        hand_->redeal(sandbox_.random());
        send(SUB_S_REDEALCARD);
        pausing_ = true;
        // If the player is next, their draw may arrive during this pause and must be kept for
        // beginTurn, not dropped as late.
        overtaken_ = overtaken_ && hand_->current() != playerChair();
        after(redealing, [this] { beginTurn(); });
    } else {
        beginTurn();
    }
}

void Table::beginTurn() {
    pausing_ = false;
    extraTime_ = false;
    // Bots get a clock too. For a plan of Wait it is the only step scheduled, and it runs out for
    // them as it would for the player.
    startClock(TIME_USER_ADD_SCORE, [this] { grantExtraTime(); });
    if (hand_->current() != playerChair()) {
        planBotTurn();
        return;
    }
    overtaken_ = false;
    if (std::exchange(drawWaiting_, false)) {
        draw(false, false);
    }
}

// A turn has two clocks of equal length; only when the second runs out does the table act.
// `extraTime_` is saved so that a resumed turn does not get the second one twice.
void Table::grantExtraTime() {
    extraTime_ = true;
    send(SUB_S_EXTRA_TIME, CMD_S_ExtraTime{currentOnWire(*hand_), TIME_USER_ADD_SCORE});
    startClock(TIME_USER_ADD_SCORE, [this] { timeOut(); });
}

void Table::timeOut() {
    const Chair chair = currentOnWire(*hand_);
    // Stays set until the player's next turn, so that their late requests are ignored in the
    // meantime.
    overtaken_ = overtaken_ || chair == playerChair();
    if (++timeOuts_.at(chair) >= timeOutsToDrop) {
        return drop(chair);
    }
    // Reads the drawn card when it runs, not here, so it also serves after the automatic draw
    // below. The empty groups mean that no grouping came with the discard.
    const auto discardDrawn = [this, chair] { discard(hand_->player(chair).lastDrawn, {}, true); };
    if (hand_->phase() == Hand::Phase::Discard) {
        return discardDrawn();
    }
    draw(false, true);
    after(automaticDraw, discardDrawn);
}

void Table::planBotTurn() {
    using Plan = Script::Plan;
    const Chair chair = currentOnWire(*hand_);
    const auto& bot = hand_->player(chair);
    auto plan = Plan::Play;
    // Scripted plans are listed by place and used up one a turn. Without one, a hopeless hand is
    // dropped with a chance of 0.5 before the bot's first discard and 0.05 on later turns, unless
    // the script is calm.
    if (auto& plans = script_.plans[seating_.placeOf(chair)]; !plans.empty()) {
        plan = plans.front();
        plans.pop_front();
    } else if (!script_.calm && isHopeless(bot.cards(), hand_->magic()) &&
               sandbox_.random().chance(bot.hasDiscarded ? 0.05 : 0.5)) {
        plan = Plan::Drop;
    }

    if (plan == Plan::Drop) {
        after(thinkingTime(), [this, chair] { drop(chair); });
    } else if (plan != Plan::Wait) {
        // The bot draws after one wait and discards after a second. It judges the open card by a
        // copy of its hand from before the draw, and looks at the pile only if it may take from
        // it.
        after(thinkingTime(), [this, plan, cards = bot.cards()] {
            draw(hand_->mayTakeOpenCard() && wantsOpenCard(cards, hand_->openPile().back(), hand_->magic()), false);
            after(thinkingTime(), [this, plan] { finishBotTurn(plan); });
        });
    }
}

void Table::finishBotTurn(Script::Plan plan) {
    const Chair chair = currentOnWire(*hand_);
    const auto& bot = hand_->player(chair);
    if (plan != Script::Plan::Play) {
        // Plan Show gives the winning groups, and any other plan that gets here the failing ones.
        // With the drawn card added, the 13 scripted cards become the bot's 14, and the drawn card
        // is the one it shows with.
        const auto kept = scriptedShow(plan == Script::Plan::Show);
        auto held = kept;
        held.push_back({bot.lastDrawn});
        hand_->replaceCards(chair, held);
        return show(bot.lastDrawn, kept);
    }
    const auto choice = chooseDiscard(bot.cards(), hand_->magic());
    // In a calm script a bot does not show a winning hand; it discards the card and plays on.
    choice.wins && !script_.calm ? show(choice.card, choice.kept) : discard(choice.card, choice.kept, false);
}

void Table::awaitDeclarations() {
    const auto declareFor = [this](bool playerToo) {
        for (const Chair chair : seating_.chairs()) {
            if (playerToo || chair != playerChair()) {
                declareBest(chair);
            }
        }
        if (hand_->phase() == Hand::Phase::Over) {
            finishHand();
        }
    };
    overtaken_ = false;
    // Kept apart from `nextStep_`, which holds the declaration clock started below; both run at
    // once.
    botsDeclare_ = sandbox_.timers().after(3, [declareFor] { declareFor(false); });
    startClock(TIME_DECLARE, [this, declareFor] {
        // The player's own declaration may still arrive after this and must not be refused as
        // unasked.
        overtaken_ = true;
        declareFor(true);
    });
}

void Table::declareBest(Chair chair) {
    // Players who are out or have declared already are skipped, so this can be called for every
    // chair.
    if (hand_->isPlaying(chair)) {
        hand_->declare(chair, arrange(hand_->player(chair).cards(), hand_->magic()).groups());
    }
}

void Table::finishHand() {
    // Throws if the hand has no winner, so all declarations must be in before this is called.
    const Chair winner = hand_->winner().value();
    std::int64_t pot = 0;
    for (const auto& [chair, player] : hand_->players()) {
        if (player.standing == Hand::Standing::Declared) {
            // Those who dropped or failed a show were charged by collectFrom, so only declared
            // hands pay here. The result is what `charge` returns, negated.
            results_.at(chair) = -seating_.charge(chair, player.points * seating_.room().lCellScore);
        }
        // Losses are negative, so subtracting them fills the pot: -80 and -40 give 120.
        pot -= results_.at(chair);
    }
    results_.at(winner) = seating_.pay(winner, pot);

    auto end = endRecord(*hand_);
    end.lGameScore = results_;
    if (auto recording = std::exchange(recording_, std::nullopt)) {
        // `keeper_` is not null here, because a recording is only made or restored when there is
        // one.
        keeper_->keep(recording->finish(end, results_));
    }
    send(SUB_S_GAME_END, end);
    for (const Chair chair : seating_.chairs()) {
        seating_.announceScore(chair);
    }
    seating_.setStatus(yl::US_SIT);

    // Reset before the series is told and before vacate can run, so both find the hand settled.
    hand_.reset();
    ++handsPlayed_;
    Json& record = seating_.player().state.at("rummy");
    record.set("hands", record["hands"].integer().value_or(0) + 1);
    // The hand's clocks end with it: a series that ends here starts no next step, and the declaration clock, still
    // running when the last declaration came early, would otherwise declare for a hand that is gone.
    nextStep_.cancel();
    botsDeclare_.cancel();
    if (series_ && !series_->handFinished(*this, results_)) {
        return;
    }
    after(showingResult, [this] { awaitHand(); });
    // Nobody is connected to play on; vacate also cancels the step just scheduled.
    if (!seating_.link()) {
        vacate();
    }
}

// Moves

void Table::draw(bool fromOpenPile, bool automatic) {
    const Chair chair = currentOnWire(*hand_);
    const Card card = fromOpenPile ? hand_->takeOpen() : hand_->drawClosed();
    const auto [block, raised] = groupingFor(chair);
    if (fromOpenPile) {
        send(SUB_S_GET_CARD, CMD_S_GetCard{chair, card, block, raised});
    } else {
        // Only the player's own closed card is sent by its face; for a bot an empty card goes out.
        // A card from the open pile was visible already and is sent as it is.
        send(SUB_S_DEAL_CARD, CMD_S_DealCard{chair, chair == playerChair() ? card : Card{}, automatic, block, raised});
    }
}

void Table::discard(Card card, std::optional<Groups> kept, bool automatic) {
    // Read before the discard passes the turn on; the message then names both this chair and the
    // next.
    const Chair chair = currentOnWire(*hand_);
    hand_->discard(card, std::move(kept));
    send(SUB_S_DISCARD, CMD_S_Discard{chair, card, currentOnWire(*hand_), automatic, groupingFor(chair).cbFinishCard});
    proceed();
}

void Table::show(Card card, Groups kept) {
    const Chair chair = currentOnWire(*hand_);
    // False means that the groups did not stand as a show: the player is put out and pays, and the
    // others play on.
    const bool stands = hand_->show(card, std::move(kept));
    // Nobody's turn follows this discard: the next message says what does.
    send(SUB_S_DISCARD, CMD_S_Discard{chair, card, yl::INVALID_CHAIR, false, groupingFor(chair).cbFinishCard});
    if (!stands) {
        return putOut(chair);
    }
    send(SUB_S_USER_FINISH, CMD_S_Finish{chair});
    proceed();
}

void Table::drop(Chair chair) {
    hand_->drop(chair);
    putOut(chair);
}

void Table::putOut(Chair chair) {
    // A player may drop while cards are still being dealt or with a draw waiting, and neither may
    // carry over into the next turn.
    pausing_ = drawWaiting_ = false;
    send(SUB_S_NEXT_TURN, CMD_S_CurrentUser{chair, currentOnWire(*hand_), TIME_USER_ADD_SCORE});
    // Collected before vacate or proceed, as both may end the hand, and finishHand builds the pot
    // from these results.
    collectFrom(chair);
    if (chair == playerChair() && !seating_.link()) {
        return vacate();
    }
    proceed();
}

// Whoever is out pays at once, and is then free to leave.
void Table::collectFrom(Chair chair) {
    // For example, 20 points at a cell score of 5 ask for 100.
    results_.at(chair) = -seating_.charge(chair, hand_->player(chair).points * seating_.room().lCellScore);
    seating_.announceScore(chair);
}

} // namespace zandrel::sandbox::rummy
