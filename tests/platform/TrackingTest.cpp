#include "engine/io/Digest.h"
#include "engine/io/KeyValueStore.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "tests/platform/PlatformTest.h"

namespace zandrel {
namespace {

using enum BasePoint;
using TrackingTest = PlatformTest;

static_assert(static_cast<int>(ClientPoint::LOGIN_AUTO_LOGIN_FIRST) == 125);
static_assert(static_cast<int>(TrackExternal::TOMORROWbONUS_WATCH) == 4627);

TEST_F(TrackingTest, AnEventIsOneSignedQueryWithItsInfoEscapedOnce) {
    TestUser user;
    settings().trackingSalt = "pepper7";
    store().setString("res_client", "11112");
    EventClientTrack::record(ClientPoint::LOGIN_LOGIN_FAILD, "a&userid=9 100%");

    const auto sent = exchange();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].path, "/WS/NewMoblieInterface.ashx");
    EXPECT_EQ(sent[0].query,
              "action=getddownloadlog&game_id=100007&machine=cafe&trigger_id=115&sign=" + md5Hex("1150pepper7") +
                  "&domian_id=101&userid=7&clent_version=11112&triggerlog=1&scenes=0&page=0&page_type=0"
                  "&consume_time=0&event_info=a%26userid%3D9%20100%25%7C2025-03-10-12%3A00%3A00"
                  "&t=1741588200000");
}

TEST_F(TrackingTest, BeforeLoginOnIosThereAreNoIdsAndNoDate) {
    settings().platform = Platform::Ios;
    EventClientTrack::record(ClientPoint::LOGIN_ENTER_LAYER);
    auto query = sentQuery();
    EXPECT_EQ(query["userid"], "0");
    EXPECT_EQ(query["machine"], phone().getMachineId());
    EXPECT_EQ(query["clent_version"], "11111");
    EXPECT_EQ(query["event_info"], "0");
}

TEST_F(TrackingTest, AnEndIsTimedFromTheLatestStart) {
    const auto secondsOf = [&](ClientPoint id) {
        clock.advance(3);
        EventClientTrack::record(id);
        return sentQuery()["consume_time"];
    };
    EXPECT_EQ(secondsOf(ClientPoint::HALL_SWITCH_TIME), "0");
    secondsOf(ClientPoint::HALL_SWITCH_BACKGROUND);
    secondsOf(ClientPoint::HALL_SWITCH_BACKGROUND);
    EXPECT_EQ(secondsOf(ClientPoint::HALL_SWITCH_TIME), "3");
    EXPECT_EQ(secondsOf(ClientPoint::HALL_SWITCH_TIME), "6");
    EventClientTrack::getInstance().loginAutoBeTime = clock.now() - 10;
    EXPECT_EQ(secondsOf(ClientPoint::LOGIN_AUTO_LOGIN_TIME), "13");
}

TEST_F(TrackingTest, TheFunnelDropsRepeatsWithinFiveSecondsAndEndsAtTheLobby) {
    EventTrack::recordExt(BASE_GET_PHP_CFG_BEG, "first try");
    clock.advance(4);
    EventTrack::recordExt(BASE_GET_PHP_CFG_BEG, "second try");
    EXPECT_EQ(sentQuery()["event_info"], "first try");

    EventTrack::recordExt(BASE_GET_PHP_CFG_SUC);
    EXPECT_EQ(sentQuery()["consume_time"], "4");
    clock.advance(1);
    EventTrack::RecordPoint(BASE_GET_PHP_CFG_BEG);
    EXPECT_EQ(sentQuery()["szMachineCode"], EventTrack::getMachineId());

    EventTrack::endFunnel();
    EventTrack::recordExt(BASE_LOAD_ALL_TIME);
    EXPECT_TRUE(exchange().empty());
}

} // namespace
} // namespace zandrel
