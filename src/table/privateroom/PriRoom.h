#pragma once

#include "account/PriRoomParam.h"
#include "account/PrivateRoomLists.h"
#include "account/Rooms.h"
#include "account/UserParts.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Singleton.h"
#include "presentation/ModuleRegistry.h"
#include "protocol/Define_Private.h"
#include "protocol/OutPutStream.h"
#include "table/privateroom/PriFrame.h"

#include <map>
#include <set>

namespace zandrel {

class Node;
class Session;

/// A room that the player created, with its times as local seconds since the epoch (0 for no date).
struct PriCreateRecord : tagPersonalRoomInfo {
    std::int64_t createTimeStmp = 0;
    std::int64_t sortTimeStmp = 0; ///< Of the dismissal.
};

/// A room that the player took part in, with the player's own score there.
struct PriJoinRecord : tagQueryPersonalRoomUserScore {
    std::int64_t lScore = 0;
    std::int64_t sortTimeStmp = 0; ///< Of the dismissal.
    std::int64_t sortCreateTimeStmp = 0;
    bool bFlagOnGame = false; ///< Still playing.
    int nOnGameOrder = 0;     ///< 1 while still playing.
};

/// The private table the player is at, from its latest running information.
struct PriTableData {
    std::uint32_t dwTableOwnerUserID = 0;
    std::uint32_t dwDrawCountLimit = 0;
    std::uint32_t dwDrawTimeLimit = 0;
    /// Rounds begun: a tip counts the rounds played out, and the table adds the round that it finds in play.
    std::uint32_t dwPlayCount = 0;
    std::uint32_t dwPlayTime = 0;
    std::int64_t lCellScore = 0;
    std::int64_t lIniScore = 0;
    std::uint32_t dwPersonalRoomID = 0;
    std::uint8_t cbIsJoinGame = 0;
    bool bRoomPwd = false;
    std::uint8_t cbPayMode = Define_Private::ONE_PAY;
    /// Whether `dwPlayCount` has counted the round in play since the last tip.
    bool roundInPlayCounted = false;

    static PriTableData from(const CMD_GR_PersonalTableTip& tip);
};

/// What a share of a room says, from the game package.
struct PriShareDetail {
    std::uint32_t dwRoomID = 0;
    std::uint32_t dwPlayTurnCount = 0;
    std::uint32_t dwRoomDwd = 0; ///< The share password, for invitations.
};
struct PriShareMsg {
    std::string title;
    std::string content;
};

/// A game package's private-room modules, named after its module path ("rummy/"). The create layer is built with the
/// lobby scene, the caller's parameters and a pop-up level; the every-player-pays layer with the manager as its wait
/// host, the join information and a level; the overlay with the game layer.
namespace primodules {

using CreateLayer = Module<Node, Node*, PrivateRoomParam, int>;
using AAPayLayer = Module<Node, PriJoinInfo, int>;
using GameLayer = Module<Node, Node*>;
using ShareText = Module<PriShareMsg, PriShareDetail>;
using LobbyLayer = Module<Node, Node*, int>;

inline constexpr const char* createLayerName = "PriRoomCreateLayer";
inline constexpr const char* aaPayLayerName = "PriRoomAAPayLayer";
inline constexpr const char* gameLayerName = "PriGameLayer";
inline constexpr const char* inviteShareName = "PriRoomCreateLayer.getInviteShareMsg";
inline constexpr const char* copyShareName = "PriRoomCreateLayer.getCopyShareMsg";

/// The lobby's own screens.
inline constexpr LobbyLayer PrivateCreateResLayer{"PrivateCreateResLayer"};
inline constexpr LobbyLayer PrivatePasswdInputLayer{"PrivatePasswdInputLayer"};

/// "rummy." gives "rummy/".
std::string modulePath(const std::string& kindName);

} // namespace primodules

/// The one manager of private rooms: the state that the session, the screens, the tables and the lobby share, the
/// session itself, and the routing of its results to the one bound view. The one instance is also the login lists'
/// `PrivateRoomLists`.
class PriRoom : public Singleton<PriRoom>, public PrivateRoomLists {
public:
    using L_ACTION = Define_Private::tabLoginAction;
    using LAYTAG = Define_Private::tabLayTag;
    using ROOM_STATE = Define_Private::tabRoomState;

    static constexpr const char* NAME_CREATE_LAYER = "__private_create_roome_layername__";
    static constexpr int LAYER_CREATEPRIROOME = LAYTAG::LAYER_CREATEPRIROOME;
    static constexpr const char* CANCEL_DIALOG_NAME = "requestCancelDialog";

    /// Works on the login's part of the user record, which the application's one instance takes from the record.
    PriRoom();
    explicit PriRoom(LoginState& login);
    ~PriRoom() override;

