/*
 * Tests replays from the record file up to the screens. The playback tests write a small record
 * file, let GameVideo read it through a scripted model and press the control layer's buttons while
 * time is stepped by hand. The list tests feed web replies and room records to the record screens,
 * and the served-record tests query the sandbox through the replay manager. GameVideo is a
 * singleton shared by these fixtures, so each of them destroys it in TearDown. The last tests
 * cover the text helpers alone.
 */
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Files.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "features/replay/ReplayTexts.h"
#include "features/replay/VideoMarkLayers.h"
#include "features/replay/VideoPlayControlLayer.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/records/Records.h"
#include "table/GameVideo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoginTest.h"
#include "ui/QueryDialog.h"

#include <fmt/format.h>

#include <fstream>

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Ties the parts together: the lobby knows a game for this kind, and load() reads its records
// under it.
constexpr int kind = 99;

/// A record file's messages are their sub commands; each plays as the test scripts it.
class ScriptedReplay final : public VideoReplayModel {
public:
    // One call of onHandleMessage with its direction flags. The defaulted comparison lets a test
    // check a whole call at once.
    struct Played {
        std::uint16_t sub;
        bool forward;
        bool backward;
        bool operator==(const Played&) const = default;
    };
    // Static, because the registered factory creates the models and the tests hold no instance to
    // ask. SetUp has to clear it, as it outlives a test.
    static inline std::vector<Played> played;
    /// By sub command; what is not named gives speed 10 and the jump buttons.
    static inline std::map<std::uint16_t, VideoStepResult> results;

    // A message is a single 16-bit word. An empty result at the end of the buffer tells the reader
    // that the record is complete.
    [[nodiscard]] std::optional<VideoMessage> onReadMessage(InputStream& buffer) const override {
        if (buffer.getcurlen() >= buffer.getlen()) {
            return std::nullopt;
        }
        return VideoMessage{.msgsub = buffer.readword().value_or(0), .record = std::make_shared<VideoRecord>()};
    }
    // The call is noted before its result is looked up, so a message scripted to fail appears in
    // `played` as well.
    VideoStepResult onHandleMessage(GameModel*, const VideoMessage& message, bool forward, bool backward) override {
        played.push_back({message.msgsub, forward, backward});
        const auto found = results.find(message.msgsub);
        return found != results.end() ? found->second : VideoStepResult{.speed = 10, .forward = true};
    }
};

class Lobby : public Node, public VideoScene {
public:
    GameEntry game{._KindID = kind, ._KindName = "scripted."};

    void showPopWait() override {}
    void dismissPopWait() override {}
    // Returns a pointer to the lobby's own member, valid as long as the lobby is; other kinds get
    // null.
    [[nodiscard]] const GameEntry* getGameInfo(int kindId) const override { return kindId == kind ? &game : nullptr; }
    [[nodiscard]] std::optional<std::int64_t> storedResVersion(int) const override { return 1; }
    bool updateGameForReplay(int, std::function<void(bool)>) override { return false; }
    void updateEnterGameInfo(const GameEntry&) override {}
    VideoTable* replayTable() override { return nullptr; }
    void showVideoGame() override {}
    void showQueryDialog(const std::string&, std::function<void()>) override {}
    void offerShareTargets(int, std::function<void(int)>) override {}
};

class PlaybackControls : public EngineTest {
protected:
    void SetUp() override {
        // The script name equals the lobby's _KindName, which is how a record of this game finds
        // the scripted model.
        registerReplayScript("scripted.", [] { return std::make_unique<ScriptedReplay>(); });
        ScriptedReplay::played.clear();
        ScriptedReplay::results.clear();
        lobby = scene().add<Lobby>();
        video().onEnterPlaza(*lobby, {});
    }
    // The script registration is global like the singleton, so both are undone before the base
    // fixture shuts down.
    void TearDown() override {
        unregisterReplayScript("scripted.");
        GameVideo::destroyInstance();
        EngineTest::TearDown();
    }
    static GameVideo& video() { return GameVideo::getInstance(); }

