// The scripted player plays hand after hand while the links fail and the app is sent away and started again.
#include "engine/backend/Headless.h"
#include "foundation/Money.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/rummy/RummyServer.h"
#include "tools/drive/RummyPlayer.h"
#include "tools/drive/Target.h"
#include "tools/soak/Census.h"
#include "tools/soak/Soak.h"

namespace zandrel::soak {
namespace {

namespace server = sandbox::rummy;

/// About one disturbance in each 15 s of play.
constexpr double disturbanceChance = Driver::frameSeconds / 15;
/// How long a fault that lasts may last.
constexpr double longestFaultSeconds = 12;
constexpr double longestBackgroundSeconds = 40;
/// Far beyond any hand, even one played through faults.
constexpr double longestHandSeconds = 1200;
/// For the client to find its way back to the table once the faults have ended.
constexpr double settlingSeconds = 90;
constexpr const char* reconnectQuestion = "\"We could not reconnect*\"";
/// The room of ₹1 a point, third in the lobby's list, takes ₹80 to ₹5000. Below ₹400 the player pays in ₹1000
/// between hands; a player who has won past its top plays at the next table whose range takes the balance.
constexpr std::size_t cashRoomIndex = 2;
std::string rowOf(std::size_t index) {
    return fmt::format("cell{}", index + 1);
}
constexpr Money topUpBelow = 40'000;
constexpr Money topUp = 100'000;

/// Where the hands are played, in turn: the table of ₹1 a point, a private room's series that the player creates, and
/// a series at a table that the player opens in a club of the player's. Three rooms in five hands spend the diamonds
/// that an account starts with within twenty hands.
enum class Venue { Cash, Private, Club };
constexpr std::array venueNames{"the table of ₹1 a point", "a private room", "a club's table"};
struct Stay {
    Venue venue;
    int hands;
};
constexpr std::array<Stay, 4> venueCycle{Stay{Venue::Cash, 1}, Stay{Venue::Club, 1}, Stay{Venue::Private, 2},
                                         Stay{Venue::Club, 1}};
/// What a player short of diamonds for the next room pays in, as the create dialog's way to the mall would have it.
constexpr Money diamondsDeposit = sandbox::PrivateRooms::createFee * sandbox::PrivateRooms::hundredthsPerDiamond;

enum class Disturbance { Cut, CutLogin, Down, Stall, Split, Join, Background, Restart };
constexpr std::array disturbanceNames{"cut", "cut-login", "down", "stall", "split", "join", "background", "restart"};

class HandsSoak {
public:
    explicit HandsSoak(const SoakOptions& options)
        : options_(options), driver_({.seed = options.seed, .verbose = options.verbose}),
          dice_(options.seed * 0x9e3779b97f4a7c15ULL + 1), whims_(options.seed) {}

    void run() {
        // The friend features, for the private rooms and the clubs.
        driver_.run("scenario friends");
        driver_.run(fmt::format("sandbox rummy bots {}", dice_.between(1, 5)));
        for (const auto* command : {"start", "tap btn_guest", "see btn_userinfo", "wait 3"}) {
            driver_.run(command);
        }
        enterVenue();
        for (hand_ = 1; hand_ <= options_.count; ++hand_) {
            playHand(hand_);
            afterHand(hand_);
        }
        hand_ = options_.count;
        report();
    }

private:
    Venue venue() const { return venueCycle.at(stay_).venue; }