    /// The one instance, made now if there is none, and from then on the runtime's `PrivateRoomLists` as well.
    static PriRoom& getInstance();
    static void destroyInstance();

    // Kept across logouts.
    std::string _gameSearchPath;

    // Forgotten by reSet.
    std::set<int> m_tabPriModeGame;
    std::set<int> m_tabGoldPriModeGame;
    std::set<int> m_tabScorePriModeGame;
    RoomList m_tabPriRoomList;
    std::vector<PriCreateRecord> m_tabCreateRecord;
    bool bIsRoomListEnd = true;
    std::vector<PriJoinRecord> m_tabJoinRecord;
    std::vector<tagGoldPersonalRoomItem> m_tabGoldRoomList;
    bool m_bRoomListFinsh = true;
    PriTableData m_tabPriData;
    std::optional<tagPersonalRoomOption> m_tabRoomOption;
    std::optional<tagPersonalRoomOption> m_tabGoldRoomOption;
    std::vector<tagPersonalTableParameter> m_tabFeeConfigList;
    std::vector<tagPersonalTableParameter> m_tabGoldRoomConfigList;
    std::vector<std::int32_t> m_tabCellScoreList;
    std::vector<std::uint8_t> m_tabRule; ///< The game's own rule bytes of the extra configuration.
    /// The game's rule bytes of the table being played: from its creation, or from its join information.
    std::vector<std::uint8_t> m_tabTableRule;
    bool m_bLimitTimeFree = false;
    bool m_bIsMyRoomOwner = false;
    std::uint8_t cbIsJoinGame = 1;
    std::uint32_t m_dwTableID = yl::INVALID_TABLE;
    L_ACTION m_nLoginAction = L_ACTION::ACT_NULL;
    bool m_bCancelTable = false;
    bool m_bRoomEnd = false;
    std::map<int, std::uint32_t> m_tabJoinGameRecord; ///< Kind to the room left for a while.
    std::function<void(const CMD_MB_QueryRoomPwdResult&)> m_pGetPasswdCallBack;
    std::string m_szPasswd;
    bool m_bCreateForOther = false;
    std::uint8_t m_bPlayModel = 0;
    std::uint32_t m_CurrentClubID = 0;

    /// Asks for the private-room parameters of the current game.
    static OutPutStream getSendQueryRoomParamBuffer();
    /// Local seconds since the epoch, or 0 for a date that is none, such as that of a room still open.
    static std::int64_t localStamp(const SYSTEMTIME& time);

    // State and routing

    void initFrame(Node& scene);
    /// Forgets everything that belongs to a login.
    void reSet();
    void setViewFrame(Node* view);
    [[nodiscard]] Node* getViewFrame() const { return view_.get(); }
    [[nodiscard]] PriFrame* getNetFrame() const { return _priFrame.get(); }
    [[nodiscard]] Node* getPlazaScene() const { return scene_.get(); }
    /// Replaces the dialog maker, which the application installs.
    void setDialogs(std::shared_ptr<PriDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    [[nodiscard]] const tagMobileUserInfoHead* getMeUserItem() const;
    [[nodiscard]] std::optional<std::uint16_t> getChairCount() const;

    void notePrivateRoom(const tagGameServer& room) override;
    void forgetPrivateGames() override;
    void storeRoomList(int kindId, const std::vector<GameRoom>& rooms) override { m_tabPriRoomList[kindId] = rooms; }
    [[nodiscard]] bool isCurrentGameOpenPri(int kindId) const { return m_tabPriModeGame.contains(kindId); }
    [[nodiscard]] bool isCurrentGameOpenPriGold(int kindId) const { return m_tabGoldPriModeGame.contains(kindId); }
    [[nodiscard]] bool isCurrentGameOpenPriScore(int kindId) const { return m_tabScorePriModeGame.contains(kindId); }
    [[nodiscard]] std::optional<GameRoom> getPriRoomByServerID(int serverId) const;

    static bool haveBottomTop(int tag);
    static bool enableQuickStart(int tag) { return !haveBottomTop(tag); }
    /// The lobby's own room list is told apart by its name, `yl::PLAZA_ROOMLIST_LAYER`.
    static bool isRoomListLayer(int tag);
    static bool enableBackBtn(int tag);

    void showPopWait();
    void dismissPopWait();
    /// A text for the player: a toast, or the log when `silent` or without a lobby scene.
    void popMessage(const std::string& message, bool silent = false);
    /// Where the session's results arrive.
    void onOutcome(const pri::Outcome& outcome);

    // Entering and leaving a table

    bool onLoginRoom(std::uint32_t serverId, bool lock = false);
    void onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession);
    void onResetGameFrame(std::weak_ptr<Session> gameSession);
    [[nodiscard]] std::shared_ptr<Session> gameSession() const { return gameSession_.lock(); }
    void onExitPlaza();
    struct EnterPlazaFinish {
        bool locked = false;
        bool updating = false;
        bool loggingOn = false;
    };
    EnterPlazaFinish onEnterPlazaFinish();
    std::optional<bool> onLoginEnterRoomList();
    /// The game session's logon to a private room has finished.
    void onLoginPriRoomFinish();
    std::shared_ptr<Node> getTagLayer(int tag, Node* scene, PrivateRoomParam param = {});
    void enterRoom(Node* scene);
    void exitRoom();
    /// The game's screen becomes the view, with the game package's overlay over it.
    void enterGame(Node& gameLayer, Node* scene = nullptr);
    /// Forgets the table: its data, who owns it and whether its creator plays, its password, the overlay, and
    /// `bPrivateRoom`.
    void exitGame();
    void popAAPayLayer(PriJoinInfo info);
    void passwdInput();
    /// The room refused to seat the player. A refused password is asked for again over the table that waits for it;
    /// the refusal's text is the table's to show.
    void onSitDownRefused();
    /// The player sits at this table of the private room's server: the one to sit down at again after a new logon.
    void noteOwnTable(std::uint16_t tableId) { m_dwTableID = tableId; }
    void queryRoomPasswd(const std::string& roomId, std::function<void(const CMD_MB_QueryRoomPwdResult&)> callback);
    void closeGameSocket();
    void tempLeaveGame(std::optional<int> kindId = {}, std::optional<std::uint32_t> roomId = {});
    [[nodiscard]] PriShareMsg getInviteShareMsg(const PriShareDetail& detail) const;
    [[nodiscard]] PriShareMsg getCopyShareMsg(const PriShareDetail& detail) const;
    [[nodiscard]] Node* priView() const { return priView_.get(); }