    /// A record of messages 1 to `count`, loaded and shown with its controls.
    void load(int count) {
        // The file name has to match the szVideoNumber passed to readVideoFileList below.
        std::ofstream file(video().videoFilePath() + "100001.vtvideo", std::ios::binary);
        for (int sub = 1; sub <= count; ++sub) {
            // Low byte first: message 1 is written as the bytes 01 00.
            file.put(static_cast<char>(sub & 0xff)).put(static_cast<char>(sub >> 8));
        }
        // Closed before the reading starts, so that no bytes remain in the stream's buffer.
        file.close();
        video().readVideoFileList({{.szVideoNumber = "100001", .nRound = 1}}, {}, {.nKindID = kind});
        // A failed assertion leaves only this helper; the calling test would go on, with
        // `controls` still null.
        ASSERT_EQ(video().messageCount(), count);
        controls = lobby->add<VideoPlayControlLayer>(GameModel::VideoLayerConfig{}, nullptr, lobby);
        frame();
    }
    // Drops the direction flags, for tests that care about the order alone.
    std::vector<std::uint16_t> playedSubs() const {
        std::vector<std::uint16_t> subs;
        for (const auto& each : ScriptedReplay::played) {
            subs.push_back(each.sub);
        }
        return subs;
    }
    // The question at the end is recognised by its text label, looked up below the controls.
    [[nodiscard]] bool asksToEnd() const { return controls->find("txt_content") != nullptr; }

    Lobby* lobby = nullptr;
    VideoPlayControlLayer* controls = nullptr;
};

// A tick is 0.1 seconds and speed 10 waits nine of them. Message 1 plays at 0.9, message 2 at 1.8,
// message 3 one tick later at 1.9 because message 2 has speed 1, and the question comes at 2.8.
// The steps stop half a tick beside these moments, so rounding cannot tip a result.
TEST_F(PlaybackControls, EachMessagePlaysOneTickShortOfItsSpeedAndTheEndAsks) {
    ScriptedReplay::results[2] = {.speed = 1, .forward = true};
    load(3);
    step(0.85);
    EXPECT_TRUE(ScriptedReplay::played.empty());
    step(0.1);
    EXPECT_THAT(playedSubs(), ElementsAre(1));
    step(0.9);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2));
    // Speed 1: the next tick.
    step(0.1);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2, 3));
    EXPECT_FALSE(asksToEnd());
    step(0.9);
    EXPECT_TRUE(asksToEnd());
    EXPECT_FALSE(controls->isTicking());
}

TEST_F(PlaybackControls, PauseHoldsTheCursorAndPlayGoesOnFromIt) {
    load(4);
    step(1);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_STOP);
    // The tag names what the button will do next, so it reads start while the replay is paused.
    EXPECT_EQ(controls->playTag(), VideoPlayControlLayer::BTN_START);
    step(30);
    // The cursor counts from 1 and names the next message: after message 1 it is 2, and thirty
    // paused seconds do not move it.
    EXPECT_EQ(video().messageIdx(), 2);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_START);
    EXPECT_EQ(controls->playTag(), VideoPlayControlLayer::BTN_STOP);
    // The full wait of nine ticks runs again after the pause, then message 2 plays.
    step(0.95);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2));
}

TEST_F(PlaybackControls, ForwardPlaysUpToSixMessagesHalfASecondApartThenTheTickerGoesOn) {
    load(10);
    step(0.95);
    // Message 2 plays within the click and five more follow half a second apart. After 2.45
    // seconds those at 0.5, 1.0, 1.5 and 2.0 have played; message 7 is due at 2.5.
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_FORWARD);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2));
    step(2.45);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2, 3, 4, 5, 6));
    step(0.1);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_TRUE(ScriptedReplay::played.back().forward);
    EXPECT_FALSE(controls->isTicking());
    // The ticker returns half a second after the last message of the jump, not together with it.
    step(0.5);
    EXPECT_TRUE(controls->isTicking());
    EXPECT_EQ(video().messageIdx(), 8);

    // Near the end only what is left plays.
    step(0.9);
    // The ticker has played message 8 by now, so two of the possible six are left: 9 at once and
    // 10 half a second later.
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_FORWARD);
    step(3.5);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
}

