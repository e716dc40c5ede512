/*
 * Runs a three-digit draw lottery whose terms are numbered by one running serial, with bets stored
 * in each account and the open term and history in the sandbox state. Handlers for greeting and
 * buying first call `catchUp`, which draws whatever has fallen due, and only then look at the open
 * term. A purchase is charged before its bets are stored. A draw advances the open term, writes
 * its digits into the stored bets on that term, then settles and informs the connected players;
 * other players are settled by their next greeting.
 */
#include "sandbox/lottery/LotteryServer.h"

#include "protocol/Heartbeat.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

#include <fmt/format.h>

namespace zandrel::sandbox {

using namespace CMD_TicketServer;

namespace {

constexpr std::uint16_t usualPort = 7105;
constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
// Terms divide a day evenly, so with 48 terms a day each lasts 1800 seconds. The first falls due
// `firstDrawSecond` after local midnight, at 00:15, and the next at 00:45.
constexpr std::int64_t termSeconds = secondsPerDay / MAX_DAYINDEX;
constexpr std::int64_t firstDrawSecond = 15 * 60;
constexpr std::int64_t closingSeconds = 30;
// Bounds both the stored history and how many overdue terms `catchUp` draws, so every term drawn
// in one catch-up still fits in the history.
constexpr std::int64_t keptTerms = 20;
/// The digits of its term, which a player's bets keep from the draw until they are settled.
constexpr const char* drawnKey = "result";

// A serial is the number of days since the epoch times `MAX_DAYINDEX`, plus the zero-based place
// in the day. The term's index counts from 1, so serial 0 is day 19700101, index 1. `utc` is used
// because the serial already counts local days, and a second zone shift would move the date.
Term termOf(std::int64_t serial) {
    const auto date = CalendarTime::utc(serial / MAX_DAYINDEX * secondsPerDay);
    return {date.year * 10'000 + date.month * 100 + date.day, static_cast<int>(serial % MAX_DAYINDEX) + 1};
}

// The inverse of `termOf`: day 19700102 with index 3 gives 1 * `MAX_DAYINDEX` + 2. Serials compare
// across midnight with a plain `<`, which day and index pairs do not.
std::int64_t serialOf(const Term& term) {
    const CalendarTime date{.year = term.day / 10'000, .month = term.day / 100 % 100, .day = term.day % 100};
    return date.utcSeconds() / secondsPerDay * MAX_DAYINDEX + term.index - 1;
}

template <typename Range>
Json listOf(const Range& values) {
    return Json::array(Json::Array(values.begin(), values.end()));
}

// An empty slot matches whatever digit was drawn there, so slots of 3, none and 7 win on 3 5 7 and
// lose on 3 5 8.
bool wins(const Bet& bet, const Draw& digits) {
    return std::ranges::equal(slotsOf(bet), digits, [](auto slot, int digit) { return !slot || *slot == digit; });
}

// The score is the total award of the winning bets, and is the amount that `settle` pays out. A
// term without bets gives an empty `betArr` and a score of 0, which `draw` sends to players who
// had nothing on it.
Json recordOf(const TermBets& bets, const Draw& digits) {
    Json drawnBets = Json::array();
    std::int64_t score = 0;
    for (const Bet& bet : bets.betArr) {
        drawnBets.push(toJson(bet).set("lucky", wins(bet, digits) ? 1 : 0));
        score += wins(bet, digits) ? amountOf(bet, usualAwards) : 0;
    }
    return toJson(bets).set("betArr", drawnBets).set("result", listOf(digits)).set("score", score);
}

/// Adds the order to the account's bets, and gives the term's whole list.
TermBets addBets(Account& account, const TermBets& order) {
    // An account holds one entry for each term, so the stored entry is read into `all`, merged,
    // erased and appended again. The copy has to be taken before `erase_if`, which invalidates
    // `earlier`.
    auto& terms = account.state.at("lottery").editItems();
    const auto isOrdered = [&](const Json& each) { return readTermBets(each).term == order.term; };
    const auto earlier = std::ranges::find_if(terms, isOrdered);
    TermBets all = earlier == terms.end() ? TermBets{order.term, {}} : readTermBets(*earlier);
    for (const Bet& bet : order.betArr) {
        // Bets on the same slots are merged by count: 2 on a slot combination and then 3 more on
        // it are kept as one bet of 5.
        const auto equal =
            std::ranges::find_if(all.betArr, [&](const Bet& each) { return slotsOf(each) == slotsOf(bet); });
        if (equal == all.betArr.end()) {
            all.betArr.push_back(bet);
        } else {
            equal->count += bet.count;
        }
    }
    std::erase_if(terms, isOrdered);
    terms.push_back(toJson(all));
    return all;
}

Json betInfoOf(const Account& account) {
    std::map<std::int64_t, Json> termsByDay;
    // Each term is copied, so erasing keys leaves the account untouched. The day moves up to the
    // group, and the kept digits are left out of what the client receives. The map yields the days
    // in ascending order.
    for (Json term : account.state["lottery"].items()) {
        const std::int64_t day = term["day"].integer().value_or(0);
        termsByDay[day].push(term.erase("day").erase(drawnKey));
    }
    Json days = Json::array();
    for (const auto& [day, terms] : termsByDay) {
        days.push(Json::object({{"day", day}, {"indexArr", terms}}));
    }
    return Json::object({{"betInfo", days}});
}

/// Null for some terms, which nobody won.
Json inventWinner(const Draw& digits, Random& random) {
    constexpr std::array names{"Aarav", "Priya", "Rohan", "Meera", "Kabir", "Ananya", "Vikram", "Sneha"};
    constexpr double chanceOfNone = 0.15;
    if (random.chance(chanceOfNone)) {
        return {};
    }
    Bet bet{static_cast<TICKET_AREA>(random.between(AREA_A, AREA_ABC)), random.between(1, 5)};
    // Each letter of the area's name picks the drawn digit at its position, 'A' the first and 'C'
    // the third, so the invented bet always matches the draw.
    for (const char position : getBetAreaName(bet.area)) {
        bet.digit.push_back(digits.at(static_cast<std::size_t>(position - 'A')));
    }
    const int who = random.between(1, static_cast<int>(names.size()));
    return Json::object({{"customID", 0},
                         {"faceID", who},
                         {"userID", who},
                         {"name", names.at(static_cast<std::size_t>(who - 1))},
                         {"betInfo", toJson(bet)},
                         {"winGold", amountOf(bet, usualAwards)}});
}

/// The digits that stored bets were drawn with, if they hold sound ones.
std::optional<Draw> drawnDigits(const Json& stored) {
    const Json& kept = stored[drawnKey];
    // The size is checked before the elements are read. An absent or malformed value gives
    // nullopt, on which `settle` assigns digits anew.
    if (!kept.isArray() || kept.size() != DIGIT_COUNT) {
        return std::nullopt;
    }
    Draw digits{};
    for (std::size_t position = 0; position < DIGIT_COUNT; ++position) {
        const auto digit = kept[position].integer();
        if (!digit || *digit < 0 || *digit > DIGIT_MAX) {
            return std::nullopt;
        }
        digits.at(position) = static_cast<int>(*digit);
    }
    return digits;
}

void sendRecords(Link& link, const Json& records) {
    link.send(makeTicketPacket(SUB_USER_TICKET_RESULT, Json::object({{"recordArr", records}})));
}

} // namespace

LotteryServer::LotteryServer(Sandbox& sandbox) : sandbox_(sandbox), server_(sandbox.listen("lottery", usualPort)) {
    server_.addMessages(ticketMessages());
    server_.on(gameHeartbeat.main, gameHeartbeat.request,
               [](Link& link, InputStream&) { link.send(gameHeartbeat.main, gameHeartbeat.reply); });
    server_.on(MDM_TICKET_USER_SERVICE, SUB_USER_GET_INFO,
               [this](Link& link, InputStream& body) { greet(link, readJsonBody(body)); });
    server_.on(MDM_TICKET_USER_SERVICE, SUB_USER_BUY_TICKET,
               [this](Link& link, InputStream& body) { sell(link, readJsonBody(body)); });
    server_.on(MDM_TICKET_USER_SERVICE, SUB_USER_GET_HISTORY, [this](Link& link, InputStream&) {
        link.send(makeTicketPacket(SUB_USER_GET_HISTORY_RESULT, Json::object({{"indexArr", state()["history"]}})));
    });
    // Nothing is drawn while nobody is connected; terms that fall due meanwhile wait for the next
    // `catchUp`.
    ticker_ = sandbox.timers().every(1, [this] {
        if (!server_.links().empty()) {
            catchUp();
        }
    });
    sandbox.commands().add("lottery open | draw [A B C]", [this](CommandLine& line) { runCommand(line); });
}

void LotteryServer::runCommand(CommandLine& line) {
    if (line.accept("open")) {
        addRoom();
    } else if (line.accept("draw")) {
        const auto digit = [&line] { return static_cast<int>(std::clamp<std::int64_t>(line.integer(), 0, DIGIT_MAX)); };
        const Draw digits = line.atEnd() ? randomDigits() : Draw{digit(), digit(), digit()};
        // Overdue terms are drawn first, so that the given digits go to the coming term, ahead of
        // its time. `catchUp` then leaves that term alone when its time arrives, since the open
        // term is already past it.
        catchUp();
        draw(openTerm(), digits);
    } else {
        throw CommandError("the lottery knows 'open' and 'draw'");
    }
}

// The server listens from construction on; this only enters it in the catalog, with the port it
// really has, which need not be `usualPort`.
void LotteryServer::addRoom() {
    sandbox_.get<Catalog>().edit(fmt::format("rooms.{}", TICKET_SERVERID)) =
        Json::object({{"szServerName", "Lottery"},
                      {"wKindID", TICKET_KINDID},
                      {"wServerLevel", TICKET_SERVER_LEVEL},
                      {"wServerPort", server_.port()}});
}

void LotteryServer::greet(Link& link, const Json& request) {
    Account* account = sandbox_.accounts().find(static_cast<std::uint32_t>(request["userID"].integer().value_or(0)));
    if (!account) {
        throw std::invalid_argument("no such user");
    }
    // The greeting names its player and proves nothing, and its answer tells of their bets and winnings: it is
    // answered only for a player who is logged in, as the lobby from which the lottery opens is.
    const std::uint32_t userId = account->userId;
    // The callback may run up to `proofWaitSeconds` later, so the account is looked up again by
    // id. Capturing `link` by reference relies on `whenHoldsProvenLogin` not calling back once the
    // link has closed.
    whenHoldsProvenLogin(sandbox_, link, userId, proofWaitSeconds, [this, &link, userId](bool holds) {
        Account* player = sandbox_.accounts().find(userId);
        if (!holds || !player) {
            link.close();
            return;
        }
        // On a first greeting the link has no user yet, so draws made here send it nothing. Their
        // results come from `settle` below, which runs before the scene so that the scene lists
        // only the bets still outstanding.
        catchUp();
        link.userId = userId;
        const Json missed = settle(*player);
        sendScene(link, *player);
        if (missed.size() > 0) {
            sendRecords(link, missed);
        }
    });
}

void LotteryServer::sendScene(Link& link, const Account& account) {
    const Term current = termOf(openTerm());
    link.send(makeTicketPacket(SUB_TICKET_SCENCE, Json::object({{"curDay", current.day},
                                                                {"curIndex", current.index},
                                                                {"leftTime", timeUntil(openTerm())},
                                                                {"serverTime", sandbox_.clock().now()},
                                                                {"price", listOf(usualPrices)},
                                                                {"award", listOf(usualAwards)},
                                                                {"startTime", firstDrawSecond / 60},
                                                                {"indexSpace", termSeconds / 60}})));
    link.send(makeTicketPacket(SUB_USER_BET_INFO, betInfoOf(account)));
}

void LotteryServer::sell(Link& link, const Json& request) {
    catchUp();
    const TermBets order = readTermBets(request);
    Account* account = sandbox_.accounts().authenticate(
        static_cast<std::uint32_t>(request["userID"].integer().value_or(0)), request["pwd"].text().value_or(""));
    // `addBets` runs only after `charge` has taken the price. A refused order is answered with its
    // term, an empty bet list and the reason.
    const BuyCode code = account ? charge(*account, order) : BUY_BAD_CREDENTIAL;
    Json answer = toJson(code == BUY_DONE ? addBets(*account, order) : TermBets{order.term, {}});
    link.send(makeTicketPacket(SUB_USER_BUY_TICKET_RESULT, answer.set("code", static_cast<int>(code))));
}

BuyCode LotteryServer::charge(Account& account, const TermBets& order) {
    if (account.lockServerId != 0) {
        return BUY_IN_OTHER_GAME;
    }
    if (serialOf(order.term) < openTerm()) {
        return BUY_TERM_DRAWN;
    }
    // With 31 seconds left a bet is still taken, with 30 it is refused.
    if (timeUntil(serialOf(order.term)) <= closingSeconds) {
        return BUY_TERM_CLOSED;
    }
    std::int64_t total = 0;
    for (const Bet& bet : order.betArr) {
        total += amountOf(bet, usualPrices);
    }
    return sandbox_.ledger().post(account, -total, "lottery bet") ? BUY_DONE : BUY_TOO_POOR;
}

LotteryServer::Serial LotteryServer::openTerm() {
    return state()["open"].integer().value_or(0);
}

// Negative once the term is overdue. Adding the UTC offset to the clock's time makes the draws
// follow local time: serial 0 falls due at 00:15 local time on the first day.
std::int64_t LotteryServer::timeUntil(Serial term) const {
    const std::int64_t now = sandbox_.clock().now();
    return term * termSeconds + firstDrawSecond - now - sandbox_.clock().utcOffset(now);
}

void LotteryServer::catchUp() {
    // The time passed since term 0 fell due, in whole terms: at 01:15 on the first day, 3600 /
    // 1800 gives serial 2, due at that very second. Older terms than the last `keptTerms` are
    // skipped without a draw, which also keeps a fresh state, open at 0, from drawing every term
    // since the epoch.
    const Serial lastDue = -timeUntil(0) / termSeconds;
    for (Serial term = std::max(openTerm(), lastDue - keptTerms + 1); term <= lastDue; ++term) {
        draw(term, randomDigits());
    }
}

void LotteryServer::draw(Serial term, const Draw& digits) {
    // Must come before settling: `settle` takes a term as drawn only when it lies below the open
    // one, and the scene sent afterwards has to show the next term.
    state().set("open", term + 1);
    const TermBets noBets{termOf(term), {}};
    auto& history = state().at("history").editItems();
    history.insert(history.begin(), Json::object({{"day", noBets.term.day},
                                                  {"index", noBets.term.index},
                                                  {"digit", listOf(digits)},
                                                  {"bWinner", inventWinner(digits, sandbox_.random())}}));
    // The newest entry is at the front, so the oldest fall off. The `min` keeps `resize` from
    // padding a short history.
    history.resize(std::min<std::size_t>(history.size(), keptTerms));
    // Whoever is away is settled on these digits when they come back, however many terms have been drawn meanwhile.
    for (Account& account : sandbox_.accounts().all()) {
        if (!account.state["lottery"].isArray()) {
            continue;
        }
        for (Json& stored : account.state.at("lottery").editItems()) {
            if (stored["day"].integer() == noBets.term.day && stored["index"].integer() == noBets.term.index) {
                stored.set(drawnKey, listOf(digits));
            }
        }
    }

    for (Link* link : server_.links()) {
        if (Account* account = sandbox_.accounts().find(link->userId)) {
            // The result goes first: the client rolls the balls only for the term that it still holds open.
            const Json records = settle(*account);
            sendRecords(*link, records.size() > 0 ? records : Json::array({recordOf(noBets, digits)}));
            sendScene(*link, *account);
        }
    }
}

Draw LotteryServer::randomDigits() {
    const auto digit = [this] { return sandbox_.random().between(0, DIGIT_MAX); };
    return {digit(), digit(), digit()};
}

Draw LotteryServer::digitsOf(const Term& term) {
    const auto history = readHistory(Json::object({{"indexArr", state()["history"]}}));
    const auto found = std::ranges::find(history, term, &HistoryEntry::term);
    // The fallback differs on each call, so the caller has to store what it gets, as `settle`
    // does.
    return found == history.end() ? randomDigits() : found->digit;
}

Json LotteryServer::settle(Account& account) {
    Json records = Json::array();
    Json undrawn = Json::array();
    for (Json stored : account.state["lottery"].items()) {
        const TermBets bets = readTermBets(stored);
        const bool drawn = serialOf(bets.term) < openTerm();
        // Bets that were placed before their digits were kept with them, or on a term that was never drawn since the
        // sandbox was away for longer than the history reaches, keep the digits that they are judged on now.
        if (drawn && !drawnDigits(stored)) {
            // Stored with the bets so that a win which cannot be paid yet is judged on the same
            // digits next time.
            stored.set(drawnKey, listOf(digitsOf(bets.term)));
        }
        Json record = drawn ? recordOf(bets, *drawnDigits(stored)) : Json();
        const auto won = record["score"].integer().value_or(0);
        // A win that the balance cannot hold stays with its bets, to be paid at a later draw.
        if (record.isNull() || (won > 0 && !sandbox_.ledger().post(account, won, "lottery win"))) {
            undrawn.push(stored);
        } else {
            records.push(std::move(record));
        }
    }
    // Replacing the list drops what was settled, so a second call neither pays nor reports it
    // again. `undrawn` holds the bets on open terms and also the wins that could not be paid.
    account.state.set("lottery", undrawn);
    return records;
}

} // namespace zandrel::sandbox
