/*
 * Checks replays of recorded rounds, from the bytes of a record file to the queue of messages that
 * is stepped through. RecordFile writes such bytes, readAll runs the reader over them, and the
 * playback fixture serves them from a sandbox web server to the real GameVideo. VideoLobby takes
 * the lobby's part and notes what it is asked. GameVideo is one shared instance, so what a test
 * leaves in it would reach the next; the fixture's destructor therefore destroys it.
 */
#include "games/rummy/play/GameVideoReplay.h"
#include "account/GlobalUserItem.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "net/SessionManager.h"
#include "presentation/Modules.h"
#include "protocol/Codec.h"
#include "sandbox/core/WebServer.h"
#include "table/GameFrameEngine.h"
#include "table/GameVideo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SandboxTest.h"

#include <filesystem>
#include <fstream>

namespace zandrel::rummy {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

/// A round record file, entry by entry.
class RecordFile {
public:
    // Writes the sub and then one record per player. The two numbers are separate because each
    // record repeats the claimed count, and a test can claim 6 players while writing 2. Player i
    // gets the name Pi and chair i.
    RecordFile& start(std::uint16_t claimedPlayers, std::size_t records) {
        entry(SUB_S_GAME_START);
        for (std::size_t i = 0; i < records; ++i) {
            tagVideoGameStart record{.lCellScore = 100, .wPlayerCount = claimedPlayers};
            record.szNickName = "P" + std::to_string(i);
            record.wChairID = static_cast<std::uint16_t>(i);
            write_netdata(out_, record);
        }
        return *this;
    }
    RecordFile& entry(std::uint16_t sub) {
        out_.pushword(sub);
        return *this;
    }
    RecordFile& end() {
        entry(SUB_S_GAME_END);
        write_netdata(out_, CMD_S_GameEnd{.wKindID = 0});
        return *this;
    }
    // A record file has no packet header, so the one that build puts in front is cut off. The
    // reader in turn opens these bytes as Headerless.
    [[nodiscard]] Bytes bytes() const {
        const auto packet = out_.build();
        return {packet.begin() + PacketHeader::size, packet.end()};
    }

private:
    OutPutStream out_{0, 0};
};

std::vector<VideoMessage> readAll(const Bytes& file) {
    InputStream buffer(file, InputStream::Headerless{});
    std::vector<VideoMessage> messages;
    // A new script reads each message: the place in the file lives in the buffer alone, and the
    // script carries nothing from one entry to the next.
    while (auto message = GameVideoReplay().onReadMessage(buffer)) {
        messages.push_back(*message);
    }
    return messages;
}

std::vector<int> subsOf(const std::vector<VideoMessage>& messages) {
    std::vector<int> subs;
    for (const auto& message : messages) {
        subs.push_back(message.msgsub);
    }
    return subs;
}

TEST(GameVideoReplayReader, ReadsTheEntriesItKnowsAndStopsAtTheFirstItDoesNot) {
    const Bytes six = RecordFile().start(6, 6).bytes();
    // A sub of 2 bytes and six records of 174: 2 + 6 * 174 = 1046. A field that is added to the
    // record or changes its width shows up here.
    EXPECT_EQ(six.size(), 1046u);
    InputStream buffer(six, InputStream::Headerless{});
    const auto start = GameVideoReplay().onReadMessage(buffer);
    ASSERT_TRUE(start);
    EXPECT_EQ(buffer.getcurlen(), buffer.getlen());
    ASSERT_EQ(start->as<VideoStart>()->startinfo.size(), 6u);
    EXPECT_EQ(start->as<VideoStart>()->startinfo[5].szNickName, "P5");

    Bytes cut = RecordFile().start(1, 1).bytes();
    // Of 176 bytes, 2 for the sub and 174 for the record, 76 are left. The record breaks off in
    // the middle, and no message comes out of it.
    cut.resize(cut.size() - 100);
    struct Case {
        const char* what;
        Bytes file;
        std::vector<int> subs;
        std::size_t starts;
    };
    // The claimed count is a limit and not a promise: with 6 claimed and 2 written, the start
    // message holds 2. Entry 114 is a bare sub, so reading goes on right behind it, while at 102
    // it stops and the 101 after it is not reached.
    const std::vector<Case> cases{
        {"one player", RecordFile().start(1, 1).entry(101).bytes(), {100, 101}, 1},
        {"a count past the bytes", RecordFile().start(6, 2).bytes(), {100}, 2},
        {"114 holds nothing", RecordFile().entry(114).start(2, 2).end().bytes(), {114, 100, 104}, 2},
        {"102 ends the reading", RecordFile().start(2, 2).entry(102).entry(101).bytes(), {100}, 2},
        {"empty", {}, {}, 0},
        {"a cut record", cut, {}, 0},
    };
    for (const Case& c : cases) {
        const auto messages = readAll(c.file);
        EXPECT_EQ(subsOf(messages), c.subs) << c.what;
        const auto start = std::ranges::find(messages, SUB_S_GAME_START, &VideoMessage::msgsub);
        // A file without a start message counts as 0 players, which keeps the end iterator from
        // being dereferenced.
        EXPECT_EQ(start == messages.end() ? 0 : start->as<VideoStart>()->startinfo.size(), c.starts) << c.what;
    }
}

/// The least of a lobby that plays replays: one game, and notes of what it is asked.
class VideoLobby : public Node, public VideoScene {
public:
    VideoLobby() {
        rummy.setModuleName("Rummy");
        rummy._KindID = KIND_ID;
        rummy._GameName = "Rummy";
    }
    void showPopWait() override { ++waits; }
    // Goes to 0 in one call, however many waits were shown, and that 0 is what play steps towards.
    void dismissPopWait() override { waits = 0; }
    const GameEntry* getGameInfo(int kindId) const override { return kindId == KIND_ID ? &rummy : nullptr; }
    std::optional<std::int64_t> storedResVersion(int) const override { return 1; }
    // Keeps the callback without calling it, so that a test decides when the update ends and
    // whether it worked.
    bool updateGameForReplay(int, std::function<void(bool)> done) override {
        updated = std::move(done);
        return acceptsUpdates;
    }
    void updateEnterGameInfo(const GameEntry& game) override { entered = game._KindID; }
    VideoTable* replayTable() override { return table; }
    void showVideoGame() override { ++gameViews; }
    void showQueryDialog(const std::string&, std::function<void()>) override {}
    void offerShareTargets(int, std::function<void(int)>) override {}