    // Table messages, quitting and dismissal

    void onPrivateGameServerMessage(const pri::Outcome& outcome);
    /// `gameStatus` is the table's, 0 while it is idle.
    void queryQuitGame(int gameStatus);
    void queryDismissRoom();
    void onEventUserState(int viewChair, const tagMobileUserInfoHead* user, bool leaving);
    /// The order of the created rooms: open ones first, newest first within a state.
    static void sortCreateRecords(std::vector<PriCreateRecord>& records);
    /// The fee configurations by round limit, those limited by time alone after them by time.
    static void sortFeeConfigs(std::vector<tagPersonalTableParameter>& configs);

private:
    [[nodiscard]] PriRoomScene* scene() const;
    [[nodiscard]] PriRoomView* view() const;
    [[nodiscard]] PriOverlay* overlay() const;
    [[nodiscard]] PriGameTable* table() const;
    [[nodiscard]] bool inGame() const;
    void onLoginServerMessage(const pri::Outcome& outcome);
    // The messages of a private table, one handler each; the kinds of no table message are left alone.
    void onTableMessage(const pri::CreateSuccess& created);
    void onTableMessage(const pri::TableCancelled& cancelled);
    void onTableMessage(const pri::DismissAsked& asked);
    void onTableMessage(const pri::DismissAnswered& answered);
    void onTableMessage(const pri::DismissVoted& voted);
    void onTableMessage(const pri::DismissWaiting& waiting);
    void onTableMessage(const pri::TableTip& tip);
    void onTableMessage(const pri::TableEnd& end);
    void onTableMessage(const pri::HostDismissed& dismissed);
    void onTableMessage(const pri::RoomMessage& message);
    void onTableMessage(const pri::WealthAfterDismiss& wealth);
    void onTableMessage(const pri::DismissState& state);
    template <typename Other>
    void onTableMessage(const Other& /*other*/) {}
    /// The seated user of that id at the table in play, if any.
    [[nodiscard]] const tagMobileUserInfoHead* roomUser(std::uint32_t userId) const;
    [[nodiscard]] PriDismissPanel* dismissPanel() const;
    void forgetLeftRoom();
    /// Adds a dialog to the bound view; null without a view or a dialog maker.
    Node* addDialog(const std::string& text, bool confirmOnly, std::function<void(bool)> answer, int zOrder = 0);
    /// The name of the entered game's module, or none without an entered game.
    [[nodiscard]] std::optional<std::string> packageModule(const char* moduleName, Node* scene) const;

    /// The current game kind, the account's locked room, the entered game and the private-room flags.
    LoginState& login_;
    std::shared_ptr<PriFrame> _priFrame;
    std::shared_ptr<PriDialogs> dialogs_;
    Weak<Node> scene_;
    Weak<Node> view_;
    Weak<Node> priView_;
    Weak<Node> queryDialog_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
