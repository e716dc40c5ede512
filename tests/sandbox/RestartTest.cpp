/*
 * Closes sandboxes and starts them again on one save file, to check what outlasts a process. Some
 * tests rewrite the save between two starts with one part broken, and check that the rest is kept
 * and the loss is told. The clock and the folder belong to the fixture, so time and files go on
 * from one sandbox to the next. The last group of tests asks a running sandbox over packets and
 * the web, and reads the save as soon as the answer arrives, to show that the change was on the
 * disk first.
 */
#include "engine/io/HttpClient.h"
#include "engine/io/TcpClient.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_GameServer.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Private.h"
#include "protocol/CommonRecords.h"
#include "sandbox/chat/ChatServer.h"
#include "sandbox/club/ClubServer.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/core/Scenario.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/records/Records.h"
#include "sandbox/rummy/RummyServer.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// A sandbox that is closed and started again from its save, as the program is.
class SandboxRestart : public testing::Test {
protected:
    // The caller owns the sandbox, and its end is the closing that leaves the save for the next
    // start. A call whose result is dropped therefore starts and closes at once. Tests keep one
    // sandbox in an inner scope so that it is gone before the next one opens the same file.
    std::unique_ptr<Sandbox> start(const std::vector<std::string>& scenarios = {}) {
        return launchSandbox(clock, {.saveFile = folder.path() / "saved.json"}, scenarios,
                             [this](const std::string& line) { console.push_back(line); });
    }

    Path saveFile() const { return folder.path() / "saved.json"; }
    /// Lays `change` over the save as a closed sandbox left it.
    void editSave(const std::function<void(Json&)>& change) {
        // A missing or unreadable save is taken as a null value, and the change is laid over that.
        // The assertion after it leaves this function and not the test that called it.
        auto saved = Json::parse(readFile(saveFile()).value_or("")).value_or(Json());
        change(saved);
        ASSERT_TRUE(writeFile(saveFile(), saved.dump()));
    }

    // These outlive each sandbox, which is a local of a test. The console gathers lines over
    // several starts, so a test that looks at one start clears it first.
    SteppableClock clock;
    TemporaryFolder folder;
    std::vector<std::string> console;
};

TEST_F(SandboxRestart, PrintsWhatItsScenariosSayAtEveryStart) {
    start({"friends"});
    // Both numbers have to be in the same line, as AllOf is applied to one element at a time.
    EXPECT_THAT(console, Contains(AllOf(HasSubstr("135790"), HasSubstr("246810"))));
    console.clear();
    start({"friends"});
    EXPECT_THAT(console, Contains(AllOf(HasSubstr("135790"), HasSubstr("246810"))));
}

TEST_F(SandboxRestart, KeepsWhatPlayersMadeAndMakesItsOwnPlayersOnce) {
    std::uint32_t userId = 0;
    std::uint32_t clubId = 0;
    std::size_t accounts = 0;
    std::vector<std::uint32_t> friends;
    std::size_t records = 0;
    {
        auto sandbox = start({"friends"});
        Account& player = sandbox->accounts().create();
        userId = player.userId;
        sandbox->accounts().setPlayer(player);
        friends = sandbox->get<ChatServer>().ownPlayers();
        clubId = sandbox->get<ClubServer>().createClub(userId, "Mine").property.dwGroupID;
        sandbox->get<ClubServer>().apply(friends.front(), clubId);
        sandbox->run("rummy series 2");
        records = sandbox->get<Records>().all().size();
        accounts = sandbox->accounts().all().size();
    }
    // The loop below reads the last record, so an empty list has to stop the test here.
    ASSERT_GT(records, 0U);
    // The second pass loads a save that was written by a sandbox which had itself been loaded, so
    // a loss or a doubling that builds up over starts would show.
    for (int again = 1; again <= 2; ++again) {
        SCOPED_TRACE(again);
        auto sandbox = start({"friends"});
        EXPECT_EQ(sandbox->get<ChatServer>().ownPlayers(), friends);
        EXPECT_EQ(sandbox->accounts().all().size(), accounts);

        const auto* club = sandbox->get<ClubServer>().find(clubId);
        ASSERT_TRUE(club);
        EXPECT_EQ(club->property.szGroupName, "Mine");
        EXPECT_EQ(club->members.front().userId, userId);
        // The application is still waiting, so a second one is refused.
        EXPECT_FALSE(sandbox->get<ClubServer>().apply(friends.front(), clubId));

        const auto& kept = sandbox->get<Records>().all();
        ASSERT_EQ(kept.size(), records);
        EXPECT_TRUE(kept.back().hasPlayer(userId));
        // The file of a round is looked up by its video number, so both have to come back from the
        // save together.
        EXPECT_TRUE(sandbox->get<Records>().fileOf(kept.back().rounds.back().videoNumber));
        const PrivateRoom* series = sandbox->get<PrivateRooms>().find(kept.back().roomId);
        ASSERT_TRUE(series);
        EXPECT_EQ(series->state, Define_Private::END_STATE);
        // The scenario runs at each start and the save already has its room. Counting shows a
        // second room of that number, which a find would not.
        EXPECT_EQ(std::ranges::count(sandbox->get<PrivateRooms>().all(), 135790U, &PrivateRoom::number), 1);
    }
}