TEST_F(PlaybackControls, BackwardReturnsSixMessagesNotBeforeTheFirstAndReplaysWithTheFlag) {
    load(10);
    // Three messages have played, at 0.9, 1.8 and 2.7 seconds, which puts the cursor at 4.
    step(0.95 + 0.9 * 2);
    ASSERT_EQ(video().messageIdx(), 4);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_BACKWARD);
    // Six back from 4 would lie before the start, so the jump stops at message 1. That message is
    // replayed at once with the backward flag, and the cursor moves on to 2.
    EXPECT_EQ(ScriptedReplay::played.back(), (ScriptedReplay::Played{1, false, true}));
    EXPECT_EQ(video().messageIdx(), 2);
    // The ticker stays off for half a second after the jump.
    step(0.45);
    EXPECT_FALSE(controls->isTicking());
    step(0.1);
    EXPECT_TRUE(controls->isTicking());
}

TEST_F(PlaybackControls, AMessageWithoutTheJumpFlagTurnsBothJumpsOffUntilOneGivesItAgain) {
    // This result leaves out the `forward` flag, which governs the backward button too.
    ScriptedReplay::results[1] = {.speed = 10};
    load(5);
    step(0.95);
    EXPECT_FALSE(controls->forwardEnabled());
    // Both clicks are ignored while the jumps are off: nothing plays and the cursor stays at 2.
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_FORWARD);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_BACKWARD);
    EXPECT_THAT(playedSubs(), ElementsAre(1));
    EXPECT_EQ(video().messageIdx(), 2);
    // Message 2 has no scripted result, so it gets the default with the flag set, and that turns
    // the jumps on again.
    step(0.9);
    EXPECT_TRUE(controls->forwardEnabled());
}

TEST_F(PlaybackControls, AnErrorStopsAtItsMessageWhichPlayTriesAgain) {
    // An empty text still counts as an error, because the flag decides and not the message.
    ScriptedReplay::results[2] = {.error = true, .text = ""};
    load(3);
    step(0.95 + 0.9);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2));
    EXPECT_FALSE(controls->isTicking());
    // The cursor does not pass a message that failed; that is why the second try below plays 2
    // again and not 3.
    EXPECT_EQ(video().messageIdx(), 2);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_STOP);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_START);
    step(0.95);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2, 2));
}

TEST_F(PlaybackControls, AnErrorInsideAJumpCancelsTheRestOfItAndTheTicker) {
    ScriptedReplay::results[3] = {.error = true, .text = "cannot"};
    load(8);
    step(0.95);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_FORWARD);
    // Message 2 plays at once and message 3 fails half a second later. Five seconds would have
    // covered the whole jump up to 7, so a step left pending would show.
    step(5);
    EXPECT_THAT(playedSubs(), ElementsAre(1, 2, 3));
    EXPECT_FALSE(controls->isTicking());
}

TEST_F(PlaybackControls, BackAsksWhileTheReplayGoesOnAndAskingAgainReplacesTheQuestion) {
    load(5);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_BACK);
    controls->onButtonClickedEvent(VideoPlayControlLayer::BTN_BACK);
    frame();
    int questions = 0;
    for (Node* child : controls->children()) {
        // Adds one for every child that is a QueryDialog, so a second question left beside the
        // first would be counted.
        questions += dynamic_cast<QueryDialog*>(child) != nullptr;
    }
    EXPECT_EQ(questions, 1);
    // The open question does not hold the ticker: message 1 still plays at 0.9 seconds.
    step(0.95);
    EXPECT_THAT(playedSubs(), ElementsAre(1));
}

// The record list's web records

class RecordList : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        // A reply that carries both lists, whichever was asked for.
        server.web().action("getbattlerecord", [](const sandbox::WebCall&) {
            // Numbers come both as JSON numbers and as strings: "-250" and 300 are scores, and
            // "123" is a room number. The screen has to read either form.
            return Json::parse(R"({"code": 1, "data": {
                "bList": [{"KindName": "Rummy", "RoomID": "123", "StartTime": "2023-05-06 14:03:22", "Score": "-250",
                           "GUID": "G1", "GamesNum": [{"GamesNum": 1, "BattleUser": []}]}],
                "sList": [{"KindName": "Rummy", "GameTime": "2023-05-06 15:00:00", "Score": 300, "UserCount": "4"}]
            }})")
                .value_or(Json());
        });
        list = scene().add<VideoMarkListLayer>(nullptr, TransitionLayer::SECOND_LEVEL);
        exchange();
    }
    void TearDown() override {
        GameVideo::destroyInstance();
        LoginTest::TearDown();
    }

    VideoMarkListLayer* list = nullptr;
};

