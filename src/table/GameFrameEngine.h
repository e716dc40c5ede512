#pragma once

#include "account/UserParts.h"
#include "engine/core/Signal.h"
#include "foundation/ConstantTypes.h"
#include "foundation/MoneyType.h"
#include "net/ReportingSession.h"
#include "table/GameVideo.h"
#include "table/RoomView.h"
#include "table/VoiceQueue.h"
#include "table/privateroom/PriRoomPorts.h"
#include "ui/avatar/Props.h"

namespace zandrel {

class RoomHost;

/// The session with a game server's room. One object serves every room of a lobby visit.
///
/// Its view (`setViewFrame`) is the lobby scene until the player has a seat, and from then on the game's layer, a
/// `RoomView`. It reports `SessionReady` when the logon has finished, and `SessionFailed` with a text to show.
///
/// One made outside the manager has no connection and sends nothing; `onSocketEvent` still drives it.
using RoomOutcome = std::variant<SessionClosed, SessionFailed, SessionReady>;

class GameFrameEngine : public ReportingSession<RoomOutcome>,
                        public PropSender,
                        public VideoTable,
                        public PriGameTable {
public:
    static constexpr bool reusable = true;

    struct ChatResult {
        bool sent = false;
        std::string refusal{}; ///< To show, when the text itself was refused.
    };

    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit GameFrameEngine(SessionManager& manager) : GameFrameEngine(manager, loginState()) {}
    GameFrameEngine(SessionManager& manager, LoginState& login) : ReportingSession(manager), login_(login) {}

    GameFrameEngine& setKindInfo(int kindId, std::int64_t kindVersion);
    /// The lobby scene, a `RoomHost`, or null.
    void setScene(Node* scene);
    void setChatPanel(std::shared_ptr<ChatPanel> panel) { chatPanel_ = std::move(panel); }
    /// Forgets the room. The kind, the scene, the view and the callback stay.
    void onInitData() override;
    void OnResetGameEngine() override;
    /// Logs on to `m_enterServerInfo` of the user record.
    void onLogonRoom();

    void onConnectCompeleted() override;
    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;
    void onSocketError(const SocketError& error) override;

    /// Packets of the main commands that this session does not know, such as that of the private rooms.
    Signal<InputStream> onOtherCommand;

    // The room

    [[nodiscard]] std::uint16_t GetTableCount() const { return room_.config.wTableCount; }
    [[nodiscard]] std::uint16_t GetChairCount() const { return room_.config.wChairCount; }
    [[nodiscard]] std::uint16_t GetServerType() const { return room_.config.wServerType; }
    [[nodiscard]] std::uint32_t GetServerRule() const { return room_.config.dwServerRule; }
    void setChairCount(std::uint16_t count) { room_.config.wChairCount = count; }

    [[nodiscard]] bool OnRoomAllowBankTake() const { return hasRule(SR_ROOM_BANK_TAKE); }
    [[nodiscard]] bool OnGameAllowBankTake() const { return hasRule(SR_GAME_BANK_TAKE); }
    [[nodiscard]] bool OnRoomAllowBankSave() const { return hasRule(SR_ROOM_BANK_SAVE); }
    [[nodiscard]] bool OnGameAllowBankSave() const { return hasRule(SR_GAME_BANK_SAVE); }
    [[nodiscard]] bool OnGameAllowBankTransfer() const { return false; }
    [[nodiscard]] bool IsAllowAvertCheatMode() const { return hasRule(yl::SR_ALLOW_AVERT_CHEAT_MODE); }
    /// Whether the own score here is the lobby's balance.
    [[nodiscard]] bool IsAllowPlazzScoreChange() const;
    /// In such a room an own stand-up only resets the game.
    void setEnterAntiCheatRoom(bool antiCheat) { room_.antiCheat = antiCheat; }

    // Users and seats

    RoomUsers& users() { return users_; }
    /// The recorded players of a replay, with no money, on table 1.
    void seatRecordedPlayers(const std::map<std::uint32_t, CMD_MB_S_QueryVideoInfoResult>& players,
                             std::optional<std::uint16_t> ownChair) override;
    void clearRecordedPlayers() override;
    VoiceQueue& voice() { return voice_; }
    [[nodiscard]] std::optional<UserItem> getTableUserItem(std::uint16_t table, std::uint16_t chair) const {
        return users_.getTableUserItem(table, chair);
    }
    /// In a replay, the user who is watched. Null until the room has sent the record.
    [[nodiscard]] const UserItem* GetMeUserItem() const;
    [[nodiscard]] std::uint16_t GetTableID() const { return room_.table; }
    [[nodiscard]] std::uint16_t GetChairID() const { return room_.chair; }
    void setOwnSeat(std::uint16_t table, std::uint16_t chair);
    /// `index` is the table's id plus 1.
    [[nodiscard]] std::optional<tabTableStatus> getTableInfo(int index) const;
    [[nodiscard]] std::uint16_t GetGameStatus() const { return room_.gameStatus; }
    void SetGameStatus(std::uint16_t status) { room_.gameStatus = status; }
    [[nodiscard]] bool isChangingDesk() const { return room_.changingDesk; }

    // Requests. Each tells whether it was handed to the connection.

    bool SitDown(std::uint16_t table, std::uint16_t chair, const std::string& password = {},
                 std::uint32_t dwpasswd = 0);
    bool QueryChangeChair(std::uint16_t table, std::uint16_t chair);
    bool QueryUserInfo(std::uint16_t table, std::uint16_t chair);
    bool QueryChangeDesk();
    bool StandUp(bool force = true);
    bool SendEncrypt(std::string_view password);
    bool SendUserReady(std::span<const std::uint8_t> body = {});
    bool SendGameOption();
    bool QueryUserProp();
    /// The prop is used on that user as soon as it has been bought.
    bool SendBuyProp(std::uint32_t recvUserId, std::uint32_t propId, std::uint16_t count, std::uint8_t payType);
    bool SendUseProp(std::uint32_t recvUserId, int propId, int count) override;
    ChatResult sendTextChat(std::string_view text, std::uint32_t target = yl::INVALID_USERID,
                            std::uint32_t color = 0xFFFFFF);
    bool sendBrowChat(std::uint16_t index, std::uint32_t target = yl::INVALID_USERID);

    // Leaving. Without a scene these show nothing.

    /// Leaves the game's screen, and has the pop-up chain run once the lobby is back.
    void BackToLobby();
    /// With `Guid_Type::Bankruptcy` it first stands up and closes the connection.
    void onSocketBankruptcy(std::optional<yl::Guid_Type> guidType = {});
    /// Asks whether to move to the room of that level, or else to go back to the lobby.
    void ShowSwitchNext(int kindId, std::optional<int> serverLevel);
    void TakeBaseEnsure();
    static void CompleteWatchTask(int taskId);
    /// Reports a purchase to the attribution service.
    static void setsenderEvent(double rupees);

    // PriGameTable

    [[nodiscard]] bool tableLinkUp() const override { return isSocketServer(); }
    bool sendTablePacket(const OutPutStream& packet) override { return sendSocketData(packet); }
    void closeTableLink() override { onCloseSocket(); }
    [[nodiscard]] std::uint16_t tableChairCount() const override { return GetChairCount(); }
    void setTableChairCount(std::uint16_t count) override { setChairCount(count); }
    [[nodiscard]] std::uint16_t ownTableId() const override { return GetTableID(); }
    [[nodiscard]] std::uint16_t ownChairId() const override { return GetChairID(); }
    [[nodiscard]] const tagMobileUserInfoHead* ownUser() const override { return GetMeUserItem(); }
    [[nodiscard]] std::optional<tagMobileUserInfoHead> tableUser(std::uint16_t table,
                                                                 std::uint16_t chair) const override;
    [[nodiscard]] const tagMobileUserInfoHead* roomUser(std::uint32_t userId) const override {
        return users_.find(userId);
    }
    bool sitDownAt(std::uint16_t table, std::uint16_t chair, std::uint32_t roomPassword) override {
        return SitDown(table, chair, {}, roomPassword);
    }
    bool standUpFrom(bool force) override { return StandUp(force); }
    bool sendOption() override { return SendGameOption(); }
    void setAntiCheatEntry(bool antiCheat) override { setEnterAntiCheatRoom(antiCheat); }

private:
    /// What `onInitData` forgets, besides the users and the voice clips.
    struct Room {
        CMD_GR_ConfigServer config;
        std::map<int, tabTableStatus> tables; ///< By table id.
        std::uint16_t table = yl::INVALID_TABLE;
        std::uint16_t chair = yl::INVALID_CHAIR;
        std::uint16_t gameStatus = 0;
        bool delayEnter = false; ///< A status came before the own record, which has been asked for.
        bool changingDesk = false;
        std::int64_t changeTime = 0; ///< When the last change of table ended, in seconds since the epoch.
        bool antiCheat = false;
    };

    [[nodiscard]] bool hasRule(std::uint32_t rule) const { return (GetServerRule() & rule) != 0; }
    [[nodiscard]] bool hasTable() const { return room_.table != yl::INVALID_TABLE; }
    [[nodiscard]] RoomHost* scene() const;
    /// Ask again after every call on it: the view may have changed or gone.
    [[nodiscard]] RoomView* view() const;
    /// The view while it is the lobby scene.
    [[nodiscard]] RoomHost* lobbyView() const;
    void fail(std::string text) { report(SessionFailed{std::move(text)}); }
    void tellEnterTable();

    // GameFrameEngine.cpp
    void onSocketLogonEvent(std::uint16_t sub, InputStream& body);
    void onSocketLogonFailure(const CMD_GR_LogonFailure& failure);
    void onSocketLogonFinish();
    void onSocketConfigEvent(std::uint16_t sub, InputStream& body);
    void onSocketStatusEvent(std::uint16_t sub, InputStream& body);

    // GameFrameUsers.cpp
    void onSocketUserEvent(std::uint16_t sub, InputStream& body);
    void onSocketUserEnter(const UserItem& received);
    void onOwnRecordAgain(const UserItem& received);
    void onSocketUserScore(const CMD_GR_MobileUserScore& score);
    void onSocketUserStatus(const CMD_GR_UserStatus& message);
    void onOwnStatus(const UserItem& me, const tagUserStatus& before);
    void onOwnStandUp();
    void onSocketReQuestFailure(const CMD_GR_RequestFailure& failure);
    void onSocketRefreshScoreResult(const CMD_GR_RefreshScore& refresh);
    void showGain(Money newBalance);
    void tellScore(UserItem user);

    // GameFrameMessages.cpp
    void onSocketFrameEvent(std::uint16_t sub, InputStream& body);
    void onSocketSystemMessage(const CMD_GF_SystemMessage& message);
    void onRoomClosed();
    void onSocketPush(InputStream& body);
    void onSocketChat(ChatRecord record);
    /// Whether chat, emoji and voice from this user reach the player: the sender is listed and sits at the own table.
    [[nodiscard]] bool isTableMate(std::uint32_t userId) const;
    void onSocketForcedControl(const CMD_GF_ForcedControl& control);
    void onSocketBankruptcyLottery(InputStream& body);
    void onSocketPropEvent(std::uint16_t sub, InputStream& body);
    void onPropUsed(InputStream& body);

    /// The account, the game and room being entered, the private-room and replay flags, the props.
    LoginState& login_;
    std::uint16_t kindId_ = 0;
    std::uint32_t kindVersion_ = 0;
    Weak<Node> scene_;
    Room room_;
    RoomUsers users_;
    VoiceQueue voice_{users_, [this](std::uint32_t senderId) { return isTableMate(senderId); }};
    std::shared_ptr<ChatPanel> chatPanel_;
    std::optional<std::uint32_t> propRecipient_;
};

} // namespace zandrel