// A process that stopped between a series' last hand and its standings left the room open at its last round: the room
// is ended when loaded, and one with rounds to play stays open. One never started still ends at its time, and gives its
// fee back. No number given before is given again.
TEST_F(SandboxRestart, EndsARoomPastItsLastHandOrNeverStartedAndGivesNoNumberTwice) {
    std::uint32_t ended = 0;
    std::uint32_t playing = 0;
    std::uint32_t idle = 0;
    std::uint32_t owner = 0;
    {
        auto sandbox = start({"friends"});
        auto& rooms = sandbox->get<PrivateRooms>();
        Account& player = sandbox->accounts().create();
        owner = player.userId;
        // Each room is made for 2 rounds. Below, the first has played 2 and is past its last hand,
        // the second has played 1 and has one to go, and the third has played none.
        PrivateRoom* last = rooms.create(owner, 2, 100, 2, Define_Private::ONE_PAY, false);
        PrivateRoom* waiting = rooms.create(owner, 2, 100, 2, Define_Private::ONE_PAY, false);
        PrivateRoom* unplayed = rooms.create(owner, 2, 100, 2, Define_Private::ONE_PAY, false);
        ASSERT_TRUE(last && waiting && unplayed);
        last->played = 2;
        last->state = waiting->state = Define_Private::PLAYING_STATE;
        waiting->played = 1;
        // The fee is taken from the player and noted on the room by hand, since both halves are
        // needed: the room's list says whom to pay back and how much when it ends unplayed.
        ASSERT_TRUE(PrivateRooms::takeDiamonds(player, PrivateRooms::createFee));
        unplayed->fees.push_back({owner, PrivateRooms::createFee});
        rooms.setStartBy(*unplayed, unplayed->createdAt + PrivateRooms::secondsToStart);
        ended = last->number;
        playing = waiting->number;
        idle = unplayed->number;
    }
    auto sandbox = start({"friends"});
    auto& rooms = sandbox->get<PrivateRooms>();
    ASSERT_TRUE(rooms.find(ended) && rooms.find(playing) && rooms.find(idle));
    EXPECT_EQ(rooms.find(ended)->state, Define_Private::END_STATE);
    EXPECT_NE(rooms.find(ended)->endedAt, 0);
    EXPECT_EQ(rooms.find(playing)->state, Define_Private::PLAYING_STATE);
    const PrivateRoom* next = rooms.create(1, 2, 100, 2, Define_Private::ONE_PAY, false);
    ASSERT_TRUE(next);
    // The number has to be past the highest of the three, whether that room has ended or is still
    // open.
    EXPECT_GT(next->number, std::max({ended, playing, idle}));

    EXPECT_NE(rooms.find(idle)->state, Define_Private::END_STATE);
    // The same clock ran in the first sandbox, so this step reaches the start time that was set
    // there from the room's creation. The room is seen open just before it, and ended after the
    // poll.
    clock.advance(PrivateRooms::secondsToStart);
    sandbox->poll();
    EXPECT_EQ(rooms.find(idle)->state, Define_Private::END_STATE);
    // One fee was taken and one came back, so the balance is the starting one again. The two rooms
    // that had no fee noted add nothing to it.
    EXPECT_EQ(PrivateRooms::diamondsOf(*sandbox->accounts().find(owner)), PrivateRooms::startingDiamonds);
    EXPECT_EQ(rooms.find(playing)->state, Define_Private::PLAYING_STATE);
}

TEST_F(SandboxRestart, SetsAsideAModulesStateThatCannotBeReadAndKeepsTheRest) {
    std::uint32_t userId = 0;
    {
        auto sandbox = start({"friends"});
        userId = sandbox->accounts().create().userId;
        sandbox->get<ClubServer>().createClub(userId, "Mine");
    }
    // The module expects its own layout and gets a text in place of its clubs. Its state is then
    // found under a name ending in ".damaged", while the accounts and the rooms load as before.
    editSave([](Json& save) { save.at("state").at("clubs").set("clubs", "none"); });
    auto sandbox = start({"friends"});
    EXPECT_TRUE(sandbox->accounts().find(userId));
    EXPECT_TRUE(sandbox->state().has("clubs.damaged"));
    EXPECT_TRUE(sandbox->state().has("privateRooms"));
}