TEST_F(RecordList, EachWebReplyFillsOnlyTheListThatWasAskedForAndAgainReplacesIt) {
    list->onRequestRecord(1);
    // Asked twice on purpose: if the second reply were appended, the list would hold two entries
    // instead of one.
    list->onRequestRecord(1);
    // Waits for the first filled list; the exchange after it lets the other reply arrive before
    // the size is checked.
    stepUntil([this] { return !list->goldList().empty(); });
    exchange();
    ASSERT_EQ(list->goldList().size(), 1u);
    EXPECT_EQ(list->goldList()[0].roomID, 123u);
    EXPECT_EQ(list->goldList()[0].markScore, -250);
    EXPECT_EQ(list->goldList()[0].DetailsList.size(), 1u);
    EXPECT_TRUE(list->normalList().empty());

    list->onRequestRecord(2);
    list->onRequestRecord(2);
    stepUntil([this] { return !list->normalList().empty(); });
    exchange();
    ASSERT_EQ(list->normalList().size(), 1u);
    EXPECT_EQ(list->normalList()[0].PlayerCount, 4);
    // The second pair of replies carried a gold list too, but it must leave the one already shown
    // alone.
    EXPECT_EQ(list->goldList().size(), 1u);
}

TEST_F(RecordList, ARoomRecordCutsAPlayersNameOnlyWhenItDoesNotFitItsColumn) {
    // The first two names fit their columns, while 32 wide letters do not.
    const std::vector<std::string> names{"Player500001", "Bot Arjun", std::string(32, 'W')};
    // A record without its creator's line looks up the rounds of no game, which are cached here.
    GameVideo::DetailInfo& detail = GameVideo::getInstance().m_tabVideoDetail[""];
    GameVideo::RoundInfo round{.nRound = 1, .szVideoNumber = "100001"};
    for (std::uint32_t user = 1; user <= names.size(); ++user) {
        // The users are numbered from 1 in the order of the names, so user 1 stands in column 1.
        detail.tabArrangeRule.push_back(user);
        detail.tabTotalInfo[user] = {.lRoundTotalScore = 0, .szNickName = names[user - 1]};
    }
    detail.tabRoundInfo[1] = round;
    detail.tabVecRoundInfo = {round};
    auto* record =
        scene().add<VideoMarkDetailLayer>(nullptr, VideoMarkDetailParam{}, TransitionLayer::SECOND_LEVEL + 1);
    step(1);
    const std::array fits{true, true, false};
    for (std::size_t column = 0; column < names.size(); ++column) {
        const auto* name = record->require<Label>(fmt::format("txt_name_{}", column + 1));
        EXPECT_EQ(name->text(), names[column]);
        // The label keeps the full name in every case, so the test compares the measured width
        // with the column. Half a unit of tolerance absorbs rounding.
        EXPECT_EQ(measureText(name->text(), name->style()).width <= name->width() + 0.5F, fits.at(column))
            << names[column];
    }
}

TEST_F(RecordList, AGoldBattlesRoundScoresArePlainNumbersSignedAndColouredAsARoundsScores) {
    const std::string own = std::to_string(loginState().tabAccountInfo.dwGameID);
    VideoMarkDetailParam param{.nFrom = VideoMarkDetailParam::FROM_GOLDLIST};
    // Web scores are whole numbers: 1250 must read "+1250" and not be divided by a hundred like a
    // cell score.
    param.gold.roomID = 123;
    param.gold.DetailsList = {{.GamesNum = 1,
                               .BattleUser = {{.GameID = own, .NickName = "Me", .Score = 1250},
                                              {.GameID = "7", .NickName = "Arjun", .Score = -300},
                                              {.GameID = "8", .NickName = "Kavya", .Score = 0}}}};
    auto* record = scene().add<VideoMarkDetailLayer>(nullptr, param, TransitionLayer::SECOND_LEVEL + 1);
    step(1);
    const auto* rounds = record->require<ListView>("gold_content");
    ASSERT_EQ(rounds->itemCount(), 1U);
    const auto score = [&](int column) {
        return rounds->item(0)->require<Label>(fmt::format("txt_gold_score_{}", column));
    };
    EXPECT_EQ(score(1)->text(), "+1250");
    EXPECT_EQ(score(1)->style().fill, Paint(replay::gainColor));
    EXPECT_EQ(score(2)->text(), "-300");
    EXPECT_EQ(score(2)->style().fill, Paint(replay::lossColor));
    // A score of zero leaves its column blank.
    EXPECT_EQ(score(3)->text(), "");
}

