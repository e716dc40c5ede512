/*
 * Exercises chat at the table in three parts: the shared record of phrases and messages, the panel
 * that sends phrases and emoji, and voice clips from recording to reassembly. Record, recorder kit
 * and recorder are singletons, so the fixtures set up the state a test relies on. Voice tests
 * create an overlay through the kit, add it to the scene and let stepped time drive its ticks,
 * while a fake microphone supplies samples by the same clock. Received clips skip the kit and go
 * to the recorder as packets.
 */
#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Audio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/ScrollView.h"
#include "features/chat/GameChatLayer.h"
#include "features/chat/VoiceRecorderKit.h"
#include "net/SessionManager.h"
#include "platform/VoiceRecorder.h"
#include "presentation/AudioSpeaker.h"
#include "protocol/CMD_GameServer.h"
#include "table/GameFrameEngine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHost.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An empty result means that no toast is on the running scene, so a test can also use it to show
// that nothing was said.
std::string toast() {
    Node* shown = stage().runningScene()->childByName("toast_bg");
    return shown ? shown->require<Label>("toast_lab")->text() : "";
}

class ChatModule : public EngineTest {
protected:
    static GameChatRecord& record() { return GameChatRecord::getInstance(); }
};

TEST_F(ChatModule, ReadsThePhrasesInOrderAndKnowsOnlyTheirExactTexts) {
    supply(GameChatRecord::phraseFile, R"(["Hi", "Well played!", "जल्दी चलो!"])");
    record().loadTextChat();
    EXPECT_THAT(record().textChatConfig(), ElementsAre("Hi", "Well played!", "जल्दी चलो!"));
    EXPECT_EQ(record().compareWithText("जल्दी चलो!"), 2);
    // The comparison allows no difference in case, no trailing space and no empty text. A match
    // gives the zero-based place in the file, so the third phrase above is 2.
    for (const char* other : {"well played!", "Well played! ", ""}) {
        EXPECT_EQ(record().compareWithText(other), std::nullopt) << other;
    }
    // An empty file, text that is not JSON and JSON that is not a list each leave no phrases. A
    // failed load therefore also discards the phrases loaded before it, and "Hi" is no longer
    // found.
    for (const char* broken : {"", "not json", R"({"a": 1})"}) {
        supply(GameChatRecord::phraseFile, broken);
        record().loadTextChat();
        EXPECT_THAT(record().textChatConfig(), IsEmpty()) << broken;
        EXPECT_EQ(record().compareWithText("Hi"), std::nullopt);
    }
}

TEST_F(ChatModule, KeepsTheNewestRecordFirstAndSaysSoEachTime) {
    int heard = 0;
    const auto listening = events().listen(gameChatEvent, [&] { ++heard; });
    record().addChatRecordWith({.dwSendUserID = 1, .szNick = "A", .szChatString = "hello"});
    record().addChatRecordWith({.dwSendUserID = 2, .szNick = "B", .wItemIndex = 5});
    // A record without any details still takes a place and raises the event. It goes to the front,
    // which moves the emoji to index 1 and "hello" to index 2.
    record().addChatRecord();
    ASSERT_EQ(record().chatRecord().size(), 3U);
    EXPECT_EQ(heard, 3);
    const auto& emoji = record().chatRecord()[1];
    EXPECT_EQ(std::tuple(emoji.bBrow, emoji.nIdx, emoji.strChat, emoji.szNick), std::tuple(true, 5, "", "B"));
    EXPECT_EQ(record().chatRecord()[2].strChat, "hello");
    EXPECT_EQ(record().chatRecord()[0].szNick, "");
}

/// A panel over a room session with no connection: what it sends is refused, which it does not look at.
class ChatPanelTest : public EngineTest {
protected:
    void SetUp() override {
        // Cleared before the panel is used, because the anti-cheat bit in this rule makes
        // showGameChat refuse to open.
        loginState().dwServerRule = 0;
        panel = scene().add<GameChatLayer>(frame.get());
        runtime().frame(0);
    }
    /// A touch on the emoji that ends `moved` units to the side of where it began.
    void touchEmoji(int number, float moved) {
        panel->showGameChat(true);
        panel->onButtonClickedEvent(GameChatLayer::CBT_BROW);
        // The touch point is taken from the button's world box, so the panel gets half a second to
        // settle first.
        step(0.5);
        auto* list = panel->find<ListView>("lv_emoji");
        // Rows count from zero and the names within a row from one. Emoji 5 is in row (5 - 1) / 3
        // = 1 under the name emoj_2, since (5 - 1) % 3 + 1 = 2.
        Node* button = list->content()
                           .children()
                           .at(static_cast<std::size_t>((number - 1) / 3))
                           ->find(fmt::format("emoj_{}", (number - 1) % 3 + 1));
        const Vec2 at = button->worldBox().center();
        auto& input = stage().input();
        input.touchBegan(at);
        input.touchMoved(at + Vec2{moved, 0});
        input.touchEnded(at + Vec2{moved, 0});
        runtime().frame(0);
    }

