/*
 * Runs a real game session between a scripted lobby and a sandbox server that answers only
 * heartbeats, so that the test decides what the session hears. The constructor fills in the
 * account, opens the session with the lobby as scene and view, and waits until the logon has
 * reached the server. After that, packets go in through hear, which calls the session directly,
 * while its own requests travel over the connection and are fetched with takeSent. Outcomes gather
 * in reports, and calls to the lobby in a list of its own.
 */
#pragma once

#include "account/GlobalUserItem.h"
#include "engine/scene/Label.h"
#include "foundation/SceneTags.h"
#include "net/SessionManager.h"
#include "protocol/Heartbeat.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SandboxTest.h"
#include "ui/RoomHost.h"

namespace zandrel {

/// The least of a lobby scene: it shows a game's layer when the player is seated, and notes what it is asked.
class ScriptedLobby : public Node, public RoomHost {
public:
    // Must be set before the player is seated, since calling an empty std::function throws.
    std::function<std::shared_ptr<GameModel>()> makeGame;
    std::shared_ptr<GameFrameEngine> session;
    // Doesn't own the layer. Whether it is set decides between the game's tag and the plaza's.
    Weak<GameModel> game;
    std::function<void()> backToLobbyStep;

    std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }
    [[nodiscard]] bool isWaiting() const { return waiting_; }

    void onEnterTable() override {
        // Being seated again keeps the layer that is there and only makes it the session's view
        // once more.
        if (!game) {
            game = addChild(makeGame());
        }
        session->setViewFrame(game.get());
    }
    void onKeyBack() override {
        calls_.emplace_back("back");
        // The session may still have the game as its view, so it is closed and cut off from the
        // scene first, and the layer goes last.
        session->onCloseSocket();
        session->setScene(nullptr);
        if (game) {
            game->removeFromParent();
        }
    }
    void showPopWait() override { waiting_ = true; }
    // Ends both kinds of waiting. Showing a reconnect doesn't set the plain one, so isWaiting can
    // be false meanwhile.
    void dismissPopWait() override { waiting_ = reconnecting_ = false; }
    void showReConnect() override { reconnecting_ = true; }
    [[nodiscard]] bool isReconnecting() const override { return reconnecting_; }
    [[nodiscard]] std::optional<yl::SceneTag> getCurrentTag() const override {
        return game ? yl::SCENE_GAME : yl::SCENE_PLAZA;
    }
    [[nodiscard]] Node* getCurrentLayer() const override { return game.get(); }
    [[nodiscard]] const GameEntry* getEnterGameInfo() const override { return nullptr; }
    [[nodiscard]] std::optional<Money> getCurKindNextEntry() const override { return {}; }
    void setBackToLobbyGetUserResultSuccCallback(std::function<void()> step) override { backToLobbyStep = step; }
    void logonRoomByServerLevel(std::optional<int> level) override {
        // No level is noted as 0, just like level 0 itself.
        calls_.push_back("level " + std::to_string(level.value_or(0)));
    }
    void logonRoomByLockServerID() override { calls_.emplace_back("locked room"); }
    void onStartGame() override { calls_.emplace_back("start"); }
    void onReQueryFailure(int, const std::string& text) override { calls_.push_back("refused " + text); }
    void onChangeShowMode(std::optional<yl::SceneTag>) override { calls_.emplace_back("switch"); }
    void exitPlaza(bool, bool) override { calls_.emplace_back("exit"); }
    void TakeBaseEnsure() override {}
    void SwitchNext(bool) override {}

private:
    std::vector<std::string> calls_;
    bool waiting_ = false;
    bool reconnecting_ = false;
};

/// A room session that has sent its logon to a server which says only what the test makes it say.
class RoomTest : public WithSandbox<EngineTest> {
protected:
    static constexpr std::uint32_t me = 7;
    static constexpr std::uint16_t myTable = 3;
    static constexpr std::uint16_t myChair = 2;
    static constexpr tagUserStatus standing{yl::INVALID_TABLE, yl::INVALID_CHAIR, yl::US_FREE};
    using Calls = std::vector<std::string>;

