/*
 * Tests the replay manager and its network session against the sandbox login server. Tests send
 * requests through the session and check what the server hears, or feed reply packets in and read
 * the grouped lists, the score details and the questions put to the player. List and detail rows
 * gather over several packets, and an end packet makes the screen refresh. The manager passes
 * events to the screen or lobby registered with it, so each test sets those up before any packet
 * arrives.
 */
#include "table/GameVideo.h"
#include "engine/scene/Label.h"
#include "foundation/Language.h"
#include "protocol/Codec.h"
#include "sandbox/core/Link.h"
#include "tests/support/LoginTest.h"

#include <limits>

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

/// A screen that counts the answers it hears and gives what it is told to.
class ListScreen : public Node, public VideoView {
public:
    // An empty answer means that the screen did not deal with the event, which then goes on to
    // older sessions; true stops it here.
    std::optional<bool> onRefreshList() override {
        ++refreshed;
        return answer;
    }
    int refreshed = 0;
    std::optional<bool> answer = true;
};

CMD_MB_S_QueryVideoInfoResult listRow(std::uint32_t user, std::uint32_t room, std::string videoNumber,
                                      std::uint16_t day) {
    CMD_MB_S_QueryVideoInfoResult row;
    row.iVideoType = 0;
    row.dwUserID = user;
    row.dwPersonalRoomID = room;
    row.szVideoNumber = std::move(videoNumber);
    // The weekday stays 6 whatever the day, and the milliseconds are set too. The list test builds
    // its expected time without either, so neither may change the timestamp.
    row.CreateDate = {.wYear = 2026,
                      .wMonth = 3,
                      .wDayOfWeek = 6,
                      .wDay = day,
                      .wHour = 10,
                      .wMinute = 5,
                      .wSecond = 7,
                      .wMilliseconds = 999};
    return row;
}

CMD_MB_S_QueryVideoDetailsResult detailRow(std::uint32_t user, std::uint16_t round, std::int64_t score,
                                           std::string videoNumber = "100001") {
    // The GUID is the same in every row, so rows of different users and rounds all land in the one
    // detail "G1".
    return {.dwUserID = user,
            .szPersonalGUID = "G1",
            .szVideoNumber = std::move(videoNumber),
            .szNickName = "P" + std::to_string(user),
            .dwGamesNum = round,
            .lScore = score};
}

/// A page of rows that says it holds `claimed` of them.
template <typename Row>
OutPutStream page(std::uint16_t sub, std::uint16_t claimed, const std::vector<Row>& rows) {
    OutPutStream packet(MDM_MB_VIDEO_PLAY_BACK_INFO, sub);
    // The count is written as given and not taken from the rows, so that a test can claim more
    // rows than the packet holds.
    packet.pushword(claimed);
    for (const Row& row : rows) {
        write_netdata(packet, row);
    }
    return packet;
}

class GameVideoTest : public LoginTest {
protected:
    void SetUp() override {
        // The login comes first because the session opened by initFrame talks to the login server.
        logIn();
        video().initFrame(scene());
        screen = scene().add<ListScreen>();
        video().setViewFrame(screen);
    }
    void TearDown() override { GameVideo::destroyInstance(); }

    static GameVideo& video() { return GameVideo::getInstance(); }

    /// The bodies that the login server heard under main 102, as (sub, size).
    std::shared_ptr<std::vector<std::pair<int, std::size_t>>> listen() {
        // Shared, because the handlers stay with the server after this function has returned and
        // go on writing to the list.
        auto heard = std::make_shared<std::vector<std::pair<int, std::size_t>>>();
        for (std::uint16_t sub = 1; sub <= 6; ++sub) {
            server.login().on(MDM_MB_VIDEO_PLAY_BACK_INFO, sub, [heard, sub](sandbox::Link&, InputStream& body) {
                heard->emplace_back(sub, body.getlen());
            });
        }
        return heard;
    }

    ListScreen* screen = nullptr;
};