    GameEntry rummy;
    VideoTable* table = nullptr;
    bool acceptsUpdates = false;
    /// What an update that was asked for calls when it ends.
    std::function<void(bool)> updated;
    int waits = 0;
    int entered = 0;
    int gameViews = 0;
};

class GameVideoPlayback : public WithSandbox<EngineTest> {
protected:
    GameVideoPlayback() {
        // The script is registered under the game's name before a round is played. The
        // registration outlives the fixture unless the destructor takes it out again.
        registerReplayScript(kindName, [] { return std::make_unique<GameVideoReplay>(); });
        lobby = scene().add<VideoLobby>();
        table = std::make_shared<GameFrameEngine>(SessionManager::getInstance());
        // A plain pointer: the fixture's shared_ptr is what keeps the table alive for the lobby.
        lobby->table = table.get();
        video().onEnterPlaza(*lobby, table);
        // Serves what recorded holds under the number asked for and answers 404 for the rest. The
        // count goes up in both cases.
        server.web().route("/Mobile/MoblieVideoInfo.aspx", [this](const sandbox::WebCall& call) {
            ++downloads;
            const auto file = recorded.find(call.text("vNumber"));
            if (file == recorded.end()) {
                return ServedReply{.status = 404};
            }
            return ServedReply{.body = {file->second.begin(), file->second.end()},
                               .contentType = "application/octet-stream"};
        });
    }
    ~GameVideoPlayback() override {
        GameVideo::destroyInstance();
        unregisterReplayScript(kindName);
    }