    /// From the lobby to the first hand of the next stay.
    void enterVenue() {
        handsLeft_ = venueCycle.at(stay_).hands;
        std::vector<std::string> steps;
        switch (venue()) {
        case Venue::Cash:
            cashRow_ = cashRow();
            // The client may have opened the room list by itself, when a restart found the game server away.
            if (!roomListOpen()) {
                steps.emplace_back("tap 57_icon");
            }
            steps.push_back(fmt::format("tap {}/btn_play", cashRow_));
            steps.emplace_back("see GameViewLayer");
            break;
        case Venue::Private:
            steps = {fmt::format("sandbox private rounds {}", handsLeft_),
                     "tap 57_icon",
                     "tap btn_invite",
                     "tap btn_create",
                     "see btn_createroom",
                     "tap btn_createroom",
                     "see PrivateGameLayer/btn_round"};
            break;
        case Venue::Club:
            steps = {fmt::format("sandbox private rounds {}", handsLeft_),
                     "tap btn_club",
                     "tap ClubLayer/list_club/club_*[1]/btn_enter",
                     "tap ClubRoomLayer/btn_create",
                     "tap btn_invite",
                     "tap panel_invite/btn_create",
                     "see btn_createroom",
                     "tap btn_createroom",
                     "see PrivateGameLayer/btn_round"};
            break;
        }
        const auto* player = driver_.sandbox().accounts().player();
        if (venue() != Venue::Cash && player &&
            sandbox::PrivateRooms::diamondsOf(*player) < sandbox::PrivateRooms::createFee) {
            driver_.run(fmt::format("sandbox deposit {}", diamondsDeposit));
            ++diamondDeposits_;
        }
        for (const auto& step : steps) {
            driver_.run(step);
        }
        if (venue() != Venue::Cash) {
            ++roomsCreated_;
            room_ = openRoom();
            if (!room_) {
                throw SoakFailure(fmt::format("{} was entered, but the player sits in no room of it",
                                              venueNames.at(static_cast<std::size_t>(venue()))));
            }
        }
    }

    /// The lobby's row of the table of ₹1 a point while the balance is within its range, else of the first dearer
    /// table whose range takes it.
    std::string cashRow() {
        const auto rooms = driver_.sandbox().get<sandbox::Catalog>().rooms();
        const auto* player = driver_.sandbox().accounts().player();
        const Money balance = player ? player->score : 0;
        for (std::size_t index = cashRoomIndex; index < rooms.size(); ++index) {
            const auto& room = rooms[index];
            if (balance >= room.lEnterScore && (room.lMaxTableScore <= 0 || balance <= room.lMaxTableScore)) {
                return rowOf(index);
            }
        }
        return rowOf(cashRoomIndex);
    }

    /// Whether the lobby's list of cash tables is open, with the row to play scrolled out of sight or not: a tap
    /// brings it into view.
    bool roomListOpen() {
        return !drive::Target::parse(fmt::format("{}/btn_play", cashRow_)).matches(driver_.stage()).empty();
    }

    /// The private room, or the club's, in which the player holds a seat, while it lasts.
    std::optional<std::uint32_t> openRoom() {
        const auto* player = driver_.sandbox().accounts().player();
        for (const auto& room : driver_.sandbox().get<sandbox::PrivateRooms>().all()) {
            if (player && room.state != Define_Private::END_STATE &&
                std::ranges::find(room.seated, player->userId) != room.seated.end()) {
                return room.number;
            }
        }
        return std::nullopt;
    }

    bool seriesEnded() {
        auto* room = room_ ? driver_.sandbox().get<sandbox::PrivateRooms>().find(*room_) : nullptr;
        return !room || room->state == Define_Private::END_STATE;
    }

    /// After a hand: on to the next stay once this one is over. A series must end with its last hand, and the
    /// standings that follow lead back to the lobby or the club.
    void moveOnIfDone() {
        --handsLeft_;
        if (handsLeft_ > 0 && (venue() == Venue::Cash || !seriesEnded())) {
            return;
        }
        if (venue() != Venue::Cash) {
            driver_.setPatience(settlingSeconds);
            driver_.await([&] {
                if (!seriesEnded()) {
                    throw NotYet(fmt::format("the series of room {} goes on after its last hand", *room_));
                }
            });
            driver_.setPatience(usualPatience);
            ++(venue() == Venue::Private ? privateSeries_ : clubSeries_);
            room_.reset();
        }
        ++stays_.at(static_cast<std::size_t>(venue()));
        if (venue() != Venue::Cash) {
            leaveStandings();
        }
        // From the lobby, or the club's room, on to the next venue.
        driver_.run("restart");
        driver_.run("see btn_userinfo");
        stay_ = (stay_ + 1) % venueCycle.size();
        enterVenue();
    }