// The sandbox's records, as the replay manager receives them

class ServedRecords : public LoginTest {
protected:
    // Counts the answers that reach the view, which gives ask() something to wait for.
    class Screen : public Node, public VideoView {
    public:
        std::optional<bool> onRefreshList() override {
            ++answers;
            return true;
        }
        int answers = 0;
    };

    void SetUp() override {
        logIn();
        // Points at the account kept by the sandbox server, which this fixture does not own.
        player = server.accounts().player();
        video().initFrame(scene());
        screen = scene().add<Screen>();
    }
    void TearDown() override {
        GameVideo::destroyInstance();
        LoginTest::TearDown();
    }
    static GameVideo& video() { return GameVideo::getInstance(); }

    /// A private room of `rounds` rounds in which the player wins 100 a round from one other.
    void keepRoom(std::uint32_t number, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            // Every round is a record of its own, joined to the others by the room number. Two
            // rounds therefore add up to 200 for the player and -200 for user 9.
            server.get<sandbox::Records>().keep(
                {.kindId = 57,
                 .privateRoomId = number,
                 .ownerId = player->userId,
                 .cellScore = 100,
                 .seats = {{.userId = player->userId, .gameId = player->gameId, .score = 100},
                           {.userId = 9, .gameId = 9, .chair = 2, .score = -100}}});
        }
    }
    void ask(const std::function<void()>& request) {
        // The count is taken and the view set before the request, so an answer can neither be
        // missed nor mistaken for an earlier one.
        const int before = screen->answers;
        video().setViewFrame(screen);
        request();
        ASSERT_TRUE(stepUntil([&] { return screen->answers > before; }));
    }

    sandbox::Account* player = nullptr;
    Screen* screen = nullptr;
};

