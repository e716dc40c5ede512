/*
 * Plays a private rummy table from guest login to the end screen through driver commands, then
 * reads the sandbox's rooms, records and ledger directly to see that they agree. Each command
 * relies on the screen and state left by the one before. The figures are read only once the end
 * layer is seen.
 */
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/records/Records.h"
#include "tools/drive/Driver.h"

namespace zandrel::drive {
namespace {

// A series of two hands at ₹1 a point, the player dropping each: both are the room's rounds in the records, the
// room's totals are the sums of the hands, and what the player lost is the ledger's.
TEST(PrivateSeries, EachHandIsRecordedAndItsTotalsReachTheLedger) {
    Driver driver;
    for (const char* command :
         {"scenario friends", "start", "tap btn_guest", "see btn_userinfo", "wait 3", "tap 57_icon", "tap btn_invite",
          "tap btn_create", "see btn_createroom", "tap node_Cell/btn_drop", "tap node_Cell/list/item_3",
          "sandbox private rounds 2", "sandbox rummy first me", "tap btn_createroom", "see btn_round/\" / 2\""}) {
        driver.run(command);
    }
    for (int hand = 1; hand <= 2; ++hand) {
        driver.run("sandbox rummy turn");
        driver.run("tap Button_giveUp");
        driver.run("tap btn_sure");
        driver.run(fmt::format("sandbox rummy played {}", hand));
        // Between the hands the player is made first again before the result is closed; after the
        // second hand the end layer is expected instead.
        if (hand == 1) {
            driver.run("sandbox rummy first me");
            driver.run("tap GameEnd/btn_close");
        }
    }
    driver.run("see private_end_layer/Button_1");

    const auto& room = driver.sandbox().get<sandbox::PrivateRooms>().all().back();
    const auto& records = driver.sandbox().get<sandbox::Records>().all();
    // An assertion that stops the test, since front() on an empty list is undefined; the same
    // holds for rounds[1] below.
    ASSERT_EQ(records.size(), 1U);
    const auto& record = records.front();
    EXPECT_TRUE(record.isPrivate);
    EXPECT_EQ(record.roomId, room.number);
    ASSERT_EQ(record.rounds.size(), 2U);
    EXPECT_EQ(record.rounds[1].number, 2);
    EXPECT_EQ(room.played, 2U);
    EXPECT_EQ(room.state, Define_Private::END_STATE);
    std::int64_t tableTotal = 0;
    for (const auto& total : room.totals) {
        tableTotal += total.score;
    }
    EXPECT_EQ(tableTotal, 0) << "what one chair loses another wins";
    const std::int64_t lost = record.totalOf(driver.sandbox().accounts().player()->userId);
    // Amounts count 100 to the rupee: 2 hands × 20 points × 100 gives a loss of 4000, kept as a
    // negative score.
    EXPECT_EQ(lost, -2 * 20 * 100) << "two drops before the first discard, at 20 points of ₹1";

    std::int64_t posted = 0;
    for (const auto& entry : driver.sandbox().ledger().entriesOf(driver.sandbox().accounts().player()->userId)) {
        // Entries with another reason add nothing, so only the game's own postings must sum to
        // -4000.
        posted += entry.reason == "rummy" ? entry.amount : 0;
    }
    EXPECT_EQ(posted, lost);
}

} // namespace
} // namespace zandrel::drive
