#pragma once

#include "sandbox/rummy/HandRecording.h"
#include "sandbox/rummy/Records.h"
#include "sandbox/rummy/Script.h"
#include "sandbox/rummy/Seating.h"

namespace zandrel::sandbox::rummy {

class Table;

/// A series of a set number of hands, such as a private room plays: it hears of each hand's start and end.
class SeriesHost {
public:
    virtual ~SeriesHost() = default;

    /// False when no further hand is to start.
    [[nodiscard]] virtual bool handMayStart(const Table& table) = 0;
    /// What each chair won or lost in the hand that has just ended. False ends the series.
    virtual bool handFinished(Table& table, const PerChair<std::int64_t>& results) = 0;
};

/// Plays hand after hand at one table: the clocks, the computer players' turns, the messages and the money.
class Table {
public:
    /// Every hand that ends goes to `keeper`, when there is one.
    Table(Sandbox& sandbox, Script& script, Seating seating, HandKeeper* keeper = nullptr);

    /// A hand in play of the player's, to be taken up by another process; none between hands or once the player is out
    /// of the hand. At a private room's table, whose series goes with the process, only whose hand it was.
    [[nodiscard]] std::optional<Json> toJson() const;
    /// The table that `toJson` wrote, in `room`, with its hand going on where it stood, the turn's clock too. The
    /// player is away until a link attaches. Throws IllegalMove for what no saved table holds.
    static std::unique_ptr<Table> fromJson(Sandbox& sandbox, Script& script, Account& player, const tagGameServer& room,
                                           const Json& saved, HandKeeper* keeper = nullptr);

    Seating& seating() { return seating_; }
    Chair playerChair() const { return seating_.playerChair(); }
    /// Null between hands.
    const Hand* hand() const { return hand_ ? &*hand_ : nullptr; }
    /// The deal has been shown and no pause is running.
    bool awaitsPlayer() const { return hand_ && !pausing_ && hand_->current() == playerChair(); }
    /// The player's money is at stake in the running hand.
    bool holdsPlayer() const { return hand_ && !hand_->player(playerChair()).isOut(); }
    /// The most that the player's hand can still cost them, in hundredths: what a hand at the table's point value can
    /// cost, from the moment that the table announces the hand until the player has paid, has won or it has settled.
    [[nodiscard]] std::int64_t playerStake() const;
    bool isVacated() const { return vacated_; }
    int handsPlayed() const { return handsPlayed_; }

    /// Null plays for as long as the player stays.
    void setSeries(SeriesHost* series) { series_ = series; }
    [[nodiscard]] SeriesHost* series() const { return series_; }

    /// The game's messages wait until this link has asked for the scene.
    void attach(Link& link);
    void sendScene();
    /// Starts the next hand unless one runs or is on its way: after a series has held it back.
    void resume();
    /// The player leaves for good, which in a hand costs a drop.
    void vacate();
    /// Ends the running hand unplayed, as a dismissed series does: whatever it has taken is given back, nothing is
    /// recorded, and no further hand starts until `resume`.
    void abandonHand();
    /// From the next hand on, the hands are recorded as the rounds of that private room. A table of a private room's
    /// server and table finds its room itself.
    void recordAsPrivateRoom(std::uint32_t roomNumber, std::uint32_t ownerId) { privateRoom_ = {roomNumber, ownerId}; }

    // The player's requests. Each throws IllegalMove for what no sound client sends.
    void requestDraw(bool fromOpenPile);
    void requestDiscard(const CMD_C_Discard& request);
    void requestFinish(const CMD_C_Finish& request);
    void requestDrop();
    void requestDeclare(const CMD_C_Declare& request);

private:
    template <typename... Body>
    void send(std::uint16_t sub, const Body&... body) {
        if (recording_) {
            recording_->note(sub);
        }
        if (watching_) {
            seating_.send(MDM_GF_GAME, sub, body...);
        }
    }
    void after(double seconds, std::function<void()> step);
    /// As `after`, for the end of a clock that the player sees.
    void startClock(int seconds, std::function<void()> ranOut);
    double thinkingTime();
    CMD_S_SortCard groupingFor(Chair mover) const;
    bool acceptsMove() const;

    /// The open private room that this table is, if any.
    [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> privateRoomHere() const;
    void awaitHand();
    void deal();
    void proceed();
    void beginTurn();
    void grantExtraTime();
    /// Starts the clocks and the computer players again, for a hand taken up by a new process.
    void resumeTurn(double clockLeft);
    void timeOut();
    void planBotTurn();
    void finishBotTurn(Script::Plan plan);
    void awaitDeclarations();
    void declareBest(Chair chair);
    void finishHand();

    void draw(bool fromOpenPile, bool automatic);
    void discard(Card card, std::optional<Groups> kept, bool automatic);
    void show(Card card, Groups kept);
    void drop(Chair chair);
    void putOut(Chair chair);
    void collectFrom(Chair chair);

    Sandbox& sandbox_;
    Script& script_;
    Seating seating_;
    HandKeeper* keeper_;
    std::optional<Hand> hand_;
    std::optional<HandRecording> recording_;
    std::pair<std::uint32_t, std::uint32_t> privateRoom_{}; ///< The room's number and owner, or zeros.
    int handsPlayed_ = 0;
    int firstPlace_ = 0;
    Chair dealer_ = 0;
    PerChair<std::int64_t> results_{};
    PerChair<int> timeOuts_{};
    double clockEnd_ = 0;
    Subscription nextStep_;
    Subscription botsDeclare_;
    bool watching_ = false;
    bool vacated_ = false;
    bool starting_ = false;    ///< The hand has been announced and is about to be dealt.
    bool pausing_ = false;     ///< For the client to show a deal or a new deck.
    bool drawWaiting_ = false; ///< The player asked for a card during the pause.
    bool overtaken_ = false;   ///< The clock has moved for the player, whose own move may still be on its way.
    bool extraTime_ = false;   ///< The running clock is the mover's extra time.
    std::optional<Groups> finishDue_;
    SeriesHost* series_ = nullptr;
};

} // namespace zandrel::sandbox::rummy