    std::shared_ptr<GameFrameEngine> frame = std::make_shared<GameFrameEngine>(SessionManager::getInstance());
    // A plain pointer to the layer given to the scene. The test that removes the panel does not
    // use it afterwards.
    GameChatLayer* panel = nullptr;
};

TEST_F(ChatPanelTest, ShowsEighteenEmojiThreeARowAndTakesOnlyATapThatStayedWithinThirtyUnits) {
    panel->showGameChat(true);
    panel->onButtonClickedEvent(GameChatLayer::CBT_BROW);
    EXPECT_TRUE(panel->isTouchBrowEnable());
    EXPECT_EQ(panel->find<ListView>("lv_emoji")->itemCount(), 6U);
    EXPECT_FALSE(panel->find("chat_common_region")->isVisible());

    // The refused drag comes first, since the accepted touch hides the panel. Thirty units still
    // count as a tap and 31 do not.
    touchEmoji(5, 31);
    EXPECT_TRUE(panel->isShown()) << "a drag of 31 units sends nothing";
    touchEmoji(5, 30);
    EXPECT_FALSE(panel->isShown()) << "sending hides the panel";
}

TEST_F(ChatPanelTest, ListsThePhrasesAndHidesWhenOneIsChosen) {
    panel->showGameChat(true);
    step(0.5);
    const auto* list = panel->find<ListView>("lv_phrases");
    EXPECT_EQ(list->itemCount(), GameChatRecord::getInstance().textChatConfig().size());
    // The panel hides although nothing could be sent, so hiding follows the choice and not the
    // result of sending.
    EXPECT_FALSE(panel->sendTextChat("Well played!").sent) << "the session has no link";
    EXPECT_FALSE(panel->isShown());
}

TEST_F(ChatPanelTest, InAnAntiCheatRoomItOnlySaysThatChatIsClosed) {
    // The rule is set after the panel was built, so it has to be read when the panel is shown.
    loginState().dwServerRule = yl::SR_ALLOW_AVERT_CHEAT_MODE;
    panel->showGameChat(true);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(toast(), "防作弊房间禁止聊天");
}

TEST_F(ChatPanelTest, LoadsTheModuleForItsSessionAndEmptiesTheRecordWhenItGoes) {
    GameChatRecord::getInstance().addChatRecord();
    ASSERT_FALSE(GameChatRecord::getInstance().chatRecord().empty());
    // The record is a singleton and outlives the panel. Without this clearing, the next table
    // would open with the messages of the last one.
    panel->removeFromParent();
    EXPECT_THAT(GameChatRecord::getInstance().chatRecord(), IsEmpty());
}

/// A microphone that hears silence, eight thousand samples a second of the steppable clock.
class QuietMicrophone final : public MicrophoneDevice {
public:
    bool start(int rate) override {
        rate_ = rate;
        since_ = wallClock().nowMillis();
        return working;
    }
    std::vector<std::uint8_t> take() override {
        const std::int64_t now = wallClock().nowMillis();
        // Gives the samples for the time since the last take, so 500 ms at a rate of 8000 gives
        // 4000. Moving since_ forward afterwards keeps the same time from being counted twice.
        const auto count = static_cast<std::size_t>((now - since_) * rate_ / 1000);
        since_ = now;
        // 128 is the middle of the unsigned 8-bit range, which is silence.
        return std::vector<std::uint8_t>(count, 128);
    }
    void stop() override {}

    bool working = true;

private:
    int rate_ = 0;
    std::int64_t since_ = 0;
};

class VoiceTest : public EngineTest {
protected:
    void SetUp() override {
        host = ScriptedHost::attach();
        runtime().install(std::shared_ptr<MicrophoneDevice>(microphone));
        installAudioSpeaker();
        deviceSettings().setMusicVolume(80);
        deviceSettings().setEffectsVolume(60);
        // Three seconds are longer than the two-second spacing between attempts, so a test's first
        // attempt is not refused as too early.
        step(3);
    }
    static VoiceRecorderKit& kit() { return VoiceRecorderKit::getInstance(); }
    // The kit only creates the overlay, so it is added to the scene here, and null means the
    // attempt was refused. The returned pointer keeps the overlay alive after it leaves the scene,
    // which lets tests still read its parent and labels.
    std::shared_ptr<VoiceRecording> attempt() {
        auto made = kit().createRecorderLayer(&scene(), nullptr);
        if (made) {
            scene().addChild(made);
        }
        return made;
    }
    static std::array<float, 3> volumes() {
        return {audio().volume(AudioChannel::Music), audio().volume(AudioChannel::Effect),
                audio().volume(AudioChannel::Voice)};
    }

