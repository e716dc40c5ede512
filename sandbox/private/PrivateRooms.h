#pragma once

#include "protocol/CMD_Private.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/rummy/Table.h"

#include <deque>

namespace zandrel::sandbox {

/// What one player has won or lost over a room's series, in hundredths.
struct SeriesTotal {
    std::uint32_t userId = 0;
    std::int64_t score = 0;

    static constexpr auto fields =
        descriptors(field("userId", &SeriesTotal::userId), field("score", &SeriesTotal::score));
};

/// Diamonds that an account paid for a room.
struct DiamondsPaid {
    std::uint32_t userId = 0;
    std::int64_t diamonds = 0;

    static constexpr auto fields =
        descriptors(field("userId", &DiamondsPaid::userId), field("diamonds", &DiamondsPaid::diamonds));
};

/// A friend table that a player created.
struct PrivateRoom {
    std::uint32_t number = 0;   ///< Six digits, from 100000 up.
    std::uint32_t password = 0; ///< Six digits, or 0 for none.
    std::uint32_t ownerId = 0;
    std::uint16_t serverId = 0;
    std::uint16_t tableId = 0;
    std::uint32_t rounds = 0;
    std::int64_t cellScore = 0;
    std::uint8_t players = 0;
    std::uint8_t payMode = Define_Private::ONE_PAY;
    std::uint8_t state = Define_Private::FREE_STATE;
    std::int64_t createdAt = 0;
    std::int64_t endedAt = 0;  ///< 0 while open.
    std::uint32_t groupId = 0; ///< The club whose table it is, or 0.
    bool creatorPlays = true;  ///< The creator takes part, else created it for others.

    std::uint32_t played = 0; ///< Hands finished.
    /// By player, computer players too: a table that seats the series again after a while may give them other chairs.
    std::vector<SeriesTotal> totals;
    std::vector<std::uint32_t> seated; ///< The accounts that sat down.
    /// What the room's creation and its seats cost, by account; what a club paid from its stock is `clubFee`.
    std::vector<DiamondsPaid> fees;
    std::int64_t clubFee = 0;
    /// Every seat costs its taker, the creator's too, as at the table of a club whose players pay.
    bool everyonePays = false;
    /// When a room that a player created ends unless it has started; 0 for one that waits for ever, as a scenario's.
    std::int64_t startBy = 0;

    /// Whether the account has paid towards the room.
    [[nodiscard]] bool hasPaid(std::uint32_t userId) const;

    /// The series' total of that player, 0 for one who has played no hand of it.
    [[nodiscard]] std::int64_t totalOf(std::uint32_t userId) const;
    void addTo(std::uint32_t userId, std::int64_t score);

    /// Kept in the save, never sent.
    static constexpr auto fields =
        descriptors(field("number", &PrivateRoom::number), field("password", &PrivateRoom::password),
                    field("ownerId", &PrivateRoom::ownerId), field("serverId", &PrivateRoom::serverId),
                    field("tableId", &PrivateRoom::tableId), field("rounds", &PrivateRoom::rounds),
                    field("cellScore", &PrivateRoom::cellScore), field("players", &PrivateRoom::players),
                    field("payMode", &PrivateRoom::payMode), field("state", &PrivateRoom::state),
                    field("createdAt", &PrivateRoom::createdAt), field("endedAt", &PrivateRoom::endedAt),
                    field("groupId", &PrivateRoom::groupId), field("creatorPlays", &PrivateRoom::creatorPlays),
                    field("played", &PrivateRoom::played), field("scores", &PrivateRoom::totals),
                    field("seated", &PrivateRoom::seated), field("fees", &PrivateRoom::fees),
                    field("clubFee", &PrivateRoom::clubFee), field("everyonePays", &PrivateRoom::everyonePays),
                    field("startBy", &PrivateRoom::startBy));
};

/// What a club keeps for the rooms made as its tables. The club server answers for its clubs.
class ClubPurse {
public:
    virtual ~ClubPurse() = default;