TEST_F(GameVideoTest, RequestsCarryTheirRecordsAndPagesAskForTenRecords) {
    const auto heard = listen();
    VideoFrame& frame = *video().getNetFrame();
    frame.onRequestPlayBackCode_YZ("G1");
    frame.onQueryVideoDetail("G1");
    frame.onRequestPlayBackCode("100001");
    frame.onQueryVideoDetailByRoomID(123456);
    video().queryPageVideoInfoEX(0, Define_Video::QUERY_PRIVATE_VIDEO);
    exchange();
    // The pairs follow the order of the calls above, so (4, 48) belongs to onRequestPlayBackCode.
    // The sizes pin the length of each record: a field added or dropped would change them.
    EXPECT_THAT(*heard, ElementsAre(Pair(3, 68), Pair(2, 64), Pair(4, 48), Pair(5, 4), Pair(6, 84)));

    std::vector<std::pair<int, int>> ranges;
    server.login().on(MDM_MB_VIDEO_PLAY_BACK_INFO, SUB_MB_QUERY_VIDEO_INFO, [&](sandbox::Link&, InputStream& body) {
        const auto query = read_netdata<CMD_MB_C_QueryVideoInfo>(body);
        EXPECT_EQ(query.dwUserID, user().tabAccountInfo.dwUserID);
        ranges.emplace_back(query.wIndexBegin, query.wIndexEnd);
    });
    video().queryPageVideoInfo(0, Define_Video::QUERY_PRIVATE_SCORE_VIDEO);
    video().m_nPageIndex = 5;
    video().queryPageVideoInfo(0, Define_Video::QUERY_PRIVATE_SCORE_VIDEO);
    exchange();
    // Each range spans ten records. Page index 5 starts at 30 and not at 50, so the start is not
    // simply ten times the index.
    EXPECT_THAT(ranges, ElementsAre(Pair(0, 10), Pair(30, 40)));
}

TEST_F(GameVideoTest, ListRowsAreGroupedByTheQueryTypeBoundedByTheBytesAndSortedNewestFirst) {
    receive(page<CMD_MB_S_QueryVideoInfoResult>(SUB_MB_QUERY_VIDEO_INFO_RESULT, 2,
                                                {listRow(1, 500, "100001", 2), listRow(2, 500, "100002", 2)}));
    // Claims fifty rows but holds two; one has no room and is dropped.
    receive(page<CMD_MB_S_QueryVideoInfoResult>(SUB_MB_QUERY_VIDEO_INFO_RESULT, 50,
                                                {listRow(1, 700, "100003", 9), listRow(1, 0, "100004", 9)}));
    // Only the end packet refreshes the screen, which is why two pages of rows still count as one
    // refresh.
    receive(OutPutStream(MDM_MB_VIDEO_PLAY_BACK_INFO, SUB_MB_QUERY_VIDEO_INFO_END));
    EXPECT_EQ(screen->refreshed, 1);

    const auto& groups = video().getVideoListInfo();
    ASSERT_EQ(groups.size(), 2u);
    // Room 700 was played on day 9 and so comes before room 500 of day 2. The row with room 0
    // would have made a third group.
    EXPECT_EQ(groups[0].front().dwPersonalRoomID, 700u);
    EXPECT_EQ(groups[1].size(), 2u);
    EXPECT_EQ(groups[1].front().lCreateTimestamp,
              localTimestamp({.wYear = 2026, .wMonth = 3, .wDay = 2, .wHour = 10, .wMinute = 5, .wSecond = 7}));

    // A built page stays as it was; a new type starts again and groups the same rows by their video numbers.
    receive(page<CMD_MB_S_QueryVideoInfoResult>(SUB_MB_QUERY_VIDEO_INFO_RESULT, 1, {listRow(3, 800, "100005", 1)}));
    EXPECT_EQ(video().getVideoListInfo().size(), 2u);
    video().changeQueryType(Define_Video::QUERY_NORMAL_VIDEO);
    receive(page<CMD_MB_S_QueryVideoInfoResult>(SUB_MB_QUERY_VIDEO_INFO_RESULT, 2,
                                                {listRow(1, 500, "100001", 2), listRow(2, 500, "100002", 2)}));
    // Both rows share room 500, which made one group above. Their video numbers differ, so this
    // type makes two. No end packet is sent, so reading the list has to be enough to build it.
    EXPECT_EQ(video().getVideoListInfo().size(), 2u);
}