    /// The player leaves the series' standings by their button, unless a fault or a restart has already left them.
    void leaveStandings() {
        const auto shown = [&](const char* target) {
            return !drive::Target::parse(target).visibleMatches(driver_.stage()).empty();
        };
        driver_.setPatience(settlingSeconds);
        driver_.await([&] {
            if (shown("private_end_layer/Button_1")) {
                driver_.commands().run("tap private_end_layer/Button_1");
            } else if (!shown("btn_userinfo") && !shown("ClubRoomLayer")) {
                throw NotYet("the series' standings are not left");
            }
        });
        driver_.setPatience(usualPatience);
    }

    struct Seat {
        const server::Table* table = nullptr;
        int handsPlayed = 0;
        int roomPlayed = 0;
    };

    Seat seat() {
        const auto* table = driver_.sandbox().get<sandbox::RummyServer>().playerTable();
        return {table, table ? table->handsPlayed() : 0, roomPlayed()};
    }

    /// The hands that the room's series has played, or -1 once it has ended.
    int roomPlayed() {
        auto* room = room_ ? driver_.sandbox().get<sandbox::PrivateRooms>().find(*room_) : nullptr;
        return !room || room->state == Define_Private::END_STATE ? -1 : static_cast<int>(room->played);
    }

    /// The hand has ended, or the player's seat has gone with it. A room keeps the player's seat for its whole series,
    /// whichever table of the server holds it, so there the series' count tells.
    bool hasEnded(const Seat& before) {
        const auto now = seat();
        if (venue() != Venue::Cash) {
            return now.roomPlayed != before.roomPlayed;
        }
        return now.table != before.table || now.handsPlayed != before.handsPlayed;
    }

    void playHand(std::int64_t hand) {
        awaitSeat();
        const auto before = seat();
        const double deadline = driver_.clock().monotonic() + longestHandSeconds;
        while (!hasEnded(before)) {
            if (driver_.clock().monotonic() > deadline) {
                throw SoakFailure(fmt::format("hand {} does not end: the client is stuck", hand));
            }
            endDueFault();
            // Play has settled once the faults have ended: the table must come back with the server's cards, unless
            // the hand has ended meanwhile, and with it perhaps the series whose room the player would go back to.
            if (std::exchange(unsettled_, false)) {
                awaitSeat(&before);
            }
            if (dice_.chance(disturbanceChance)) {
                disturb();
                continue;
            }
            try {
                if (!answerReconnection()) {
                    drive::makeMove(driver_, whims_);
                }
            } catch (const NotYet&) {
                driver_.frame();
            }
            drawSometimes();
        }
    }

    /// A window draws each frame that changes, and its texture cache frees what has long gone unused, counted in
    /// frames drawn. A run with no window draws only when asked, so the soak asks often enough for that to happen.
    void drawSometimes() {
        constexpr int framesPerDrawing = 10;
        if (++sinceDrawn_ == framesPerDrawing && Runtime::exists()) {
            runtime().get<Headless>().render();
            sinceDrawn_ = 0;
        }
    }

    void afterHand(std::int64_t hand) {
        endFault();
        if (const auto* player = driver_.sandbox().accounts().player(); player && player->score < topUpBelow) {
            driver_.run(fmt::format("sandbox deposit {}", topUp));
        }
        ++handsAt_.at(static_cast<std::size_t>(venue()));
        if (venue() == Venue::Cash && cashRow_ != rowOf(cashRoomIndex)) {
            ++dearerHands_;
        }
        moveOnIfDone();
        awaitSeat();
        // The money of the hand that ended, at the seat or in the lobby.
        within(settlingSeconds, "balance-agrees");
        censuses_.push_back(Census::take());
        if (options_.verbose || hand % 50 == 0) {
            fmt::print("hand {}: {}\n", hand, censuses_.back().describe());
        }
    }

