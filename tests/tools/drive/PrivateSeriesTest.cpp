#include "sandbox/private/PrivateRooms.h"
#include "tools/drive/Driver.h"

namespace zandrel::drive {
namespace {

/// Keeps what the series tells of each finished hand.
struct Recorder : sandbox::HandRecorder {
    struct Hand {
        std::uint32_t room = 0;
        std::uint32_t round = 0;
        std::int64_t sum = 0;
        std::int64_t playerResult = 0;
    };
    std::vector<Hand> hands;

    void handFinished(const sandbox::PrivateRoom& room, std::uint32_t round, const sandbox::rummy::Table& table,
                      const sandbox::rummy::PerChair<std::int64_t>& results) override {
        std::int64_t sum = 0;
        for (const auto result : results) {
            sum += result;
        }
        hands.push_back({room.number, round, sum, results.at(table.playerChair())});
    }
};

// A series of two hands at ₹1 a point, the player dropping each: the recorder hears both, the room's totals are the
// sums of the hands, and what the player lost is the ledger's.
TEST(PrivateSeries, EachHandIsRecordedAndItsTotalsReachTheLedger) {
    Driver driver;
    Recorder recorder;
    driver.sandbox().get<sandbox::PrivateRooms>().setHandRecorder(&recorder);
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
        if (hand == 1) {
            driver.run("sandbox rummy first me");
            driver.run("tap GameEnd/btn_close");
        }
    }
    driver.run("see private_end_layer/Button_1");
    driver.sandbox().get<sandbox::PrivateRooms>().setHandRecorder(nullptr);

    ASSERT_EQ(recorder.hands.size(), 2U);
    EXPECT_EQ(recorder.hands[0].round, 1U);
    EXPECT_EQ(recorder.hands[1].round, 2U);
    const auto& room = driver.sandbox().get<sandbox::PrivateRooms>().all().back();
    EXPECT_EQ(room.played, 2U);
    EXPECT_EQ(room.state, Define_Private::END_STATE);
    std::int64_t tableTotal = 0;
    for (const auto total : room.totals) {
        tableTotal += total;
    }
    EXPECT_EQ(tableTotal, 0) << "what one chair loses another wins";
    const std::int64_t lost = recorder.hands[0].playerResult + recorder.hands[1].playerResult;
    EXPECT_EQ(lost, -2 * 20 * 100) << "two drops before the first discard, at 20 points of ₹1";

    std::int64_t posted = 0;
    for (const auto& entry : driver.sandbox().ledger().entriesOf(driver.sandbox().accounts().player()->userId)) {
        posted += entry.reason == "rummy" ? entry.amount : 0;
    }
    EXPECT_EQ(posted, lost);
}

} // namespace
} // namespace zandrel::drive