TEST_F(GameVideoTest, ADetailRowReceivedAgainReplacesItsScoreAndAnEmptyNumberEndsThePacket) {
    // User 7 scores 40 - 5 = 35 and user 8 scores -40 + 15 = -25. The same page is sent twice, and
    // adding instead of replacing would give 70 and -50.
    const std::vector rows{detailRow(7, 1, 40), detailRow(8, 1, -40), detailRow(8, 3, 15), detailRow(7, 2, -5)};
    receive(page(SUB_MB_QUERY_VIDEO_DETAILS_RESULT, 4, rows));
    receive(page(SUB_MB_QUERY_VIDEO_DETAILS_RESULT, 4, rows));
    // Reading stops at the second row, whose video number is empty. Neither its 1 nor the 1000
    // after it counts, which leaves user 9 with 100.
    receive(page(SUB_MB_QUERY_VIDEO_DETAILS_RESULT, 3,
                 std::vector{detailRow(9, 4, 100), detailRow(9, 5, 1, ""), detailRow(9, 6, 1000)}));
    receive(OutPutStream(MDM_MB_VIDEO_PLAY_BACK_INFO, SUB_MB_QUERY_VIDEO_DETAILS_END));
    EXPECT_EQ(screen->refreshed, 1);

    const GameVideo::DetailInfo detail = video().getVideoDetailInfo("G1");
    EXPECT_THAT(detail.tabArrangeRule, ElementsAre(7, 8, 9));
    EXPECT_EQ(detail.tabTotalInfo.at(7).lRoundTotalScore, 35);
    EXPECT_EQ(detail.tabTotalInfo.at(8).lRoundTotalScore, -25);
    EXPECT_EQ(detail.tabTotalInfo.at(9).lRoundTotalScore, 100);
    std::vector<int> rounds;
    for (const auto& round : detail.tabVecRoundInfo) {
        rounds.push_back(round.nRound);
    }
    // Rounds run from the highest down, whatever the order of the rows: round 3 arrived before
    // round 2. Rounds 5 and 6 are missing because their packet ended early.
    EXPECT_THAT(rounds, ElementsAre(4, 3, 2, 1));
    // Asking without a GUID gives an empty detail and not the last one read.
    EXPECT_TRUE(video().getVideoDetailInfo(std::nullopt).tabRoundInfo.empty());
}

TEST_F(GameVideoTest, TotalsOfAServersScoresStopAtTheEndsOfTheRange) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    // Adding either pair in 64 bits would overflow, which is undefined for signed numbers, so the
    // total has to stay at the limit.
    receive(page(
        SUB_MB_QUERY_VIDEO_DETAILS_RESULT, 4,
        std::vector{detailRow(7, 1, most), detailRow(7, 2, most), detailRow(8, 1, least), detailRow(8, 2, least)}));
    const GameVideo::DetailInfo detail = video().getVideoDetailInfo("G1");
    EXPECT_EQ(detail.tabTotalInfo.at(7).lRoundTotalScore, most);
    EXPECT_EQ(detail.tabTotalInfo.at(8).lRoundTotalScore, least);
}