    /// Whether the club pays for its tables from its own diamonds, else each player pays for a seat; nothing when the
    /// user is no member of such a club, whose room is paid for as any other.
    [[nodiscard]] virtual std::optional<bool> ownerPays(std::uint32_t groupId, std::uint32_t userId) const = 0;
    /// Diamonds spent on one of the club's tables, from its own stock when `fromStock`. False, with nothing taken or
    /// counted, when the stock has too few.
    virtual bool spend(std::uint32_t groupId, std::int64_t diamonds, bool fromStock) = 0;
    /// Diamonds that `spend` counted and that a room never played gives back, to the stock when `toStock`.
    virtual void giveBack(std::uint32_t groupId, std::int64_t diamonds, bool toStock) = 0;
};

/// The servers' side of private rooms: their configuration, creation, search, lists and dismissal on the login
/// server, and on the room's game server the seating, the series of hands with its totals, and the votes on
/// dismissing. Rooms are numbered from 100000 up; the fee is taken in diamonds, which an account keeps under
/// "diamond". The hands are played for the room's cell score, so every total reaches the ledger.
class PrivateRooms : public Module {
public:
    static constexpr std::int64_t startingDiamonds = 100;
    static constexpr std::int64_t createFee = 10;
    static constexpr std::int64_t joinFee = createFee / 2;
    /// The seconds that a dismissal vote lasts.
    static constexpr std::uint16_t voteSeconds = 120;
    /// How long a room waits for its first hand, as the room parameters announce; then it ends, its fees given back.
    static constexpr std::uint32_t secondsToStart = 3600;
    /// A friend of the player's who owns the rooms that the `private open` command makes.
    static constexpr std::uint32_t friendId = 8'000'001;

    explicit PrivateRooms(Sandbox& sandbox);
    ~PrivateRooms() override;

    /// Every room, those that have ended too: their records name them.
    void save() override;
    /// Ends the rooms whose last hand the save recorded, and keeps the time of those not yet played.
    void resume() override;

    /// The club server's, while it runs.
    void setClubPurse(ClubPurse* purse) { clubPurse_ = purse; }

    /// A new room on the first private rummy room of the catalog, at a table that no other open room holds. Null when
    /// the catalog has none or every table is held.
    PrivateRoom* create(std::uint32_t ownerId, std::uint32_t rounds, std::int64_t cellScore, std::uint8_t players,
                        std::uint8_t payMode, bool withPassword);
    PrivateRoom* create(const Account& owner, std::uint32_t rounds, std::int64_t cellScore, std::uint8_t players,
                        std::uint8_t payMode, bool withPassword) {
        return create(owner.userId, rounds, cellScore, players, payMode, withPassword);
    }
    PrivateRoom* find(std::uint32_t number);
    /// The room ends at that time unless it has started by then, and gives back what it cost; a room that a player
    /// creates has `secondsToStart`.
    void setStartBy(PrivateRoom& room, std::int64_t time);
    std::deque<PrivateRoom>& all() { return rooms_; }
    void end(PrivateRoom& room);
    /// Gives the user one of the room's seats, which the user keeps until the room ends. False, with nothing
    /// changed, when the room has ended or is full; true for a user who holds a seat already.
    bool takeSeat(PrivateRoom& room, std::uint32_t userId);

    /// The logon to a private room's server: the player is told of the room and stays unseated, unless the player
    /// still has a seat there, which is given back.
    void logOn(Link& link, const Account& account, const tagGameServer& room);

    /// A room was created by a player, or ended.
    Signal<const PrivateRoom&> onCreated;
    Signal<const PrivateRoom&> onEnded;
    /// A user, a computer player too, has played out a first hand of the room's series: the series is one more
    /// that the user has played.
    Signal<const PrivateRoom&, std::uint32_t> onFirstHand;
    /// A user took a seat of the room (true), or left it (false).
    Signal<const PrivateRoom&, std::uint32_t, bool> onSeatChanged;

