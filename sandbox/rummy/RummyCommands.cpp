/*
 * Serves the "rummy" console command, which arranges coming hands, checks the state of the
 * player's table or records a finished series. The first word is offered to recordSeries, then to
 * arrangePlay, which passes the card verbs on to stackDeck, and at last to check, which rejects
 * what nobody knew. Arrangements are written into the server's Script, while checks only read the
 * table. Bad input throws CommandError, and a condition that does not hold throws NotYet.
 */
#include "sandbox/rummy/RummyServer.h"

#include "sandbox/login/Catalog.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/records/Records.h"

namespace zandrel::sandbox {

using namespace rummy;

namespace {

constexpr int mostBots = GAME_PLAYER - 1;

// Both limits are allowed values. The range is checked before the cast to int, so a number too
// large for an int is refused and not cut down.
int readNumber(CommandLine& line, int least, int most) {
    const auto number = line.integer();
    if (number < least || number > most) {
        throw CommandError(fmt::format("{} is not from {} to {}", number, least, most));
    }
    return static_cast<int>(number);
}

// Place 0 stands for the player and 1 to mostBots for the computer players, the numbering that the
// stacked hands and the first turn share.
int readPlace(CommandLine& line) {
    return line.accept("me") ? 0 : readNumber(line, 1, mostBots);
}

Cards readCards(CommandLine& line, std::size_t least, std::size_t most) {
    try {
        auto cards = parseCards(line.rest());
        if (cards.size() < least || cards.size() > most) {
            throw CommandError(fmt::format("expected {} to {} cards", least, most));
        }
        return cards;
    } catch (const std::invalid_argument& error) {
        throw CommandError(error.what());
    }
}

Script::Plan readPlan(CommandLine& line) {
    using enum Script::Plan;
    const std::map<std::string, Script::Plan> plans{
        {"play", Play}, {"drop", Drop}, {"show", Show}, {"wrong", ShowWrongly}, {"wait", Wait}};
    const auto found = plans.find(line.word());
    if (found == plans.end()) {
        throw CommandError("a plan is play, drop, show, wrong or wait");
    }
    return found->second;
}

/// Reads a command that stacks the next deal's cards; false for any other.
bool stackDeck(StackedDeck& deck, const std::string& verb, CommandLine& line) {
    // The change is made on a copy and reaches the script only after the trial deal below, so a
    // refused command leaves the earlier stack as it was.
    auto changed = deck;
    if (verb == "hand") {
        const auto place = static_cast<Chair>(readPlace(line));
        changed.hands[place] = readCards(line, 1, handSize);
    } else if (verb == "wild") {
        changed.magic = readCards(line, 1, 1).front();
    } else if (verb == "open") {
        changed.open = readCards(line, 1, 1).front();
    } else if (verb == "draws") {
        changed.draws = readCards(line, 1, 2 * handSize);
    } else {
        return false;
    }
    // Hand's constructor knows whether two packs can supply the cards, so a throwaway deal asks
    // it. If "hand" and "draws" already use both copies of a card, naming it for "open" fails
    // here, at the command, and not later at the table. The trial has its own Random, which leaves
    // the sandbox's sequence untouched.
    try {
        Random trial(0);
        Hand({0, 1, 2, 3, 4, 5}, 0, changed, trial);
    } catch (const IllegalMove& error) {
        throw CommandError(error.what());
    }
    deck = changed;
    return true;
}

/// Reads a command that arranges what is to come; false for any other.
bool arrangePlay(Script& script, const std::string& verb, CommandLine& line) {
    if (verb == "bots") {
        script.bots = readNumber(line, 1, mostBots);
    } else if (verb == "calm" || verb == "lively") {
        script.calm = verb == "calm";
    } else if (verb == "pause" || verb == "resume") {
        script.paused = verb == "pause";
    } else if (verb == "first") {
        script.nextDeal.first = readPlace(line);
    } else if (verb == "deck") {
        script.nextDeal.closedCards = readNumber(line, 1, FULL_COUNT);
    } else if (verb == "bot") {
        // Plans queue up: "bot 2 drop play" adds two, and a second command for the same bot
        // appends to them. The loop reads before it tests for the end, so at least one plan is
        // required.
        auto& plans = script.plans[readNumber(line, 1, mostBots)];
        do {
            plans.push_back(readPlan(line));
        } while (!line.atEnd());
    } else {
        return stackDeck(script.nextDeal.deck, verb, line);
    }
    return true;
}

void await(bool condition, std::string_view otherwise) {
    if (!condition) {
        throw NotYet(std::string(otherwise));
    }
}

// The table may be null, when the player has no seat. Only "unseated" holds then; the other
// conditions count as not met.
void check(const Table* table, const std::string& verb, CommandLine& line) {
    const Hand* hand = table ? table->hand() : nullptr;
    if (verb == "seated" || verb == "unseated") {
        await((table != nullptr) == (verb == "seated"), table ? "the player has a seat" : "the player has no seat");
    } else if (verb == "turn") {
        await(table && table->awaitsPlayer(), "it is not the player's turn");
    } else if (verb == "played") {
        const auto count = line.integer();
        await(table && table->handsPlayed() >= count, "fewer hands have ended at this table");
    } else if (verb == "holds") {
        const auto expected = readCards(line, handSize, MAX_COUNT);
        // Without a hand in play the held cards are empty and cannot match, because at least
        // handSize cards are expected.
        const auto held = hand ? hand->player(table->playerChair()).cards() : Cards{};
        await(sameCards(held, expected), "the player holds " + namesOf(held));
    } else {
        throw CommandError(fmt::format("'{}' is no rummy command; docs/journeys.md lists them", verb));
    }
}

/// A finished private room of the player's with three computer players: each round a hand dealt and recorded as a
/// table records it, won by one of them, whom the others pay for up to `MAX_DEADWOOD` points.
void recordSeries(Sandbox& sandbox, int rounds) {
    constexpr std::int64_t cellScore = 100;
    constexpr int bots = 3;
    Account* player = sandbox.accounts().player();
    if (!player) {
        throw NotYet("nobody has logged in");
    }
    const auto& listed = sandbox.get<Catalog>().rooms();
    const auto server = std::ranges::find_if(listed, [](const tagGameServer& room) {
        return room.wKindID == KIND_ID && room.wServerType == yl::GAME_GENRE_PERSONAL;
    });
    auto& rooms = sandbox.get<PrivateRooms>();
    PrivateRoom* room = server == listed.end() ? nullptr
                                               : rooms.create(*player, static_cast<std::uint32_t>(rounds), cellScore,
                                                              bots + 1, Define_Private::ONE_PAY, false);
    if (!room) {
        throw CommandError("the catalog lists no private rummy room");
    }
    // A copy takes the series' stake, so the room in the catalog keeps its own.
    tagGameServer table = *server;
    table.lCellScore = cellScore;
    const Seating seating(sandbox, *player, table, room->tableId, bots);
    const auto& chairs = seating.chairs();
    Random& random = sandbox.random();
    for (int round = 0; round < rounds; ++round) {
        // The first turn moves on by one chair each round. With four chairs, round 5 starts with
        // the chair at index 1 and names the one at index 2 as dealer.
        const Chair first = chairs.at(static_cast<std::size_t>(round) % chairs.size());
        const Hand hand(chairs, first, StackedDeck{}, random);
        HandRecording recording(hand, seating, chairs.at((static_cast<std::size_t>(round) + 1) % chairs.size()));
        recording.privateRoomId = room->number;
        recording.ownerId = player->userId;
        // The hand itself is never played on; a random number of draw and discard pairs stands in
        // for its turns.
        for (int turn = random.between(4, 12); turn > 0; --turn) {
            recording.note(SUB_S_GET_CARD);
            recording.note(SUB_S_DISCARD);
        }
        recording.note(SUB_S_USER_FINISH);
        const Chair winner = random.pick(chairs);
        PerChair<std::int64_t> results{};
        // The results add up to zero. If the losers owe 10, 20 and 30 points, they get -1000,
        // -2000 and -3000 and the winner, who starts at 0, ends at 6000.
        for (const Chair chair : chairs) {
            if (chair != winner) {
                results.at(chair) = -random.between64(2, MAX_DEADWOOD) * cellScore;
                results.at(winner) -= results.at(chair);
            }
        }
        CMD_S_GameEnd end;
        end.lGameScore = results;
        sandbox.get<Records>().keep(recording.finish(end, results));
    }
    rooms.end(*room);
}

} // namespace

// The handler keeps references to the sandbox and the server, so both must outlive the command. An
// unknown word must leave the rest of the line unread in arrangePlay, because check reads its
// arguments from the same line.
void addRummyCommands(Sandbox& sandbox, RummyServer& server) {
    sandbox.commands().add("rummy COMMAND...", [&sandbox, &server](CommandLine& line) {
        if (const auto verb = line.word(); verb == "series") {
            recordSeries(sandbox, readNumber(line, 1, 25));
        } else if (!arrangePlay(server.script(), verb, line)) {
            check(server.playerTable(), verb, line);
        }
    });
}

} // namespace zandrel::sandbox