TEST_F(GameVideoTest, AListEndThatTheScreenDoesNotAnswerGoesOnToOlderSessions) {
    screen->answer = std::nullopt;
    int passedOn = 0;
    // SetUp has already opened the manager's session, so this one is the newer of the two until
    // initFrame runs again below.
    const auto older = open<VideoFrame>();
    struct Counter : VideoFrameOwner {
        int& ends;
        explicit Counter(int& count) : ends(count) {}
        void addVideoInfoToList(const VideoInfoRow&) override {}
        void addVideoDetail(const CMD_MB_S_QueryVideoDetailsResult&) override {}
        void sortVideoRounds(const std::string&) override {}
        bool onVideoReport(const VideoOutcome& outcome) override {
            // Adds one for a list end and nothing for other reports, so passedOn counts only the
            // event under test.
            ends += std::holds_alternative<VideoReport::ListEnd>(outcome);
            return true;
        }
    } counter{passedOn};
    older->setOwner(&counter);
    // The manager's session is newer, so it hears the end first.
    video().initFrame(scene());
    receive(OutPutStream(MDM_MB_VIDEO_PLAY_BACK_INFO, SUB_MB_QUERY_VIDEO_INFO_END));
    EXPECT_EQ(screen->refreshed, 1);
    EXPECT_EQ(passedOn, 1);

    screen->answer = true;
    receive(OutPutStream(MDM_MB_VIDEO_PLAY_BACK_INFO, SUB_MB_QUERY_VIDEO_INFO_END));
    // The count stays at 1: once the screen answers, the older session no longer hears the end.
    EXPECT_EQ(passedOn, 1);
    // The session keeps a bare pointer to counter, which is declared later and so destroyed first.
    // The pointer has to be cleared before that.
    older->setOwner(nullptr);
}

/// A lobby that notes the questions it is asked to put to the player.
class AskingLobby : public Node, public VideoScene {
public:
    void showPopWait() override {}
    void dismissPopWait() override {}
    [[nodiscard]] const GameEntry* getGameInfo(int) const override { return nullptr; }
    [[nodiscard]] std::optional<std::int64_t> storedResVersion(int) const override { return {}; }
    bool updateGameForReplay(int, std::function<void(bool)>) override { return false; }
    void updateEnterGameInfo(const GameEntry&) override {}
    VideoTable* replayTable() override { return nullptr; }
    void showVideoGame() override {}
    // The callback is dropped, so a question is noted but never accepted, and no sharing follows
    // from it.
    void showQueryDialog(const std::string& text, std::function<void()>) override { questions.push_back(text); }
    void offerShareTargets(int, std::function<void(int)>) override {}

    std::vector<std::string> questions;
};

TEST_F(GameVideoTest, APlaybackCodeOffersItsShareOnlyInAnswerToARequestOfItsKind) {
    auto* lobby = scene().add<AskingLobby>();
    video().onEnterPlaza(*lobby, {});
    // The requests go unanswered, so that only the replies below arrive.
    for (const std::uint16_t sub : {SUB_MB_QUERY_PLAYBACK_CODE_YZ, SUB_MB_QUERY_PLAYBACK_CODE}) {
        server.login().on(MDM_MB_VIDEO_PLAY_BACK_INFO, sub, [](sandbox::Link&, InputStream&) {});
    }
    const auto codeReply = [](std::uint16_t sub, std::uint32_t code) {
        OutPutStream packet(MDM_MB_VIDEO_PLAY_BACK_INFO, sub);
        // The two replies name their replay differently, one by GUID and the other by video
        // number, so the sub decides which record is written.
        if (sub == SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT) {
            write_netdata(packet, CMD_MB_S_QueryPlayBackCode_YZ_Result{.szPersonalGUID = "G1", .dwPlayBackCode = code});
        } else {
            write_netdata(packet, CMD_MB_S_QueryPlayBackCode_Result{.szVideoNumber = "100001", .dwPlayBackCode = code});
        }
        return packet;
    };
    VideoFrame& frame = *video().getNetFrame();
    // Each kind is tried with the other's reply as the wrong one, so that neither request can be
    // met by the other's code.
    const struct {
        std::uint16_t reply;
        std::uint16_t otherReply;
        std::function<void()> ask;
    } kinds[] = {
        {SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT, SUB_MB_QUERY_PLAYBACK_CODE_RESULT,
         [&] { frame.onRequestPlayBackCode_YZ("G1"); }},
        {SUB_MB_QUERY_PLAYBACK_CODE_RESULT, SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT,
         [&] { frame.onRequestPlayBackCode("100001"); }},
    };
    for (const auto& kind : kinds) {
        // Both kinds use the same lobby, so the question left by the first would spoil the checks
        // of the second.
        lobby->questions.clear();
        receive(codeReply(kind.reply, 111111));
        EXPECT_TRUE(lobby->questions.empty()) << "unasked " << kind.reply;

        kind.ask();
        exchange();
        // The wrong kind must also leave the request open: 222222 asks nothing, and 123456 still
        // gets its question afterwards. That uses the request up, so 654321 is ignored.
        receive(codeReply(kind.otherReply, 222222));
        EXPECT_TRUE(lobby->questions.empty()) << "a code of the other kind answers nothing: " << kind.reply;
        receive(codeReply(kind.reply, 123456));
        receive(codeReply(kind.reply, 654321));
        EXPECT_THAT(lobby->questions, ElementsAre("Your playback code is123456, Do you want to share with friends?"))
            << "one request, one answer: " << kind.reply;
    }
}

