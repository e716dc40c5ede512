#pragma once

#include "account/UserParts.h"
#include "engine/scene/Node.h"
#include "foundation/MoneyType.h"
#include "table/RoomView.h"
#include "table/privateroom/PriRoomPorts.h"

namespace zandrel {

class GameFrameEngine;
class LobbyHost;
class Marquee;
class RoomHost;
struct MarqueeItem;

/// The base of every game's table controller: seats, the game clock and the ways out. Chairs are the server's and
/// count from 0; seats are the screen's and count from 1, with `yl::INVALID_CHAIR` for none.
///
/// Every way out may remove the controller before it returns.
class GameModel : public Node, public RoomView, public PriRoomView, public PriGameLayerHost {
public:
    struct VideoLayerConfig {
        Vec2 pos; ///< Of the replay's control bar.
        int wChairCount = 0;
        int maskOpacity = 0;
    };

    /// `scene` is the lobby scene. Works on the login's part of the user record, which a game takes from the record.
    GameModel(GameFrameEngine* gameFrame, Node* scene) : GameModel(gameFrame, scene, loginState()) {}
    GameModel(GameFrameEngine* gameFrame, Node* scene, LoginState& login);

    [[nodiscard]] GameFrameEngine& gameFrame() const { return *gameFrame_; }
    // The lobby scene in its two forms. Null when there is none.
    [[nodiscard]] Node* sceneNode() const { return scene_.get(); }
    [[nodiscard]] LobbyHost* lobby() const;
    /// Absent until the first scene message; 0 between hands, and more while the player is in one.
    [[nodiscard]] std::optional<int> gameStatus() const { return gameStatus_; }
    [[nodiscard]] bool isHandRunning() const { return gameStatus_.value_or(0) > 0; }

    // Seats

    [[nodiscard]] std::uint16_t GetMeChairID() const;
    [[nodiscard]] std::uint16_t GetMeTableID() const;
    [[nodiscard]] const UserItem* GetMeUserItem() const;
    [[nodiscard]] virtual int SwitchViewChairID(std::uint16_t chair) const;
    [[nodiscard]] bool IsValidViewID(int seat) const;
    [[nodiscard]] virtual int onGetSitUserNum() const { return 0; }
    [[nodiscard]] virtual const UserItem* getUserInfoByChairID(std::uint16_t /*chair*/) const { return nullptr; }

    // The game clock: one countdown, in whole seconds.

    /// A clock that is running keeps the phase of its ticks.
    virtual void SetGameClock(std::uint16_t chair, int id, int seconds);
    void KillGameClock(bool notView = false);
    [[nodiscard]] int GetClockViewID() const { return clock_ ? clock_->seat : yl::INVALID_CHAIR; }

    // Tools

    bool SendUserReady(std::span<const std::uint8_t> body = {});
    bool SendData(std::uint16_t sub, OutPutStream packet = OutPutStream());
    static std::optional<int> PlaySound(const std::string& path);
    void showPopWait();
    void dismissPopWait();
    static void popBankrupt();

    // Ways out

    /// Always true: the key is dealt with.
    bool onKeyBack();
    /// Asks first, unless the table is idle.
    void onQueryExitGame(bool stayOnScreen = false);
    void onExitTable(bool stayOnScreen = false) override;
    void onExitRoom() override;
    void onChangeDesk();
    [[nodiscard]] std::optional<Money> getCurKindNextEntry() const;
    void SwitchNext(bool higher);

    // What lies over the table

    void onAddGameTrumpet(const MarqueeItem& item);
    void ShowWatchTask(int taskId);
    void showWithDrawTip(bool showClose);
    void removeWithDrawTip();

    // Private rooms and replays

    /// The overlay's dismiss panel, if it has one, is its `PriOverlay::dismissLayer`, or else a child of it named
    /// "_dismissLayer".
    void addPrivateGameLayer(std::shared_ptr<Node> layer) override;
    [[nodiscard]] Node* privateLayer() const { return privateLayer_.get(); }
    [[nodiscard]] virtual int priGameLayerZorder() const;
    void addVideoControlLayer(std::shared_ptr<Node> layer);
    [[nodiscard]] virtual std::optional<VideoLayerConfig> getVideoLayerConfig() const { return {}; }
    // A vote on dismissing a private room. True when the game has shown it itself.
    virtual bool onCancellApply(const UserItem& /*user*/, bool /*agrees*/) { return false; }
    virtual bool onCancelResult(bool /*dismissed*/) { return false; }