    RoomTest() {
        user().tabAccountInfo.dwUserID = me;
        user().tabAccountInfo.szDynamicPass = "credential";
        user().tabAccountInfo.lUserScore = 5000;
        user().nCurGameKind = 57;
        user().m_enterServerInfo.emplace().wKindID = 57;
        // Connected before the session opens; otherwise the logon could arrive unnoted and the
        // wait below would run out.
        room.onPacket.connect([this](sandbox::Link&, InputStream packet) { note(packet); }).detach();

        session = SessionManager::getInstance().createGameSession<GameFrameEngine>(
            {"127.0.0.1", room.port()}, [this](const RoomOutcome& outcome) { reports.push_back(outcome); }, lobby);
        lobby->session = session;
        session->setScene(lobby);
        session->setKindInfo(57, 0x01020304).setViewFrame(lobby);
        session->onLogonRoom();
        // The logon stays in the list, so a test can still look at it with takeSent.
        EXPECT_TRUE(stepUntil([this] { return !sent_.empty(); }));
    }

    /// Hands the session a packet at once.
    void hear(const OutPutStream& packet) {
        InputStream body(packet.build());
        EXPECT_FALSE(session->onSocketEvent(packet.getmain(), packet.getsub(), body));
    }
    template <typename... Parts>
    void hear(std::uint16_t main, std::uint16_t sub, const Parts&... parts) {
        hear(makePacket(main, sub, parts...));
    }
    static tagMobileUserInfoHead userAt(std::uint32_t id, tagUserStatus seat, Money score = 5000) {
        return {.dwUserID = id,
                .wTableID = seat.wTableID,
                .wChairID = seat.wChairID,
                .cbUserStatus = seat.cbUserStatus,
                .lScore = score,
                .szNickName = "user" + std::to_string(id)};
    }
    void enters(std::uint32_t id, tagUserStatus seat) { hear(MDM_GR_USER, SUB_GR_USER_ENTER, userAt(id, seat)); }
    // Carries only the id and the seat; name and score come with enters, which sitDown therefore
    // calls first.
    void moves(std::uint32_t id, tagUserStatus seat) {
        hear(MDM_GR_USER, SUB_GR_USER_STATUS, CMD_GR_UserStatus{id, seat});
    }

    /// The usual logon up to the seat, after which the calls, reports and requests so far are forgotten.
    void sitDown(std::uint16_t chairs = 6) {
        // The order is that of a logon: the room's configuration, the player's own entry without a
        // seat, the end of the logon, then the move to table 3, chair 2. The number of chairs has
        // to be above 2 for that seat to exist.
        hear(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, CMD_GR_ConfigServer{8, chairs, yl::GAME_GENRE_GOLD});
        enters(me, standing);
        hear(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
        moves(me, {myTable, myChair, yl::US_SIT});
        takeSent();
        reports.clear();
    }

    struct Sent {
        std::uint16_t sub;
        Bytes body;
    };
    /// What has reached the server since the last call, heartbeats aside.
    std::vector<Sent> takeSent() {
        // Requests need a moment to arrive. Without this step a late one would turn up in the next
        // call's result.
        step(0.1);
        return std::exchange(sent_, {});
    }
    // Empties the list as well, so the bodies of these requests are gone afterwards.
    std::vector<int> takeSubs() {
        std::vector<int> subs;
        for (const Sent& request : takeSent()) {
            subs.push_back(request.sub);
        }
        return subs;
    }
    static std::string toast() {
        const auto* label = scene().find<Label>("toast_lab");
        // No toast and a toast without text give the same result.
        return label ? label->text() : "";
    }
    void answerDialog(bool confirm) {
        // The first step gives the dialog time to open before its button is looked up, the second
        // gives the answer time to take effect.
        step(0.5);
        tap(*scene().require(confirm ? "btn_sure" : "btn_cancel"));
        step(0.5);
    }

    // Port 0 lets the system choose a free one, which the constructor reads back. Members are set
    // up before the constructor's body, so the room already listens when the session connects.
    sandbox::PacketServer& room = server.listen("room", 0);
    ScriptedLobby* lobby = scene().add<ScriptedLobby>();
    std::shared_ptr<GameFrameEngine> session;
    std::vector<RoomOutcome> reports;

private:
    void note(InputStream packet) {
        // Answered here and kept out of the list, where heartbeats would turn up at moments that
        // no test controls.
        if (packet.getsub() == gameHeartbeat.request) {
            // The newest link is the one in use after a reconnect.
            room.links().back()->send(gameHeartbeat.main, gameHeartbeat.reply);
            return;
        }
        // Only what is left to read is copied, into bytes that outlast the packet.
        const auto body = packet.readbytes(packet.remaining());
        sent_.push_back({packet.getsub(), {body.begin(), body.end()}});
    }

    std::vector<Sent> sent_;
};

} // namespace zandrel