    std::shared_ptr<ScriptedHost> host;
    std::shared_ptr<QuietMicrophone> microphone = std::make_shared<QuietMicrophone>();
};

TEST_F(VoiceTest, TheFirstAttemptAsksForTheMicrophoneAndAttemptsAreSpacedTwoSeconds) {
    // The first attempt only asks for permission and remembers that it asked. It records nothing
    // but still starts the two-second wait.
    EXPECT_EQ(attempt(), nullptr);
    EXPECT_EQ(host->callsOf("testRecordService").size(), 1U);
    EXPECT_TRUE(store().getBool(VoiceRecorderKit::permissionAskedKey));
    step(1);
    EXPECT_EQ(attempt(), nullptr);
    EXPECT_EQ(toast(), "录音间隔太短, 请稍后");
    // Now 2.1 seconds have passed since the first attempt but only 1.1 since the refused one, so a
    // refusal for haste does not restart the wait.
    step(1.1);
    const auto recording = attempt();
    ASSERT_NE(recording, nullptr) << toast();
    EXPECT_TRUE(kit().bRecordVoice);
    EXPECT_FLOAT_EQ(volumes()[0], 0.01F) << "only the music is lowered";
    EXPECT_FLOAT_EQ(volumes()[1], 0.6F);
    recording->cancelVoiceRecord();
    EXPECT_FALSE(kit().bRecordVoice);
    EXPECT_FLOAT_EQ(volumes()[0], 0.8F);
}

TEST_F(VoiceTest, WithoutAMicrophoneItTellsThePlayerAndStillCountsTheAttempt) {
    store().setBool(VoiceRecorderKit::permissionAskedKey, true);
    runtime().remove<MicrophoneDevice>();
    EXPECT_EQ(attempt(), nullptr);
    EXPECT_EQ(toast(), "当前未获得麦克风权限,无法进行语音聊天!");
    // With the microphone back, only the spacing can refuse the next attempt, which shows that the
    // failed one was counted.
    runtime().install(std::shared_ptr<MicrophoneDevice>(microphone));
    EXPECT_EQ(attempt(), nullptr) << "within two seconds";
}

TEST_F(VoiceTest, AClipFinishedBeforeTheFirstTickIsDroppedAndOneOfTwentySecondsEndsByItself) {
    store().setBool(VoiceRecorderKit::permissionAskedKey, true);
    auto recording = attempt();
    ASSERT_NE(recording, nullptr);
    // Half a second ends before the first one-second tick, so the clip counts as too short.
    step(0.5);
    recording->removeRecorde();
    EXPECT_EQ(toast(), "录音的时间过短，请重试");
    EXPECT_EQ(recording->parent(), nullptr);
    EXPECT_FLOAT_EQ(volumes()[0], 0.8F);

    step(2.1);
    recording = attempt();
    ASSERT_NE(recording, nullptr);
    auto* tips = recording->find<Label>("txt_tips");
    EXPECT_EQ(tips->text(), "剩余录音时间:20秒");
    // After 19.5 seconds 19 ticks have run and one second is left. The 0.6 seconds below bring the
    // total to 20.1 and so run the twentieth tick.
    step(19.5);
    EXPECT_EQ(tips->text(), "剩余录音时间:1秒");
    EXPECT_NE(recording->parent(), nullptr);
    step(0.6);
    EXPECT_EQ(recording->parent(), nullptr) << "it finished by itself at the twentieth tick";
    EXPECT_EQ(tips->text(), "剩余录音时间:0秒");
    const auto samples = VoiceRecorder::getInstance().keptSamples().size();
    EXPECT_NEAR(static_cast<double>(samples), 20.0 * VoiceRecorder::sampleRate, VoiceRecorder::sampleRate * 0.2);
    const auto packets = VoiceRecorder::getInstance().createSendBuffer();
    // The division rounds up so that a last, partly filled piece gets its own packet: with parts
    // of 100, 250 samples would need 3. A packet must also stay within what a 16-bit length can
    // state.
    ASSERT_EQ(packets.size(), (samples + VoiceRecorder::partBytes - 1) / VoiceRecorder::partBytes);
    for (const auto& packet : packets) {
        EXPECT_LE(packet.build().size(), 65535U);
    }
}