    static std::int64_t diamondsOf(const Account& account);
    /// False, with nothing taken, when the account has too few.
    static bool takeDiamonds(Account& account, std::int64_t count);
    /// A deposit buys diamonds too, as the create dialog's way to the mall promises: one for each whole ₹10 of it.
    static void addDiamondsFor(Account& account, std::int64_t depositHundredths);
    static constexpr std::int64_t hundredthsPerDiamond = 1000;

private:
    class Series;
    struct Vote;

    [[nodiscard]] std::optional<tagGameServer> privateServer() const;
    void sendParameters(Link& link);
    void sendCreatedRooms(Link& link, const Account& account);
    void serveTables(PacketServer& server, const tagGameServer& room);
    void sendTip(Link& link, const PrivateRoom& room);
    void addCommands();

    /// Seats the account at the room's table.
    void seat(Link& link, Account& account, PrivateRoom& room);
    /// The first open room in which the user holds a seat. A player may hold seats in several, but plays in one.
    [[nodiscard]] PrivateRoom* roomOf(std::uint32_t userId);
    /// The open room that holds the user for its series, which a new room of theirs would take them from: the one
    /// whose series their table plays, or one in which they hold a seat and that has played a hand or is their own
    /// (an owner leaves their room only by dismissing it, so a seat there is one a crash or a restart took them from).
    /// A seat in another's room that has played nothing lets them play elsewhere meanwhile.
    [[nodiscard]] PrivateRoom* roomHolding(std::uint32_t userId);
    /// The open room whose series the user's table plays, if any: the one that the user's requests at a table mean.
    /// `orStandingsDue` takes a room too whose last hand has ended, until its standings have been sent.
    [[nodiscard]] PrivateRoom* roomPlayedBy(std::uint32_t userId, bool orStandingsDue = false);
    /// The table that plays the room's series, if one of its players sits at it.
    [[nodiscard]] rummy::Table* tableOf(const PrivateRoom& room) const;
    Series& seriesOf(PrivateRoom& room);
    /// The lowest table of the server that no open room holds, if any.
    [[nodiscard]] std::optional<std::uint16_t> freeTable(std::uint16_t serverId) const;

    /// A vote asked for by the player at the chair. `refusing` is the computer player who will disagree, if any.
    void startVote(PrivateRoom& room, rummy::Chair requester, std::optional<rummy::Chair> refusing);
    void answerVote(PrivateRoom& room, rummy::Chair chair, bool agrees);
    void closeVote(PrivateRoom& room);
    /// Ends the room and shows its final standings.
    void finishSeries(PrivateRoom& room);
    /// The final standings of a room that has ended, at its table if one of its players sits at it.
    void sendStandings(PrivateRoom& room);
    /// The create request's fee, paid by the owner or the owner's club. The refusal when it cannot be paid.
    std::optional<std::string> payForRoom(PrivateRoom& room, Account& owner);
    /// Ends the room if it has not started by its `startBy`.
    void awaitStart(const PrivateRoom& room);
    void expire(PrivateRoom& room);
    /// What the room's creation and seats cost, back to whoever paid it.
    void giveBackFees(PrivateRoom& room);
    [[nodiscard]] bool numberTaken(std::uint32_t number) const;

    Sandbox& sandbox_;
    std::deque<PrivateRoom> rooms_;
    std::map<std::uint32_t, std::unique_ptr<Series>> series_; ///< By room.
    std::map<std::uint32_t, std::unique_ptr<Vote>> votes_;    ///< By room.
    std::map<std::uint32_t, Subscription> startBy_;           ///< By room not yet played.
    ClubPurse* clubPurse_ = nullptr;
    std::uint32_t nextNumber_ = 100000;
    std::optional<std::uint32_t> nextRounds_; ///< Set by a command for the next room.
    /// Whether the creator of a room plays in it, as this server's options say; a command can let creators stay out.
    bool creatorPlays_ = true;
    /// The gold-room option that the room parameters also carry, once a command has offered gold rooms.
    std::optional<tagPersonalRoomOption> goldOption_;
    /// By user: whether the game server was asked for to create a room that its creator plays in.
    std::map<std::uint32_t, bool> creatorJoins_;
};

} // namespace zandrel::sandbox