TEST_F(GameVideoTest, AnAskedForPlaybackCodeOfTheWrongSizeTellsThePlayer) {
    auto* lobby = scene().add<AskingLobby>();
    video().onEnterPlaza(*lobby, {});
    for (const std::uint16_t sub : {SUB_MB_QUERY_PLAYBACK_CODE_YZ, SUB_MB_QUERY_PLAYBACK_CODE}) {
        server.login().on(MDM_MB_VIDEO_PLAY_BACK_INFO, sub, [](sandbox::Link&, InputStream&) {});
    }
    const auto toast = [] {
        const auto* label = scene().find<Label>("toast_lab");
        // A missing toast reads as an empty text, so one comparison covers both "none shown" and
        // "which text".
        return label ? label->text() : "";
    };
    VideoFrame& frame = *video().getNetFrame();
    const struct {
        std::uint16_t reply;
        std::function<void()> ask;
    } kinds[] = {
        {SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT, [&] { frame.onRequestPlayBackCode_YZ("G1"); }},
        {SUB_MB_QUERY_PLAYBACK_CODE_RESULT, [&] { frame.onRequestPlayBackCode("100001"); }},
    };
    for (const auto& kind : kinds) {
        OutPutStream cut(MDM_MB_VIDEO_PLAY_BACK_INFO, kind.reply);
        // One word is two bytes, too short for either reply, which needs a name and a 32-bit code.
        cut.pushword(1);
        // The same cut packet is sent before and after the request. Only the request makes it the
        // player's concern; unasked, it passes without a toast.
        receive(cut);
        EXPECT_EQ(toast(), "") << "unasked " << kind.reply;

        kind.ask();
        exchange();
        receive(cut);
        EXPECT_EQ(toast(), tr("playback_code_unreadable")) << kind.reply;
        EXPECT_TRUE(lobby->questions.empty()) << kind.reply;
        // Gives the toast time to go, since the next kind begins by expecting none.
        step(5);
    }
}

TEST(GameVideoNumbers, OnlyLettersDigitsDashesAndUnderscoresNameAFile) {
    for (const char* safe : {"100001", "a-B_9"}) {
        EXPECT_TRUE(isSafeVideoNumber(safe)) << safe;
    }
    // One character outside the set is enough to refuse a name, as "a.b" and "a b" show, and so is
    // having no characters.
    for (const char* unsafe : {"", "../x", "a/b", "a.b", "a b", "..", "%2e%2e", "a&userid=1"}) {
        EXPECT_FALSE(isSafeVideoNumber(unsafe)) << unsafe;
    }
}

} // namespace
} // namespace zandrel