    /// Waits, with no fault, until the player sits at a table that shows the server's cards, or, during a hand, until
    /// that hand has ended: the series may have ended with it while the player was away, and its room with it.
    void awaitSeat(const Seat* during = nullptr) {
        std::optional<double> inLobbySince;
        driver_.setPatience(settlingSeconds);
        driver_.await([&] {
            if (during && hasEnded(*during)) {
                return;
            }
            if (answerReconnection() || goBackFromLobby(inLobbySince)) {
                throw NotYet("the player is going back to the table");
            }
            if (!seat().table) {
                throw NotYet("the player has no seat");
            }
            driver_.commands().run("see GameViewLayer");
            // Between hands there are no cards to compare.
            if (seat().table->hand()) {
                driver_.commands().run("cards-agree");
            }
        });
        driver_.setPatience(usualPatience);
    }

    /// A server that stays away longer than the countdown leaves the question whether to try again, to which a player
    /// who wants to play says yes. True after a tap.
    bool answerReconnection() {
        if (drive::Target::parse(reconnectQuestion).visibleMatches(driver_.stage()).empty()) {
            return false;
        }
        driver_.commands().run("tap btn_sure");
        ++retries_;
        return true;
    }

    /// A hand that ends while the player is away, a restart between hands, or a game server that cannot be reached
    /// when the client starts, leaves the player in the lobby, from where a player would go back in. The client may
    /// find its own way back first. True after a tap.
    bool goBackFromLobby(std::optional<double>& since) {
        constexpr double ownWayBack = 5;
        const auto shown = [&](const char* target) {
            return !drive::Target::parse(target).visibleMatches(driver_.stage()).empty();
        };
        const bool listOpen = roomListOpen();
        if (!shown("57_icon") && !listOpen) {
            since.reset();
            return false;
        }
        const double now = driver_.clock().monotonic();
        if (!since) {
            since = now;
        }
        if (now - *since < ownWayBack) {
            return false;
        }
        if (venue() == Venue::Cash) {
            driver_.commands().run(listOpen ? fmt::format("tap {}/btn_play", cashRow_) : std::string("tap 57_icon"));
        } else {
            enterByNumber();
        }
        ++returns_;
        since = now;
        return true;
    }

    /// A player who finds the lobby during a series goes back to the room by its number. The keypad stays open after
    /// a search that found nothing or went unanswered, and then the number is typed again.
    void enterByNumber() {
        const auto shown = [&](const char* target) {
            return !drive::Target::parse(target).visibleMatches(driver_.stage()).empty();
        };
        const bool keypadOpen = shown("PrivateIdInputLayer/btn_clear");
        if (keypadOpen || shown("btn_enter")) {
            driver_.run(keypadOpen ? "tap PrivateIdInputLayer/btn_clear" : "tap btn_enter");
            for (const char digit : fmt::format("{}", *room_)) {
                driver_.run(fmt::format("tap btn_num_{}", digit));
            }
            return;
        }
        driver_.commands().run(shown("btn_invite") ? "tap btn_invite" : "tap 57_icon");
    }

    void within(double seconds, const std::string& command) {
        driver_.setPatience(seconds);
        driver_.run(command);
        driver_.setPatience(usualPatience);
    }

    void disturb() {
        const auto kind = static_cast<Disturbance>(dice_.between(0, disturbanceNames.size() - 1));
        ++counts_[static_cast<std::size_t>(kind)];
        const auto lasting = [&](const std::string& command) {
            endFault();
            driver_.run("sandbox " + command);
            faultEnds_ = driver_.clock().monotonic() + dice_.real(0.5, longestFaultSeconds);
        };
        switch (kind) {
        case Disturbance::Cut: cut("game"); break;
        case Disturbance::CutLogin: cut("login"); break;
        case Disturbance::Down: lasting("down game"); break;
        case Disturbance::Stall: lasting(fmt::format("delay game {:.1f}", dice_.real(0.5, 6))); break;
        case Disturbance::Split: lasting(fmt::format("split game {}", dice_.between(1, 40))); break;
        case Disturbance::Join: lasting("join game"); break;
        case Disturbance::Background:
            driver_.run(fmt::format("background {:.1f}", dice_.real(0.1, longestBackgroundSeconds)));
            break;
        case Disturbance::Restart: driver_.run("restart"); break;
        }
        // What was on the screen before may be gone; the next look starts afresh.
        driver_.frame();
        unsettled_ = !faultEnds_;
    }