TEST_F(VoiceTest, AMicrophoneThatFailsSendsNothingAndRestoresTheVolumes) {
    store().setBool(VoiceRecorderKit::permissionAskedKey, true);
    microphone->working = false;
    auto recording = attempt();
    // The overlay is made even when the device does not start, so it still has to be finished to
    // leave the scene and bring the music back.
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(toast(), "访问麦克风失败或录音异常,请检查录音权限!");
    EXPECT_FALSE(kit().RECORD_STATE);
    step(2.2);
    recording->removeRecorde();
    EXPECT_FLOAT_EQ(volumes()[0], 0.8F);
    EXPECT_EQ(recording->parent(), nullptr);
}

TEST_F(VoiceTest, APlaybackSilencesMusicAndEffectsUnlessARecordingRuns) {
    supply("clip.wav", waveFileOf(std::vector<std::uint8_t>(800, 128), VoiceRecorder::sampleRate));
    EXPECT_TRUE(kit().startPlayVoice("clip.wav", [] {}));
    EXPECT_EQ(volumes(), (std::array<float, 3>{0, 0, 1}));
    kit().finishPlayVoice();
    EXPECT_EQ(volumes(), (std::array<float, 3>{0.8F, 0.6F, 0}));

    store().setBool(VoiceRecorderKit::permissionAskedKey, true);
    const auto recording = attempt();
    ASSERT_NE(recording, nullptr);
    kit().startPlayVoice("clip.wav", [] {});
    kit().finishPlayVoice();
    // Ending the playback does not restore music and effects while the recording runs. They return
    // when the recording ends, and the voice channel then stays at 1.
    EXPECT_EQ(volumes(), (std::array<float, 3>{0, 0, 1})) << "a recording holds the voice channel open";
    step(1.1);
    recording->removeRecorde();
    EXPECT_EQ(volumes(), (std::array<float, 3>{0.8F, 0.6F, 1}));
}

TEST_F(VoiceTest, AnOverlayThatLeavesTheSceneUnfinishedDropsItsRecording) {
    store().setBool(VoiceRecorderKit::permissionAskedKey, true);
    const auto recording = attempt();
    ASSERT_NE(recording, nullptr);
    step(1.5);
    // The overlay leaves without finishing or cancelling, so leaving must itself clear both the
    // kit's flag and the recorder. Otherwise the microphone would stay in use.
    recording->removeFromParent();
    EXPECT_FALSE(kit().bRecordVoice);
    EXPECT_FALSE(VoiceRecorder::getInstance().isRecording());
}

/// Pieces of a clip as the room relays them.
OutPutStream piece(std::uint32_t sender, std::uint32_t clip, std::uint16_t part, std::uint16_t count, std::size_t size,
                   std::size_t declared) {
    // The declared length and the bytes that follow are passed separately, so a caller can build a
    // piece whose header disagrees with its content.
    OutPutStream packet(MDM_GF_FRAME, SUB_GF_USER_VOICE);
    write_netdata(packet, CMD_GF_S_UserVoice{sender, {clip, part, count, 8000, static_cast<std::uint16_t>(declared)}});
    packet.pushbytes(std::vector<std::uint8_t>(size, 100));
    return packet;
}

TEST_F(VoiceTest, ReceivedPiecesMakeOneClipUnderANameOfItsOwnAndBadOnesAreDropped) {
    auto& recorder = VoiceRecorder::getInstance();
    std::vector<SavedVoice> saved;
    const auto deliver = [&](const OutPutStream& packet) {
        InputStream in(packet.build());
        recorder.saveRecordFile(in, [&](SavedVoice voice) { saved.push_back(std::move(voice)); });
    };
    // The second part arrives first. The clip is saved once both are there, as a 44-byte WAV
    // header and 300 + 500 samples.
    deliver(piece(7, 1, 1, 2, 300, 300));
    EXPECT_THAT(saved, IsEmpty());
    deliver(piece(7, 1, 0, 2, 500, 500));
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved[0].senderId, 7U);
    EXPECT_THAT(saved[0].path, testing::EndsWith(".wav"));
    EXPECT_THAT(saved[0].path, testing::StartsWith(files().writablePath())) << "before init() names its folders";
    EXPECT_EQ(readFile(Path(saved[0].path))->size(), 44U + 800U);

    deliver(piece(7, 2, 0, 1, 10, 11));     // says more than it holds
    deliver(piece(7, 3, 1, 1, 10, 10));     // a piece past the count
    deliver(piece(7, 4, 0, 60000, 10, 10)); // far longer than a recording
    EXPECT_EQ(saved.size(), 1U);
    deliver(piece(7, 1, 0, 1, 10, 10));
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_NE(saved[0].path, saved[1].path) << "the same clip id again is saved anew";
}

} // namespace
} // namespace zandrel
