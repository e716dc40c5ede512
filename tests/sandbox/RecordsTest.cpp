/*
 * Checks how a finished rummy hand becomes a replay file and how kept hands are grouped into
 * records. The first test deals a hand, notes messages on a recording, finishes it and reads the
 * file back in the order in which a replay would. The second skips the table and hands made-up
 * finished hands straight to the records. Both work on the fixture's player, and the first also
 * needs the fixture's room for its seating.
 */
#include "sandbox/records/Records.h"

#include "protocol/CMD_Game.h"
#include "protocol/CMD_Video.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/rummy/HandRecording.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {
namespace {

using namespace zandrel::rummy;
namespace table = zandrel::sandbox::rummy;
using testing::ElementsAre;

class HandRecords : public WithSandbox<RuntimeTest> {
protected:
    HandRecords() : player(server.accounts().create()) {
        // The loop runs on after a match, and `!room` keeps the first room of the kind. Without a
        // match `room` stays empty, which the layout test asserts against before it uses it.
        for (const auto& listed : server.get<Catalog>().rooms()) {
            if (listed.wKindID == KIND_ID && !room) {
                room = listed;
            }
        }
    }

    Account& player;
    std::optional<tagGameServer> room;
};

// The layout that a replay reads: the start record of every player, each entry a sub command word and its record.
TEST_F(HandRecords, AHandIsWrittenAsTheStartOfEveryPlayerThenTheMessagesAReplayReads) {
    ASSERT_TRUE(room);
    const table::Seating seating(server, player, *room, 0, 3);
    const auto& chairs = seating.chairs();
    const table::Hand hand(chairs, chairs.front(), table::StackedDeck{}, server.random());
    table::HandRecording recording(hand, seating, chairs.back());
    // Five messages are noted, but just three of them are expected in the file further down.
    for (const std::uint16_t sub : {SUB_S_GET_CARD, SUB_S_DEAL_CARD, SUB_S_DISCARD, SUB_S_SORT, SUB_S_EXTRA_TIME}) {
        recording.note(sub);
    }
    PerChair<std::int64_t> results{};
    results.at(chairs[0]) = 900;
    results.at(chairs[1]) = -900;
    CMD_S_GameEnd end;
    end.lGameScore = results;
    const FinishedHand finished = recording.finish(end, results);

    InputStream file(finished.file, InputStream::Headerless{});
    EXPECT_EQ(file.readword(), SUB_S_GAME_START);
    std::vector<std::uint16_t> recordedChairs;
    // The start word was read once, before the loop, so the records of the chairs follow each
    // other with no word between them.
    for (std::size_t place = 0; place < chairs.size(); ++place) {
        const auto start = read_netdata<tagVideoGameStart>(file);
        EXPECT_EQ(start.wPlayerCount, chairs.size());
        EXPECT_EQ(start.cbMagicCard, hand.magic());
        for (const table::Chair chair : chairs) {
            const table::Cards dealt = hand.player(chair).cards();
            EXPECT_TRUE(std::equal(dealt.begin(), dealt.end(), start.cbHandCardData.at(chair).begin()));
        }
        EXPECT_EQ(start.szNickName, seating.userAt(start.wChairID).szNickName);
        recordedChairs.push_back(start.wChairID);
    }
    EXPECT_EQ(recordedChairs, chairs);
    // What a replay does not read, the deal of a closed card and a grouping, is left out: it would end the reading.
    EXPECT_EQ(file.readword(), SUB_S_GET_CARD);
    EXPECT_EQ(file.readword(), SUB_S_DISCARD);
    EXPECT_EQ(file.readword(), SUB_S_EXTRA_TIME);
    EXPECT_EQ(file.readword(), SUB_S_GAME_END);
    EXPECT_EQ(read_netdata<CMD_S_GameEnd>(file).lGameScore, results);
    // Nothing may follow the end record, so the read position has to be at the file's length.
    EXPECT_EQ(file.getcurlen(), file.getlen());

    EXPECT_EQ(finished.seats.front().userId, player.userId);
    EXPECT_EQ(finished.seats.front().score, 900);
    EXPECT_EQ(finished.seats.at(1).score, -900);
}

TEST_F(HandRecords, APrivateRoomsHandsAreTheRoundsOfOneRecordAndAGoldRoomsEachStandAlone) {
    auto& records = server.get<Records>();
    const auto hand = [&](std::uint32_t privateRoom, std::int64_t score) {
        return FinishedHand{.kindId = KIND_ID,
                            .privateRoomId = privateRoom,
                            .serverId = 7,
                            .ownerId = player.userId,
                            .seats = {{.userId = player.userId, .score = score}, {.userId = 9, .score = -score}},
                            .file = {1, 2}};
    };
    // The hands of the private room are kept with a gold hand between them, so the second has to
    // find its record by room id and not by being the latest. Hands of 50, 10, -20 and 30 give
    // three records: 50 with -20, then 10, then 30.
    records.keep(hand(123456, 50));
    records.keep(hand(0, 10));
    records.keep(hand(123456, -20));
    records.keep(hand(0, 30));

    const auto& all = records.all();
    ASSERT_EQ(all.size(), 3u);
    const Records::Record& series = all[0];
    EXPECT_TRUE(series.isPrivate);
    EXPECT_EQ(series.roomId, 123456u);
    EXPECT_EQ(series.guid.size(), PERSONAL_ROOM_GUID);
    ASSERT_EQ(series.rounds.size(), 2u);
    EXPECT_EQ(series.rounds[1].number, 2);
    // The player's two rounds add up: 50 - 20 = 30.
    EXPECT_EQ(series.totalOf(player.userId), 30);
    EXPECT_EQ(series.rounds[0].videoNumber.size(), 6u);
    EXPECT_NE(series.rounds[0].videoNumber, series.rounds[1].videoNumber);
    EXPECT_TRUE(records.fileOf(series.rounds[1].videoNumber));
    EXPECT_FALSE(all[1].isPrivate);
    // With a private room id of 0 the record takes the server id, 7, as its room.
    EXPECT_EQ(all[1].roomId, 7u);
    EXPECT_EQ(all[2].rounds.size(), 1u);
}

} // namespace
} // namespace zandrel::sandbox