// Two players with a history: the second's ledger shows ₹1000 at the opening and ₹1250 after a win, and ₹10 in its safe
// box. Each holds a credential and a phone, which no log line may show.
TEST_F(SandboxRestart, ASaveDamagedInPartCostsOnlyThatPartAndKeepsACopyOfItself) {
    // One way to break the save and what should be left of it. The defaults describe damage that
    // touches the second account alone: the first account is kept and three ledger entries are
    // found. Amounts are counted in hundredths of a rupee, so 125000 in the log is ₹1250 and 1000
    // is ₹10.
    struct Case {
        // Shown when a case fails. A name that begins with "a score" also turns on the check of
        // the log for a balance taken from the ledger, so renaming a case can drop that check.
        const char* name;
        std::function<void(Json&)> damage;
        bool firstKept = true;
        // The entries of both accounts together: 3 from a whole ledger, 2 when the first account's
        // entry is lost, 0 when the ledger is no list.
        std::size_t ledgerEntries = 3;
        /// What the log says of it, and what the second account then holds.
        const char* said = "";
        std::function<void(const Account&)> check = [](const Account&) {};
    };
    const auto secondsField = [](const char* field, Json value) {
        // Index 1 is the second account in the save. The field and the value are captured by copy,
        // as the function runs after this helper has returned.
        return [field, value](Json& save) { save.at("accounts").editItems()[1].set(field, value); };
    };
    const auto secondsScore = [&](Json score) { return secondsField("score", std::move(score)); };
    const auto ledgerItem = [](std::size_t entry, std::size_t item, Json value) {
        // A ledger entry is itself a list. The cases below break item 2, the amount, and item 3,
        // the balance after it.
        return [=](Json& save) { save.at("ledger").editItems()[entry].editItems()[item] = value; };
    };
    const auto holds = [](auto member, auto value) {
        // Takes a pointer to a member of the account, so one helper can compare fields of
        // different types.
        return [=](const Account& account) { EXPECT_EQ(account.*member, value); };
    };
    const std::vector<Case> cases{
        {"no score", [](Json& save) { save.at("accounts").editItems()[1].erase("score"); }},
        {"a score of words", secondsScore("lots")},
        {"a score beyond any balance", secondsScore(1e300)},
        {"a score below 0", secondsScore(-5)},
        {"a score that is a list", secondsScore(Json::array({125000}))},
        {"a score written as a text", secondsScore("5")},
        {"a score with a fraction", secondsScore(1000.7)},
        {"a ledger that shows another score", secondsScore(99999), true, 3,
         "has the score 99999, but the ledger's last balance is 125000; it is taken as 125000"},
        {"a ledger that shows another safe box", secondsField("insure", 5), true, 3,
         "has the insure 5, but the ledger's last balance is 1000; it is taken as 1000",
         holds(&Account::insure, 10'00)},
        {"a bound part below 0", secondsField("boundScore", -1000'00), true, 3,
         "has the boundScore -100000, which is no amount; it is taken as 0", holds(&Account::boundScore, 0)},
        {"a bound part above the balance", secondsField("boundScore", 2000'00), true, 3,
         "has the boundScore 200000, which is no amount; it is taken as 125000", holds(&Account::boundScore, 1250'00)},
        {"a bound part of words", secondsField("boundScore", "half"), true, 3, "has the boundScore \"half\"",
         holds(&Account::boundScore, 0)},
        {"a total paid written as a text", secondsField("payTotal", "5"), true, 3,
         "has the payTotal \"5\", which is no amount; it is taken as 0, the deposits in the ledger",
         holds(&Account::payTotal, 0)},
        {"a total paid that is a list", secondsField("payTotal", Json::array()), true, 3, "has the payTotal []",
         holds(&Account::payTotal, 0)},
        {"a face beyond any face", secondsField("faceId", 70000), true, 3,
         "has the faceId 70000, which cannot be read; it is taken as 0", holds(&Account::faceId, 0)},
        {"a credential that is no text", secondsField("dynamicPass", Json::object({{"pass", "SECRET-PASS"}})), true, 3,
         "has a dynamicPass that cannot be read; it is taken as none", holds(&Account::dynamicPass, "")},
        {"an account of no user", [](Json& save) { save.at("accounts").editItems()[0].erase("userId"); }, false, 3,
         "the account of game id 500001 has no user id, by which an account is known; it is left out"},
        {"an account with an unknown field", [](Json& save) { save.at("accounts").editItems()[0].set("extra", 1); },
         false, 3, "the account 1001 (game id 500001) has a field 'extra', which no account has; it is left out"},
        {"a ledger entry of no amount", ledgerItem(0, 2, "x"), true, 2},
        {"a ledger entry whose amount is a text", ledgerItem(0, 2, "100000"), true, 2},
        // The last entry of the second is lost: its account's balance is the better figure, and the ledger is made
        // to agree with it again.
        {"a ledger entry whose balance has a fraction", ledgerItem(2, 3, 125000.5), true, 3,
         "the ledger has lost entries of the account 1002, which keeps its score of 125000"},
        {"the ledger as an object",
         [](Json& save) {
             // The old entries are still there, one level down under "rows", but the ledger is no
             // longer a list. None of them is read, and the account keeps its score of 125000
             // without them.
             save.set("ledger", Json::object({{"rows", save["ledger"]}}));
         },
         true, 0},
    };
    for (const auto& [name, damage, firstKept, ledgerEntries, expectedSaying, check] : cases) {
        SCOPED_TRACE(name);
        // Each case starts in an empty folder. A damaged copy left by the case before would take
        // the first name, and this case's copy would then go under the next one. The folder itself
        // is removed too, so it has to be made again.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        {
            // Started without a scenario, so the two accounts made here are at index 0 and 1 of
            // the save, where the damage functions look for them.
            auto sandbox = start();
            auto& other = sandbox->accounts().create();
            first = other.userId;
            other.dynamicPass = "SECRET-PASS";
            other.phone = "919999999999";
            auto& player = sandbox->accounts().create();
            second = player.userId;
            player.phone = "919876543210";
            player.dynamicPass = "SECRET-PASS";
            // A record inside the player's state, to see that the state survives damage to a field
            // beside it.
            player.state.at("withdraw").set("records", Json::array({Json::object({{"lScore", 100'00}})}));
            // A new account opens with 1000'00, so the win brings it to 1250'00. The money for the
            // safe box is posted to that purse and leaves the carried score as it is.
            EXPECT_TRUE(sandbox->ledger().post(player, 250'00, "a win"));
            EXPECT_TRUE(sandbox->ledger().postToSafeBox(player, 10'00, "saved"));
        }
        editSave(damage);
        // Read before the start, which writes the save again. This text is later compared with the
        // copy that was set aside.
        const auto damaged = readFile(saveFile());
        // The capture begins before the start and is read after the sandbox has closed, so it
        // holds what was logged while loading, running and closing.
        testing::internal::CaptureStderr();
        {
            auto sandbox = start();
            EXPECT_EQ(sandbox->accounts().find(first) != nullptr, firstKept);
            // Not an assertion, which would end the other cases too.
            if (const auto* player = sandbox->accounts().find(second); !player) {
                ADD_FAILURE() << "the second account is lost";
            } else {
                // The same figure is expected in each case: where the score itself was broken it
                // comes from the ledger, and where the ledger was broken it comes from the
                // account.
                EXPECT_EQ(player->score, 1250'00);
                EXPECT_EQ(player->nickName, fmt::format("Player{}", player->gameId));
                EXPECT_EQ(player->phone, "919876543210");
                EXPECT_EQ(player->state["withdraw"]["records"].size(), 1U);
                EXPECT_EQ(sandbox->ledger().entriesOf(first).size() + sandbox->ledger().entriesOf(second).size(),
                          ledgerEntries);
                // A ledger without entries for the account has no last balance. The account's own
                // score stands in then, and the check passes.
                EXPECT_EQ(sandbox->ledger().lastBalance(second, Purse::Carried).value_or(player->score), player->score);
                check(*player);
            }
        }
        const auto said = testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr("damaged in part"));
        EXPECT_THAT(said, HasSubstr(expectedSaying));
        // The log may quote a damaged value, such as "half" or 70000, but not a credential or a
        // phone, even where the credential is the broken field.
        for (const auto* secret : {"SECRET-PASS", "919876543210", "919999999999"}) {
            EXPECT_THAT(said, Not(HasSubstr(secret)));
        }
        if (std::string_view(name).starts_with("a score")) {
            EXPECT_THAT(said, HasSubstr(fmt::format("the account {} has the score", second)));
            EXPECT_THAT(said, HasSubstr("which is no balance; it is taken as 125000, from the ledger"));
        }
        EXPECT_EQ(readFile(folder.path() / "saved.json.damaged"), damaged);
        // The save that was written again from what could be read starts without a word.
        testing::internal::CaptureStderr();
        // Starts on the save that the sandbox above wrote, not on the damaged text. A silent start
        // and no second copy show that the repair is in the file.
        start();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(isFile(folder.path() / "saved.json.damaged.2"));
    }
}

// An account that a save has lost still holds its ids in the ledger, and a kept one after it holds its own: a new
// account takes neither, before or after the next start.
TEST_F(SandboxRestart, ANewAccountTakesIdsPastEveryOneThatTheSaveHasUsed) {
    // Index 1 is the account 1002, with a kept one after it. Index 2 is 1003, the highest, so the
    // highest account left is 1002 and the ledger still names 1003.
    for (const std::size_t lost : {1, 2}) {
        SCOPED_TRACE(lost);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        {
            auto sandbox = start();
            for (int count = 0; count < 3; ++count) {
                EXPECT_TRUE(sandbox->ledger().post(sandbox->accounts().create(), 1500'00, "a win"));
            }
        }
        // A text is no user id, so the whole account is left out at the next start. Its ledger
        // entries are not touched.
        editSave([lost](Json& save) { save.at("accounts").editItems()[lost].set("userId", "lost"); });
        std::uint32_t made = 0;
        {
            auto sandbox = start();
            ASSERT_EQ(sandbox->accounts().all().size(), 2U);
            const Account& account = sandbox->accounts().create();
            made = account.userId;
            // Three accounts were made, 1001 to 1003 with the game ids 500001 to 500003. The next
            // is the fourth in both cases, although just two accounts were loaded.
            EXPECT_EQ(std::tuple(account.userId, account.gameId), std::tuple(1004U, 500004U));
            // The opening balance and a single entry show that the new account has taken over
            // nothing from the lost one, which had won 1500'00.
            EXPECT_EQ(account.score, 1000'00);
            EXPECT_EQ(sandbox->ledger().entriesOf(made).size(), 1U);
            EXPECT_EQ(sandbox->accounts().find(1003) == nullptr, lost == 2);
        }
        auto sandbox = start();
        EXPECT_EQ(sandbox->accounts().all().size(), 3U);
        EXPECT_TRUE(sandbox->accounts().find(made));
        // One account was added in the sandbox before, as 1004, so the count goes on from there.
        EXPECT_EQ(sandbox->accounts().create().userId, 1005U);
    }
}

// What could not be read is not written again, but the ids that it held stay used: the next ids are in the save.
TEST_F(SandboxRestart, IdsThatADamagedSaveHeldAreNeverGivenAgainAfterMoreStarts) {
    {
        auto sandbox = start();
        for (int count = 0; count < 3; ++count) {
            sandbox->accounts().create();
        }
    }
    // The last account can be known by no id, and its one ledger entry cannot be read.
    editSave([](Json& save) {
        save.at("accounts").editItems()[2].set("userId", "lost");
        // Entry 2 is the opening of the third account, since each new account has one entry. With
        // it unreadable, neither the accounts nor the ledger can tell that 1003 was used.
        save.at("ledger").editItems()[2].editItems()[2] = "x";
    });
    // Each of these starts writes a save without the lost account. An id worked out from what is
    // left would be 1003, so the next ids have to be carried along in the save itself.
    for (int restart = 0; restart < 2; ++restart) {
        start();
    }
    auto sandbox = start();
    EXPECT_EQ(sandbox->accounts().all().size(), 2U);
    const Account& made = sandbox->accounts().create();
    EXPECT_EQ(std::tuple(made.userId, made.gameId), std::tuple(1004U, 500004U));
}

// Two accounts of one game id are one too many, as two of one user id are: the second is left out, and its ids stay
// used.
TEST_F(SandboxRestart, LeavesOutTheSecondAccountOfAGameId) {
    {
        auto sandbox = start();
        for (int count = 0; count < 3; ++count) {
            sandbox->accounts().create();
        }
    }
    // Gives the second account the game id of the first. Its user id stays 1002, so the two differ
    // by that alone.
    editSave([](Json& save) { save.at("accounts").editItems()[1].set("gameId", 500001); });
    testing::internal::CaptureStderr();
    auto sandbox = start();
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        HasSubstr("the account 1002 (game id 500001) has a game id that another account holds; it is left out"));
    ASSERT_EQ(sandbox->accounts().all().size(), 2U);
    EXPECT_EQ(sandbox->accounts().find(1002), nullptr);
    EXPECT_EQ(sandbox->accounts().findIf([](const Account& account) { return account.gameId == 500001; }),
              sandbox->accounts().find(1001));
    // Two accounts are left, 1001 and 1003, and the new one goes past the highest instead of
    // filling the gap at 1002.
    EXPECT_EQ(sandbox->accounts().create().userId, 1004U);
}

TEST_F(SandboxRestart, KeepsEveryUnreadableSaveAsideUpToItsBound) {
    std::vector<std::optional<std::string>> damaged;
    for (int time = 1; time <= mostDamagedCopies + 1; ++time) {
        // A text that stops in the middle of an object, so it is no JSON. The doubled braces are
        // single ones in the result, and the number makes each save different, which tells the
        // copies apart.
        const auto text = fmt::format("{{\"accounts\": [{{\"userId\": {}", time);
        ASSERT_TRUE(writeFile(saveFile(), text));
        damaged.emplace_back(text);
        auto sandbox = start();
        EXPECT_TRUE(sandbox->accounts().all().empty());
    }
    EXPECT_EQ(readFile(folder.path() / "saved.json.damaged"), damaged[0]);
    // The first copy has no number and the others count from 2, so copy n holds the text at n - 1.
    // The last place is left out here because it was written twice: with a bound of 3, four saves
    // would leave the first, the second and the fourth.
    for (int number = 2; number < mostDamagedCopies; ++number) {
        EXPECT_EQ(readFile(folder.path() / fmt::format("saved.json.damaged.{}", number)), damaged[number - 1]);
    }
    // Past the bound the newest takes the last place, and the first ones stay.
    EXPECT_EQ(readFile(folder.path() / fmt::format("saved.json.damaged.{}", mostDamagedCopies)), damaged.back());
    EXPECT_FALSE(isFile(folder.path() / fmt::format("saved.json.damaged.{}", mostDamagedCopies + 1)));
}

TEST_F(SandboxRestart, ASaveThatCanBeNeitherReadNorSetAsideIsNeverWrittenOver) {
    // Every name of a damaged copy is a folder with something in it, which no file can replace.
    for (int number = 1; number <= mostDamagedCopies; ++number) {
        const auto name = number == 1 ? "saved.json.damaged" : fmt::format("saved.json.damaged.{}", number);
        ASSERT_TRUE(writeFile(folder.path() / name / "kept", "x"));
    }
    ASSERT_TRUE(writeFile(saveFile(), "{\"accounts\": [{\"userId\": 1001"));
    {
        // The sandbox still starts and takes an account, which gives it something to save. The
        // unreadable text has to be on the disk unchanged after it closes.
        auto sandbox = start();
        sandbox->accounts().create();
    }
    EXPECT_EQ(readFile(saveFile()), "{\"accounts\": [{\"userId\": 1001");
}

// A save that kept a room's totals by chair keeps its rooms, the numbers that follow them, and the player's seat; the
// totals by chair, whose chairs no save names, are left behind.
TEST_F(SandboxRestart, KeepsTheRoomsOfASaveWithTotalsByChair) {
    std::uint32_t number = 0;
    {
        auto sandbox = start({"friends"});
        PrivateRoom* room = sandbox->get<PrivateRooms>().create(7, 2, 100, 2, Define_Private::ONE_PAY, false);
        ASSERT_TRUE(room);
        number = room->number;
        sandbox->get<PrivateRooms>().takeSeat(*room, 7);
        // Gives the room a total for the player, so that there is something for the edit below to
        // replace.
        room->addTo(7, -40);
    }
    editSave([](Json& save) {
        // The edit goes over each saved room, those of the scenario included, so the module's
        // state holds the older layout throughout. The list has one total for each of six chairs
        // and names no player.
        for (Json& room : save.at("state").at("privateRooms").at("rooms").editItems()) {
            room.erase("scores");
            room.set("totals", Json::array({-40, 40, 0, 0, 0, 0}));
        }
    });
    auto sandbox = start({"friends"});
    // The older layout counts as readable. Were it taken as damage, the whole state of the module
    // would be set aside and the room would be gone.
    EXPECT_FALSE(sandbox->state().has("privateRooms.damaged"));
    const PrivateRoom* room = sandbox->get<PrivateRooms>().find(number);
    ASSERT_TRUE(room);
    EXPECT_THAT(room->seated, testing::ElementsAre(7U));
    EXPECT_TRUE(room->totals.empty());
    PrivateRoom* next = sandbox->get<PrivateRooms>().create(7, 2, 100, 2, Define_Private::ONE_PAY, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->number, number + 1);
}

// A hand in play as a closed sandbox saved it: the player's, at a table of the room of ₹1 a point.
TEST_F(SandboxRestart, TakesUpAHandInPlayOrCallsItOffAndSaysWhatItCost) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        // In hundredths of a rupee: 20 points at ₹1 are 20 × 100 = 2000.
        std::int64_t cost = 2000; ///< Before the player's first discard a drop costs 20 points, at ₹1 a point.
    };
    const std::vector<Case> cases{
        {"as saved", [](Json&) {}},
        {"its room closed", [](Json& table) { table.set("serverId", 77); }},
        {"a private room's",
         [](Json& table) {
             // The whole saved table is replaced by a mark that names the player and says the
             // table was a private one. No hand is left in it to price, and the expected cost is
             // 0.
             table = Json::object({{"userId", table["userId"]}, {"privateRoom", true}});
         },
         0},
        {"a card thrice",
         [](Json& table) {
             auto& open = table.at("hand").at("open");
             // The card is in a group of the hand once already. Two more on the open pile make
             // three.
             const Json card = table["hand"]["players"][0]["groups"][0][0];
             open.push(card).push(card);
         }},
        {"no chairs", [](Json& table) { table.at("seating").set("chairs", Json::array()); }},
    };
    for (const auto& [name, damage, cost] : cases) {
        SCOPED_TRACE(name);
        // Without a save the next start has no accounts, so each case has the same player with the
        // same opening balance.
        std::filesystem::remove(saveFile());
        std::uint32_t userId = 0;
        std::optional<Json> saved;
        rummy::Cards held;
        {
            auto sandbox = start();
            Account& player = sandbox->accounts().create();
            userId = player.userId;
            const auto room = sandbox->get<Catalog>().room(3).value();
            rummy::Script script{.bots = 2};
            // The table is built here and not through the server's module, so the test can write
            // it out, stop it and put it into the save itself.
            rummy::Table table(*sandbox, script, rummy::Seating(*sandbox, player, room, 0, 2));
            table.resume();
            // The deal comes some time after the table resumes. The loop steps the clock a second
            // at a time and stops as soon as there is a hand, so little of it has been played;
            // after 10 seconds without one the assertion ends the test.
            for (int second = 0; second < 10 && !table.hand(); ++second) {
                clock.advance(1);
                sandbox->poll();
            }
            ASSERT_TRUE(table.hand());
            held = table.hand()->player(table.playerChair()).cards();
            saved = table.toJson();
            ASSERT_TRUE(saved);
            table.vacate(); // Nothing at stake is settled before the next process.
            // Posts the difference to 100000, the opening balance, so the costs below are counted
            // from a known figure whatever the table has moved.
            ASSERT_TRUE(sandbox->ledger().post(player, 100000 - player.score, "back to the start"));
        }
        damage(*saved);
        // Puts the table where the rummy module looks for it at its start. The list holds this one
        // table and nothing else.
        editSave([&](Json& save) { save.at("state").set("rummyTables", Json::array({*saved})); });
        console.clear();
        auto sandbox = start();
        const Account& player = *sandbox->accounts().find(userId);
        const auto* table = sandbox->get<RummyServer>().tableOf(userId);
        if (std::string_view(name) == "as saved") {
            ASSERT_TRUE(table);
            EXPECT_TRUE(rummy::sameCards(table->hand()->player(table->playerChair()).cards(), held));
            // Taken up again, the hand still binds the player to the room 3 it was dealt in. The
            // called-off cases expect 0 here, which leaves the player free to enter another.
            EXPECT_EQ(player.lockServerId, 3U);
            EXPECT_EQ(player.score, 100000);
            EXPECT_THAT(console, testing::IsEmpty());
            // The checks that follow are for hands that were called off.
            continue;
        }
        EXPECT_FALSE(table);
        EXPECT_EQ(player.lockServerId, 0U);
        // A gold hand leaves 100000 - 2000 = 98000, and the private one leaves 100000.
        EXPECT_EQ(player.score, 100000 - cost);
        const auto amount = fmt::format("₹{}.00", cost / 100);
        EXPECT_THAT(console, Contains(AllOf(HasSubstr("called off"), HasSubstr(amount))));
        EXPECT_THAT(player.state["mail"]["items"].dump(), HasSubstr("called off"));
        // The console names the amount even when it is ₹0.00, while the mail to the player says
        // "nothing" for it.
        EXPECT_THAT(player.state["mail"]["items"].dump(), HasSubstr(cost > 0 ? amount : "nothing"));
        if (std::string_view(name) == "a private room's") {
            // The room and its series outlast the process: only the hand in play is lost.
            EXPECT_THAT(console, Contains(HasSubstr("series goes on")));
            EXPECT_THAT(console, Not(Contains(HasSubstr("series ends"))));
            EXPECT_THAT(player.state["mail"]["items"].dump(), HasSubstr("series goes on"));
        }
    }
}

// The body that the test's messages share, requests and answer alike. The descriptors give its one
// field the name "value", under which the requests are built from JSON.
struct Amount {
    std::int64_t value{};

    static constexpr auto fields = descriptors(field("value", &Amount::value));
};

// Requests are picked by their place in this list: 0 moves money, 2 moves it and closes the link,
// 3 changes state without the ledger. Place 1 is the answer, so a new message belongs at the end.
const std::array moveMessages{MessageType{"MOVE", 1, 1, Sender::Client, bodyOf<Amount>()},
                              MessageType{"MOVED", 1, 2, Sender::Server, bodyOf<Amount>()},
                              MessageType{"MOVE_AND_GO", 1, 3, Sender::Client, bodyOf<Amount>()},
                              MessageType{"GRANT", 1, 4, Sender::Client, bodyOf<Amount>()}};

/// A sandbox with a save, whose handlers move money and answer, on a packet server and on the web, as its services
/// do; and a client that reads the save the moment an answer arrives, before the sandbox's clock has moved on.
class SandboxSavesBeforeAnswering : public RuntimeTest {
protected:
    SandboxSavesBeforeAnswering() {
        mover.addMessages(moveMessages);
        // The answer goes out right after the move, with no save asked for here. That the change
        // is on the disk by then is left to the sandbox, which is what the tests check.
        mover.on<Amount>(1, 1, [this](Link& link, const Amount& request) {
            move(request.value);
            link.send(1, 2, request);
        });
        // As a refusal that closes the link after its answer.
        mover.on<Amount>(1, 3, [this](Link& link, const Amount& request) {
            move(request.value);
            link.send(1, 2, request);
            link.close();
        });
        // As a reward into the bonus balance or a room's record: a change of saved state that posts nothing.
        mover.on<Amount>(1, 4, [this](Link& link, const Amount& request) {
            player.state.at("grants").set("last", request.value);
            sandbox->state().at("rooms").set("next", request.value + 1);
            link.send(1, 2, request);
        });
        sandbox->web().action("move", [this](const WebCall& call) {
            // An amount that is missing or no whole number becomes 0, which moves nothing.
            move(call.params["amount"].integer().value_or(0));
            return success();
        });
        client.open("127.0.0.1", mover.port(), [this](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                client.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
            } else if (!event.packet.empty()) {
                // Any packet after the connection's own answer counts as the reply. The save is
                // read inside the callback, so nothing can be written between the arrival and the
                // look at the file.
                heard = savedPlayer();
            }
        });
        // As the client, which orders only while it is logged in: a request with the player's credential makes a
        // link of the login server theirs.
        player.dynamicPass = "credential";
        login.open("127.0.0.1", sandbox->login().port(), [this](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                login.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
                login.write(makePacket(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE,
                                       CMD_GP_Credentials{player.userId, player.dynamicPass})
                                .build());
            }
        });
        // Lets both links connect and start their ciphers before a test asks anything, and the
        // login server receive the credential.
        step(0.1);
    }

    // The sandbox has its turn first and the two test clients theirs after it, so a reply that was
    // sent in this frame can be read in the same one.
    void frame() override {
        sandbox->settle();
        RuntimeTest::frame();
        client.dispatch(64);
        login.dispatch(64);
    }

    // The setting has to fit into a block, as the copy goes by the setting's length. A shorter one
    // leaves zeros at the end.
    CipherBlock block(std::string_view name) const {
        CipherBlock bytes{};
        std::ranges::copy(sandbox->setting(name), bytes.begin());
        return bytes;
    }

    /// Moves the money and keeps a record of it beside, as a withdrawal does. Nothing for 0.
    void move(std::int64_t amount) {
        // For 0 neither the ledger nor the record is touched, so the same request can also ask for
        // an answer without a change.
        if (amount != 0) {
            ASSERT_TRUE(sandbox->ledger().post(player, amount, "moved"));
            player.state.at("moves").set("last", amount);
        }
    }

    // A missing file gives a null value and no failure, which the test that deletes the save
    // depends on.
    Json saved() const { return Json::parse(readFile(folder.path() / "saved.json").value_or("")).value_or(Json()); }

    /// The player as the save holds them, or null.
    Json savedPlayer() const {
        const auto save = saved();
        for (const Json& account : save["accounts"].items()) {
            if (account["userId"].integer() == player.userId) {
                return account;
            }
        }
        return Json();
    }

    /// The save as it stood when the answer came, or nullopt without an answer.
    std::optional<Json> askByPacket(std::int64_t amount, std::size_t request = 0) {
        heard.reset();
        client.write(moveMessages.at(request).make(Json::object({{"value", amount}})).build());
        stepUntilHeard();
        // Hands the result over and empties `heard`, so an old answer cannot pass for the next
        // one.
        return std::exchange(heard, {});
    }

    std::optional<Json> askOnWeb(const std::string& target, const std::string& body = "",
                                 std::vector<std::string> headers = {}) {
        heard.reset();
        // An empty body makes the request a GET, any other a POST.
        http().send({.method = body.empty() ? "GET" : "POST",
                     .url = sandbox->web().url() + target,
                     .body = body,
                     .headers = std::move(headers)},
                    [this](const HttpResponse& reply) {
                        // Another status leaves `heard` empty, and the caller then gets nullopt as
                        // if no reply had come.
                        if (reply.status == 200) {
                            heard = savedPlayer();
                            answer = reply.body;
                        }
                    });
        stepUntilHeard();
        return std::exchange(heard, {});
    }

    /// Orders a deposit and pays it in the pay page.
    std::optional<Json> payOrder() {
        const auto order = Json::object({{"UserId", player.userId}, {"Amount", 500}, {"PayIdentity", 0}}).dump();
        // The first reply carries the order's id, which the second request needs. It is read from
        // `answer` before that request replaces it. What the caller gets is the save at the second
        // reply, when the deposit is paid.
        if (!askOnWeb("/v1/payin", order, {"Content-Type: application/json"})) {
            return std::nullopt;
        }
        const auto id = Json::parse(answer).value_or(Json())["data"]["orderId"].text().value_or("");
        // As the page's own form posts it.
        return askOnWeb("/pay/order?id=" + id, "choice=pay",
                        {"Content-Type: application/x-www-form-urlencoded", "Origin: " + sandbox->web().url()});
    }

    void stepUntilHeard() {
        // Stops at the first answer, so as little time as possible passes, and gives up after 10
        // frames.
        for (int frames = 0; !heard && frames < 10; ++frames) {
            frame();
        }
    }

    // The order matters. The folder exists before the sandbox that saves into it, and the server
    // and the player are references into the sandbox. The clients are declared after it, so they
    // are destroyed first.
    TemporaryFolder folder;
    std::unique_ptr<Sandbox> sandbox =
        launchSandbox(clock, {.saveFile = folder.path() / "saved.json"}, {}, [](const std::string&) {});
    // Port 0 lets the system choose a free one, which the client then asks for with `port()`.
    PacketServer& mover = sandbox->listen("movers", 0);
    Account& player = sandbox->accounts().create();
    TcpClient client;
    TcpClient login;
    // Empty while no answer has come. A null value means that an answer came and the save did not
    // hold the player; otherwise it is the player's account as saved.
    std::optional<Json> heard;
    std::string answer;
};

TEST_F(SandboxSavesBeforeAnswering, AMovementOfMoneyAndWhatGoesWithItAreSavedBeforeTheAnswerLeaves) {
    struct Case {
        const char* name;
        std::function<std::optional<Json>()> ask;
        // The amount that the handler should have noted beside the money. The pay page does not go
        // through `move`, so it has none, and the total paid is compared instead.
        std::optional<std::int64_t> record;
    };
    const std::vector<Case> cases{
        {"a packet's answer", [this] { return askByPacket(123'00); }, 123'00},
        {"a withdrawal's answer", [this] { return askByPacket(-45'00); }, -45'00},
        {"a web reply", [this] { return askOnWeb(fmt::format("{}?action=move&amount=678", WebServer::apiPath)); }, 678},
        {"the pay page's reply", [this] { return payOrder(); }, std::nullopt},
        {"an answer before the link is closed", [this] { return askByPacket(9'00, 2); }, 9'00},
    };
    for (const auto& [name, ask, record] : cases) {
        SCOPED_TRACE(name);
        const auto before = player.score;
        const auto saved = ask();
        ASSERT_TRUE(saved.has_value()) << "no answer";
        // Without a change of the score the save from the case before would pass the next check
        // just as well.
        ASSERT_NE(player.score, before);
        EXPECT_EQ((*saved)["score"].integer(), player.score);
        if (record) {
            EXPECT_EQ((*saved)["state"]["moves"]["last"].integer(), record);
        } else {
            EXPECT_EQ((*saved)["payTotal"].integer(), player.payTotal);
        }
    }
    // Well within the second between the timer's saves.
    EXPECT_LT(clock.monotonic(), 0.5);
}

TEST_F(SandboxSavesBeforeAnswering, AChangeThatMovesNoMoneyIsSavedBeforeTheAnswerLeaves) {
    // Two different values, so the second pass cannot succeed on the save that the first one left.
    for (const std::int64_t value : {7, 8}) {
        SCOPED_TRACE(value);
        const auto saved = askByPacket(value, 3);
        ASSERT_TRUE(saved.has_value()) << "no answer";
        EXPECT_EQ((*saved)["state"]["grants"]["last"].integer(), value);
        // The local `saved` hides the function of that name, hence `this->`. The grant wrote the
        // value + 1 here, so 7 gives 8 and 8 gives 9.
        EXPECT_EQ(this->saved()["state"]["rooms"]["next"].integer(), value + 1);
    }
    EXPECT_LT(clock.monotonic(), 0.5);
}

// A private room's creation and an every-player-pays seat post nothing to the ledger: when their answers come, the save
// already holds the room, its fee and the diamonds, and a number for the next room past this one's.
TEST_F(SandboxSavesBeforeAnswering, ARoomAndItsDiamondsAreSavedBeforeTheAnswerLeaves) {
    sandbox->run(R"(catalog rooms.21 {"szServerName": "Private", "wServerType": 5, "wServerLevel": 2})");
    sandbox->run("private open players 3 aa");
    // A copy, since the player's own room is added to the same list further down.
    const PrivateRoom friends = sandbox->get<PrivateRooms>().all().back();
    const auto room = sandbox->get<Catalog>().room(21);
    ASSERT_TRUE(room);
    player.dynamicPass = "credential";
    // The sub command of the reply being waited for. The server also sends other packets, and a
    // save read at one of those would prove nothing about this reply.
    std::optional<std::uint16_t> awaited;
    std::optional<Json> whenAnswered;
    TcpClient game;
    game.open("127.0.0.1", room->wServerPort, [&](const TcpEvent& event) {
        if (event.kind == TcpEvent::Kind::ConnectAnswer) {
            game.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
        } else if (!event.packet.empty() && awaited && InputStream(event.packet).getsub() == *awaited &&
                   !whenAnswered) {
            // Takes the save at the first matching packet; later ones of the same kind leave it
            // alone.
            whenAnswered = saved();
        }
    });
    const auto steps = [&](int frames) {
        for (int frame = 0; !whenAnswered && frame < frames; ++frame) {
            // The loop's counter hides the fixture's `frame`, hence `this->`. The game client
            // belongs to this test, so the fixture's frame does not read its packets.
            this->frame();
            game.dispatch(64);
        }
    };
    const auto ask = [&](const OutPutStream& request, std::uint16_t answer) {
        // Set before the request is written, and the last result is cleared, so that the next
        // match belongs to this request.
        awaited = answer;
        whenAnswered.reset();
        game.write(request.build());
        steps(30);
        return std::exchange(whenAnswered, {});
    };
    const auto savedRoom = [](const Json& save, std::uint32_t number) {
        for (const Json& each : save["state"]["privateRooms"]["rooms"].items()) {
            if (each["number"].integer() == number) {
                return each;
            }
        }
        return Json();
    };
    const auto savedDiamonds = [this](const Json& save) {
        for (const Json& account : save["accounts"].items()) {
            if (account["userId"].integer() == player.userId) {
                return account["state"]["diamond"].integer();
            }
        }
        return std::optional<std::int64_t>();
    };
    // Nothing is awaited yet, so all six frames run, in which the connection is made and its
    // cipher started.
    steps(6);
    ASSERT_TRUE(ask(makePacket(MDM_GR_LOGON, SUB_GR_LOGON_MOBILE,
                               CMD_GR_LogonMobile{
                                   .wGameID = 57, .dwUserID = player.userId, .szDynamicPassword = player.dynamicPass}),
                    SUB_GR_LOGON_FINISH));

    const auto created =
        ask(makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE,
                       rummy::CMD_GR_CreateTable{.lCellScore = 100, .dwDrawCountLimit = 5, .wJoinGamePeopleCount = 2}),
            SUB_GR_CREATE_SUCCESS);
    ASSERT_TRUE(created) << "no answer";
    // The room just created is the last in the list. The check after it makes sure that it is not
    // still the friends' room.
    const PrivateRoom& own = sandbox->get<PrivateRooms>().all().back();
    ASSERT_NE(own.number, friends.number);
    const Json kept = savedRoom(*created, own.number);
    ASSERT_TRUE(kept.isObject()) << "the room is not in the save";
    // The creator has the one taken seat as soon as the room is made. The lists are compared as
    // text.
    EXPECT_EQ(kept["seated"].dump(), Json::array({player.userId}).dump());
    EXPECT_EQ(kept["fees"][0]["diamonds"].integer(), PrivateRooms::createFee);
    EXPECT_EQ(savedDiamonds(*created), PrivateRooms::startingDiamonds - PrivateRooms::createFee);
    EXPECT_GT((*created)["state"]["privateRooms"]["nextNumber"].integer().value_or(0), own.number);

    const auto sat = ask(makePacket(MDM_GR_USER, SUB_GR_USER_SITDOWN, CMD_GR_UserSitDown{.wTableID = friends.tableId}),
                         SUB_GR_USER_STATUS);
    ASSERT_TRUE(sat) << "no answer";
    // The friends' room had no fee before, so the player's is the first entry.
    EXPECT_EQ(savedRoom(*sat, friends.number)["fees"][0]["userId"].integer(), player.userId);
    // Both payments are in the balance by now: the fee for the player's own room and the one for
    // the seat at the friends' table.
    EXPECT_EQ(savedDiamonds(*sat), PrivateRooms::startingDiamonds - PrivateRooms::createFee - PrivateRooms::joinFee);
    EXPECT_LT(clock.monotonic(), 0.5);
}

TEST_F(SandboxSavesBeforeAnswering, AnAnswerThatChangesNothingWritesNothing) {
    ASSERT_TRUE(isFile(folder.path() / "saved.json"));
    // With the file gone, any write would bring it back. The answer still comes, and a null value
    // in it shows that no save was there when it did.
    std::filesystem::remove(folder.path() / "saved.json");
    const auto saved = askByPacket(0);
    ASSERT_TRUE(saved.has_value()) << "no answer";
    EXPECT_TRUE(saved->isNull());
}

} // namespace
} // namespace zandrel::sandbox