    static GameVideo& video() { return GameVideo::getInstance(); }
    static std::string toast() {
        Node* shown = scene().childByName("toast_bg");
        return shown ? shown->require<Label>("toast_lab")->text() : "";
    }
    static CMD_MB_S_QueryVideoInfoResult player(std::uint32_t id, std::uint16_t chair) {
        CMD_MB_S_QueryVideoInfoResult row;
        row.dwUserID = id;
        row.wChairID = chair;
        row.szNickName = "P" + std::to_string(id);
        return row;
    }
    /// Downloads and plays the rounds, and waits for the end of it.
    void play(const std::vector<GameVideo::RecInfo>& rounds) {
        video().downloadRecordFileList(rounds, {player(7, 2), player(8, 5)},
                                       {.nKindID = KIND_ID, .dwMainChairUserID = 8});
        // The wait has to be up when downloadRecordFileList returns, or this ends at once. For a
        // game that needs an update it ends with the update still open.
        stepUntil([this] { return lobby->waits == 0; });
    }
    static std::vector<int> queuedSubs() {
        std::vector<int> subs;
        // The index starts at 1 and the last message stands at messageCount, hence the inclusive
        // bound. The walk leaves the index one past the end.
        for (int i = video().messageIdx(); i <= video().messageCount(); ++i) {
            subs.push_back(std::get<VideoMessage>(video().getVideoMessage()).msgsub);
            video().forwardMessageIdx();
        }
        return subs;
    }