    // PriRoomView

    bool onCancellApply(const tagMobileUserInfoHead& user, const CMD_GR_RequestReply& reply) override;
    bool onCancelResult(const CMD_GR_RequestResult& result) override { return onCancelResult(result.cbResult != 0); }
    [[nodiscard]] std::optional<int> priLayerZorder() const override { return priGameLayerZorder(); }

    // RoomView

    void OnResetGameEngine() override { KillGameClock(); }
    void onLinkLost() override { stopStepsAndClock(); }
    void onReQueryFailure(int code, const std::string& text) override;
    void onEventUserEnter(std::uint16_t table, std::uint16_t chair, const UserItem& user) override;
    void onEventUserStatus(const UserItem& user, const tagUserStatus& now, const tagUserStatus& before) override;
    void onEventUserScore(const UserItem& user) override;
    void onEventGetCoupon(const CMD_GR_GET_COUPON& coupon) override;

protected:
    void ctor() override;
    void onCleanup() override;

    /// The login's part of the user record that the game works on.
    [[nodiscard]] LoginState& loginPart() const { return login_; }

    [[nodiscard]] virtual std::optional<int> getGameKind() const { return {}; }
    /// Adds the game's view as a child.
    virtual Node* CreateView() { return nullptr; }
    /// The question that confirms leaving a running hand: a game that knows what leaving costs at the moment says so.
    [[nodiscard]] virtual std::string leaveHandQuestion() const;
    virtual void OnInitGameEngine() {}
    /// Each second, with the time left. True stops the clock early.
    virtual bool OnEventGameClockInfo(std::uint16_t /*chair*/, int /*seconds*/, int /*id*/) { return false; }
    virtual void onUserVoiceStart(const UserItem& /*user*/, const std::string& /*path*/) {}
    virtual void onUserVoiceEnded(const UserItem& /*user*/, const std::string& /*path*/) {}

    // What the base asks of the game's view.
    virtual void OnUpdateUser(int /*seat*/, const UserItem* /*user*/) {}
    virtual void OnUpdataClockView(int /*seat*/, int /*seconds*/) {}
    virtual void addToRootLayer(std::shared_ptr<Node> layer, int zOrder);
    virtual void placePrivateLayer(std::shared_ptr<Node> layer);
    [[nodiscard]] virtual std::shared_ptr<Marquee> createMarquee() const;

    /// Until the cleanup. A downloaded copy of the folder goes before the packaged one.
    void addResourceFolder(const std::string& folder, bool front);
    [[nodiscard]] RoomHost* host() const;
    void setGameStatus(int status) { gameStatus_ = status; }
    /// The seat of `chair` at a table of `chairCount`, where the own chair has the seat after the middle.
    [[nodiscard]] int seatAmong(int chairCount, std::uint16_t chair) const;

private:
    struct GameClock {
        std::uint16_t chair;
        int seat;
        int id;
        int seconds;
    };

    void setSearchPath();
    void listen();
    void OnClockUpdata();
    void showClock();
    void redrawSeat(std::uint16_t table, std::uint16_t chair, const UserItem& user);
    void stopStepsAndClock();
    void closeRoom();
    void onExitConfirmed(bool stayOnScreen);
    void onRunError();
    Node& viewNode();

    /// The room entered, the player's status and balance, the private-room, replay and reconnection flags.
    LoginState& login_;
    std::shared_ptr<GameFrameEngine> gameFrame_;
    Weak<Node> scene_;
    Weak<Node> gameView_;
    std::vector<std::string> searchPaths_;
    std::optional<int> gameStatus_;
    std::optional<GameClock> clock_;
    Subscription clockTicks_;
    Weak<Node> queryDialog_;
    Weak<Node> privateLayer_;
    Weak<Marquee> marquee_;
    std::optional<double> lastRecovery_;
};

} // namespace zandrel