    /// A link that is not open at the moment cannot be cut.
    void cut(const std::string& server) {
        try {
            driver_.sandbox().run("cut " + server);
        } catch (const NotYet&) {
            return;
        }
    }

    void endDueFault() {
        if (faultEnds_ && driver_.clock().monotonic() >= *faultEnds_) {
            endFault();
        }
    }

    void endFault() {
        if (std::exchange(faultEnds_, std::nullopt)) {
            driver_.run("sandbox restore game");
            unsettled_ = true;
        }
    }

    void report() {
        std::vector<std::string> disturbances;
        for (std::size_t i = 0; i < disturbanceNames.size(); ++i) {
            disturbances.push_back(fmt::format("{} {}", disturbanceNames.at(i), counts_.at(i)));
        }
        fmt::print("hands {} on {:.0f} s of the client's clock; {}; {} taps back into the room, {} answers to try "
                   "again\n",
                   options_.count, driver_.clock().monotonic(), fmt::join(disturbances, ", "), returns_, retries_);
        fmt::print(
            "hands reached: {} hands at the table of ₹1 a point, {} at dearer cash tables, {} in private rooms, {} "
            "at club tables; {} private series and {} club series played to their standings; {} rooms created, "
            "{} deposits for their diamonds\n",
            handsAt_[0] - dearerHands_, dearerHands_, handsAt_[1], handsAt_[2], privateSeries_, clubSeries_,
            roomsCreated_, diamondDeposits_);
        // The first stay is at the table of ₹1 a point, so a run as short as that stay plays no other.
        if (options_.count > venueCycle.front().hands && handsAt_[1] + handsAt_[2] == 0) {
            throw SoakFailure("no hand was played in a private room or at a club's table");
        }

        std::array growths{Growth("nodes"), Growth("listeners"), Growth("timers"), Growth("textures")};
        for (const auto& census : censuses_) {
            growths[0].add(census.nodes);
            growths[1].add(census.listeners);
            growths[2].add(census.timers);
            growths[3].add(census.textures);
        }
        std::vector<std::string> grown;
        for (const auto& growth : growths) {
            fmt::print("{}: {} after the first hand, {} after the last, growth {}\n", growth.what(), growth.first(),
                       growth.last(), growth.growth());
            if (growth.grows()) {
                grown.push_back(fmt::format("{} by {} to {}", growth.what(), growth.growth(), growth.last()));
            }
        }
        if (!grown.empty()) {
            throw SoakFailure(fmt::format("the counts grow from hand to hand: {}", fmt::join(grown, ", ")));
        }
    }

    static constexpr double usualPatience = 20;

    SoakOptions options_;
    Driver driver_;
    Random dice_;
    Random whims_;
    std::optional<double> faultEnds_;
    std::array<int, disturbanceNames.size()> counts_{};
    std::vector<Census> censuses_;
    std::int64_t hand_ = 0;
    int returns_ = 0;
    int retries_ = 0;
    int sinceDrawn_ = 0;
    bool unsettled_ = false;
    std::size_t stay_ = 0;
    int handsLeft_ = 0;
    std::optional<std::uint32_t> room_;
    std::string cashRow_ = rowOf(cashRoomIndex);
    int dearerHands_ = 0;
    std::array<int, venueNames.size()> handsAt_{};
    std::array<int, venueNames.size()> stays_{};
    int privateSeries_ = 0;
    int roomsCreated_ = 0;
    int diamondDeposits_ = 0;
    int clubSeries_ = 0;

public:
    std::string situation() { return driver_.situation(); }
    std::int64_t hand() const { return hand_; }
};

} // namespace

void soakHands(const SoakOptions& options) {
    HandsSoak soak(options);
    try {
        soak.run();
    } catch (const std::exception& error) {
        throw SoakFailure(fmt::format("{}in hand {}: {}", soak.situation(), soak.hand(), error.what()));
    }
}

} // namespace zandrel::soak