    const std::string kindName{games::rummy.name};
    VideoLobby* lobby = nullptr;
    std::shared_ptr<GameFrameEngine> table;
    std::map<std::string, Bytes> recorded;
    int downloads = 0;
};

TEST_F(GameVideoPlayback, PlaysTheLastRoundFirstOnASimulatedTableAndAnExitEndsTheReplay) {
    recorded["100001"] = RecordFile().start(2, 2).entry(101).bytes();
    recorded["100002"] = RecordFile().start(2, 2).end().entry(113).bytes();
    play({{"100001", 1}, {"100002", 2}});

    EXPECT_EQ(lobby->gameViews, 1);
    EXPECT_EQ(lobby->entered, KIND_ID);
    EXPECT_TRUE(user().bVideo);
    EXPECT_EQ(user().dwVideoUserID, 8u);
    EXPECT_EQ(table->GetChairID(), 5);
    EXPECT_EQ(table->GetChairCount(), 2);
    EXPECT_EQ(table->users().all().size(), 2u);
    EXPECT_EQ(table->users().find(7)->lScore, 0);
    EXPECT_EQ(std::get<VideoMessage>(video().getVideoMessage()).nGameRound, 2);
    // Round 2 comes first with 100, 104 and 113, then round 1 with 100 and 101.
    EXPECT_THAT(queuedSubs(), ElementsAre(100, 104, 113, 100, 101));

    // Past the end the queue says so; a step back never goes below the first message.
    EXPECT_TRUE(std::holds_alternative<GameVideo::EndOfQueue>(video().getVideoMessage()));
    // From index 6, with 5 messages, one step back lands on the last, 101, and none is left after
    // it. Six more steps would give -1, so the index is held at 1.
    video().backwardMessageIdx();
    EXPECT_EQ(video().leftVideoMessageCount(), 0);
    EXPECT_EQ(std::get<VideoMessage>(video().getVideoMessage()).msgsub, 101);
    video().backwardMessageIdx(6);
    EXPECT_EQ(video().messageIdx(), 1);

    // Without this the next real game would be taken for a replay.
    video().exitGame();
    EXPECT_FALSE(user().bVideo);
    EXPECT_TRUE(user().bAutoConnect);
    EXPECT_EQ(user().dwVideoUserID, 0u);
    EXPECT_EQ(table->GetChairID(), yl::INVALID_CHAIR);
    EXPECT_TRUE(table->users().all().empty());
}

TEST_F(GameVideoPlayback, AGameThatNeededAnUpdateIsReadASecondAfterItAndTheLobbyStopsWhatItWasDoing) {
    recorded["100001"] = RecordFile().start(2, 2).entry(101).bytes();
    // The lobby reports a stored version of 1, so a server version of 2 makes the game need an
    // update before it can play.
    lobby->rummy._ServerResVersion = 2;
    lobby->acceptsUpdates = true;
    play({{"100001", 1}});
    ASSERT_TRUE(lobby->updated);
    int ticks = 0;
    lobby->runAction(act::forever(act::sequence({act::delay(0.1), act::call([&] { ++ticks; })})));
    // Two ticks fall due, at 0.1 and 0.2. The action would go on forever, so a count that stays at
    // 2 later shows that it was stopped.
    step(0.25);
    ASSERT_EQ(ticks, 2);

    lobby->updated(true);
    // 0.95 is just short of the one second of waiting, and the 0.1 further down goes past it.
    step(0.95);
    EXPECT_EQ(ticks, 2) << "the lobby's own actions stop";
    EXPECT_EQ(lobby->gameViews, 0);
    EXPECT_EQ(video().messageCount(), 0);
    step(0.1);
    EXPECT_EQ(lobby->gameViews, 1);
    EXPECT_EQ(video().messageCount(), 2);

    // An update that fails plays nothing, however long it is waited for.
    video().exitGame();
    play({{"100001", 1}});
    lobby->updated(false);
    step(2);
    EXPECT_EQ(lobby->gameViews, 1);
}

TEST_F(GameVideoPlayback, AFailedDownloadLeavesNoFileAndShowsTheFailure) {
    // The leftover file has the name under which this round is stored, and recorded has nothing
    // for the number, so the download ends in a 404.
    const std::string stale = video().videoFilePath() + "100009.vtvideo";
    std::ofstream(stale) << "partial";
    play({{"100009", 1}});
    EXPECT_EQ(toast(), "Video information loading failed, please try again!");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(user().bVideo);
    EXPECT_EQ(lobby->gameViews, 0);
}

TEST_F(GameVideoPlayback, ARoundTooLargeOrTooLongIsRefusedWithoutLosingWhatIsStored) {
    // Entry 114 has no body, so this makes a file of as many messages as asked for, at 2 bytes
    // each.
    const auto bare = [](std::size_t entries) {
        RecordFile file;
        for (std::size_t i = 0; i < entries; ++i) {
            file.entry(114);
        }
        return file.bytes();
    };
    // One message, then bytes that reading would never reach.
    Bytes padded = bare(1);
    // One byte past the limit, the smallest size that is refused.
    padded.resize(GameVideo::MAX_FILE_BYTES + 1, 0xff);
    const std::string tooLarge = "This round's record is too large to play.";
    const std::string kept = video().videoFilePath() + "100002.vtvideo";
    std::ofstream(kept) << "another round";
    struct Case {
        const char* what;
        Bytes file;
        std::string toast;
    };
    const std::vector<Case> cases{
        {"past the size", padded, tooLarge},
        {"more messages than a round holds", bare(GameVideo::MAX_ROUND_MESSAGES + 1), tooLarge},
        {"at both limits", bare(GameVideo::MAX_ROUND_MESSAGES), ""},
    };
    for (const Case& c : cases) {
        recorded["100001"] = c.file;
        downloads = 0;
        lobby->gameViews = 0;
        play({{"100001", 1}});
        EXPECT_EQ(downloads, 1) << c.what;
        EXPECT_EQ(toast(), c.toast) << c.what;
        EXPECT_EQ(lobby->gameViews, c.toast.empty() ? 1 : 0) << c.what;
        EXPECT_TRUE(std::filesystem::exists(kept)) << c.what;
        video().exitGame();
        // Lets the toast go, since the last case expects to find none.
        step(3);
    }

    // A file stored too large is not read, and stays.
    user().nCurGameKind = KIND_ID;
    const std::string stored = video().videoFilePath() + "100004.vtvideo";
    std::ofstream(stored, std::ios::binary) << std::string(GameVideo::MAX_FILE_BYTES + 1, '\0');
    std::vector<std::optional<std::vector<VideoMessage>>> answers;
    video().getVideoNetMessage("100004", false, [&](auto, bool, auto list) { answers.push_back(std::move(list)); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(toast(), tooLarge);
    EXPECT_TRUE(std::filesystem::exists(stored));

    // One round fetched for its result is refused the same way, and not tried again.
    step(3);
    recorded["100005"] = padded;
    downloads = 0;
    video().getVideoNetMessage("100005", false, [&](auto, bool, auto list) { answers.push_back(std::move(list)); });
    stepUntil([this] { return lobby->waits == 0; });
    // Still the one answer from the stored file: a refused download does not call back.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(toast(), tooLarge);
}

TEST_F(GameVideoPlayback, AHostileVideoNumberTouchesNoFileAndAsksForNothing) {
    const std::string outside = files().writablePath() + "evil.vtvideo";
    std::ofstream(outside) << "kept";
    user().nCurGameKind = KIND_ID;
    // The number becomes part of a file name and of the request. The first two would climb out of
    // the record folder and the third would add a parameter, so both ways of asking must refuse
    // them before a file or the server is touched.
    for (const std::string number : {"../evil", "a/../../evil", "x&dypass=1"}) {
        play({{number, 1}});
        EXPECT_EQ(toast(), "Video information loading failed, please try again!") << number;
        int answered = 0;
        video().getVideoNetMessage(number, false, [&](auto&&...) { ++answered; });
        EXPECT_EQ(answered, 0) << number;
    }
    EXPECT_EQ(downloads, 0);
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(lobby->waits, 0);
}

TEST_F(GameVideoPlayback, ARoundIsReadOnceAndAnsweredFromTheCacheAfter) {
    recorded["100003"] = RecordFile().start(1, 1).bytes();
    user().nCurGameKind = KIND_ID;
    std::vector<std::optional<std::vector<VideoMessage>>> answers;
    const auto note = [&](std::optional<std::string>, bool, std::optional<std::vector<VideoMessage>> list) {
        answers.push_back(std::move(list));
    };
    video().getVideoNetMessage("100003", true, note);
    stepUntil([&] { return !answers.empty(); });
    // With the file gone and downloads still at 1, the second answer can only come from memory. It
    // also comes within the call, as nothing is stepped before the check.
    std::filesystem::remove(video().videoFilePath() + "100003.vtvideo");
    video().getVideoNetMessage("100003", true, note);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(downloads, 1);
    ASSERT_TRUE(answers[1]);
    ASSERT_EQ(answers[1]->size(), 1u);
    EXPECT_TRUE(answers[1]->front().bIsPrivateRoom);
}

TEST_F(GameVideoPlayback, TheScriptSharesTheCodeMakesTheStandingsAndNeedsAGameLayer) {
    GameVideoReplay script;
    EXPECT_EQ(script.getShareMessage(std::nullopt).title, "Playback code:0");
    EXPECT_EQ(script.getShareMessage(123456).title, "Playback code:123456");

    std::vector<CMD_MB_S_QueryVideoInfoResult> users(2);
    users[0].wChairID = 0;
    users[0].dwTotalScore = -40;
    // The second user sits at chair 2, so standings keyed by the place in the list instead of the
    // chair would fail.
    users[1].wChairID = 2;
    users[1].dwTotalScore = 40;
    const auto standings = script.onGetPrivateEndMessage({}, users);
    ASSERT_TRUE(standings);
    EXPECT_EQ(standings->msgsub, GameVideoReplay::SUB_PRIVATE_END);
    EXPECT_THAT(standings->as<VideoPrivateEnd>()->lScore,
                ElementsAre(std::pair<const std::uint16_t, std::int64_t>{0, -40},
                            std::pair<const std::uint16_t, std::int64_t>{2, 40}));

    const VideoStepResult missing = script.onHandleMessage(nullptr, *standings, false, false);
    EXPECT_TRUE(missing.error);
    EXPECT_EQ(missing.text, "Playback processing exception CODE5004");
    EXPECT_EQ(VideoReplayModel().onHandleMessage(nullptr, *standings, false, false).text,
              "The playback function is not open yet");
}

} // namespace
} // namespace zandrel::rummy