TEST_F(ServedRecords, PagesOfTenRoomsTheNewestFirstTheirRoundsAndAPlaybackCode) {
    for (std::uint32_t room = 0; room < 12; ++room) {
        keepRoom(100000 + room, 2);
        // Keeps the rooms more than a second apart, so that their times differ even when counted
        // in whole seconds and the newest can be told.
        step(1.1);
    }
    ask([] { video().queryPageVideoInfo(0, Define_Video::QUERY_PRIVATE_SCORE_VIDEO); });
    // Held as a copy: `own` and `mine` below point into it and have to outlast the lists that
    // later answers bring.
    const auto firstPage = video().getVideoListInfo();
    ASSERT_EQ(firstPage.size(), 10u);
    EXPECT_EQ(firstPage.front().front().dwPersonalRoomID, 100011u);
    EXPECT_EQ(firstPage.front().size(), 2u);
    video().m_nPageIndex = 3;
    ask([] { video().queryPageVideoInfo(0, Define_Video::QUERY_PRIVATE_SCORE_VIDEO); });
    // Ten of the twelve rooms were on the first page, so two are left here, ending with the
    // oldest, 100000.
    ASSERT_EQ(video().getVideoListInfo().size(), 2u);
    EXPECT_EQ(video().getVideoListInfo().back().front().dwPersonalRoomID, 100000u);

    const auto& own = firstPage.front();
    // A room is listed as one line per player, so the player's own line has to be searched for.
    // Its total covers both rounds: 2 * 100.
    const auto mine = std::ranges::find(own, player->userId, &CMD_MB_S_QueryVideoInfoResult::dwUserID);
    ASSERT_NE(mine, own.end());
    EXPECT_EQ(mine->dwTotalScore, 200);
    EXPECT_EQ(mine->cbCreateRoom, 1);
    EXPECT_EQ(mine->wKindID, 57);
    const std::string guid = mine->szPersonalGUID;
    ask([&] { video().getNetFrame()->onQueryVideoDetail(guid); });
    const auto detail = video().getVideoDetailInfo(guid);
    ASSERT_EQ(detail.tabVecRoundInfo.size(), 2u);
    // The rounds come newest first as well, so the second round is in front.
    EXPECT_EQ(detail.tabVecRoundInfo.front().nRound, 2);
    EXPECT_EQ(detail.tabTotalInfo.at(9).lRoundTotalScore, -200);

    // A code names the record to whoever asks by it.
    std::uint32_t code = 0;
    video().getNetFrame()->onRequestPlayBackCode_YZ(guid);
    exchange();
    // The test reads the code from the sandbox's own records, found by the guid it was requested
    // for.
    for (const auto& record : server.get<sandbox::Records>().all()) {
        if (record.guid == guid) {
            code = record.playbackCode;
        }
    }
    ASSERT_GE(code, 100000u);
    ask([&] {
        video().m_nPageIndex = 1;
        // Asks by the code instead of the user: 0 stands where the other queries select the
        // player's own records.
        video().getNetFrame()->onLoadVideoList(0, 1, code, Define_Video::QUERY_PRIVATE_SCORE_VIDEO, 0);
    });
    ASSERT_EQ(video().getVideoListInfo().size(), 1u);
    EXPECT_EQ(video().getVideoListInfo().front().front().szPersonalGUID, guid);
    EXPECT_EQ(video().getVideoListInfo().front().front().dwPlayBackUserID, player->userId);
}

// The texts of the record screens

TEST(ReplayTexts, TimesRoomsAndPointValues) {
    const auto time = replay::getTimeDes("2023-05-06 14:03:22");
    EXPECT_EQ(replay::shortTime(time), "05.06 14:03");
    EXPECT_EQ(time.second, "22");
    // A time without all its parts yields empty fields rather than some half-read ones.
    EXPECT_EQ(replay::getTimeDes("2023-05").day, "");
    EXPECT_EQ(replay::shortTime(SYSTEMTIME{.wMonth = 5, .wDay = 6, .wHour = 14, .wMinute = 3}), "05.06 14:03");
    EXPECT_EQ(replay::roomNumberText(123), "000123");
    // Hundredths lose their trailing zeros: 250 becomes 2.5 and 100 becomes 1. The value -5
    // matters because -5 / 100 is 0 in whole numbers, which would lose the sign of "-0.05".
    for (const auto& [hundredths, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {100, "1"}, {250, "2.5"}, {1, "0.01"}, {-250, "-2.5"}, {-5, "-0.05"}, {0, "0"}}) {
        EXPECT_EQ(replay::cellScoreText(hundredths), text) << hundredths;
    }
}

TEST(ReplayTexts, TheWinnerIsTheFirstLargestTotalAboveNothing) {
    // Columns 1 and 2 tie at 30, and the first of them wins.
    EXPECT_THAT(replay::winnerColumn({-5, 30, 30, 10}), Optional(1u));
    // A total of zero is the largest here, but it does not make a winner.
    EXPECT_EQ(replay::winnerColumn({0, -10, 0}), std::nullopt);
    EXPECT_EQ(replay::winnerColumn({}), std::nullopt);
    EXPECT_EQ(replay::totalText(0).text, "+0");
    // Zero is shown as "+0" in a total but left blank in a round.
    EXPECT_EQ(replay::roundText(0).text, "");
}

TEST(ReplayTexts, APlaybackCodeIsSixDigits) {
    EXPECT_THAT(replay::playbackCode("012345"), Optional(12345u));
    // "-12345", "1.2345" and "12 345" have six characters, so every character must be checked and
    // not just the length.
    for (const char* refused : {"12345", "1234567", "-12345", "1.2345", "12 345", ""}) {
        EXPECT_EQ(replay::playbackCode(refused), std::nullopt) << refused;
    }
}

} // namespace
} // namespace zandrel
