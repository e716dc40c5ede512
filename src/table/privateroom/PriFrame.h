#pragma once

#include "account/UserParts.h"
#include "net/ReportingSession.h"
#include "protocol/CMD_LogonServer.h"
#include "table/privateroom/PriRoomPorts.h"

#include <variant>

namespace zandrel {

class PriRoom;

/// What the private-room session tells its owner. The records of the login server's replies carry main 200, those of
/// the game server's messages main 210.
namespace pri {

/// A request that could not be sent, or a refusal. `main` names the server that refused.
struct Failed {
    static constexpr int code = SESSION_CB_FAILED;
    std::uint16_t main = MDM_MB_PERSONAL_SERVICE;
    std::string text;
};
/// The connection failed: a text to show, unless a table is on the screen.
struct LinkError {
    static constexpr int code = SESSION_CB_FAILED;
    std::string text;
};

// The login server, main 200.
struct RoomNotFound {
    static constexpr int code = SUB_MB_SEARCH_RESULT;
    CMD_MB_SearchResult record;
    std::string popMsg;
};
struct CreatedRoomsLoaded {
    static constexpr int code = SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT;
};
struct JoinedRoomsLoaded {
    static constexpr int code = SUB_GR_USER_QUERY_ROOM_SCORE_RESULT;
};
struct FeeListLoaded {
    static constexpr int code = SUB_MB_PERSONAL_FEE_PARAMETER;
};
struct ExchangeDone {
    static constexpr int code = SUB_GP_EXCHANGE_ROOM_CARD_RESULT;
    std::string notice;
};
struct SharePassword {
    static constexpr int code = SUB_MB_QUERY_ROOM_PASSWORD_RESULT;
    CMD_MB_QueryRoomPwdResult record;
};
struct CellScoresLoaded {
    static constexpr int code = SUB_MB_PERSONAL_CELL_SCORE;
};
struct RuleLoaded {
    static constexpr int code = SUB_MB_PERSONAL_RULE_RESULT;
};
struct GoldRoomsLoaded {
    static constexpr int code = SUB_MB_QUERY_GOLD_ROOM_LIST_RESULT;
};

// The game server, main 210.
struct CreateSuccess {
    static constexpr int code = SUB_GR_CREATE_SUCCESS;
    CMD_GR_CreateSuccess record;
};
struct TableCancelled {
    static constexpr int code = SUB_GR_CANCEL_TABLE;
    CMD_GR_CancelTable record;
};
struct DismissAsked {
    static constexpr int code = SUB_GR_CANCEL_REQUEST;
    CMD_GR_CancelRequest_Result record;
};
struct DismissAnswered {
    static constexpr int code = SUB_GR_REQUEST_REPLY;
    CMD_GR_RequestReply record;
};
struct DismissVoted {
    static constexpr int code = SUB_GR_REQUEST_RESULT;
    CMD_GR_RequestResult record;
};
struct DismissWaiting {
    static constexpr int code = SUB_GR_WAIT_OVER_TIME;
    CMD_GR_WaitOverTime record;
};
struct TableTip {
    static constexpr int code = SUB_GR_PERSONAL_TABLE_TIP;
    CMD_GR_PersonalTableTip record;
};
struct TableEnd {
    static constexpr int code = SUB_GR_PERSONAL_TABLE_END;
    CMD_GR_PersonalTableEnd record;
    std::vector<std::uint8_t> special; ///< The game's own part, which follows the record.
};
struct HostDismissed {
    static constexpr int code = SUB_GR_CANCEL_TABLE_RESULT;
    CMD_GR_DissumeTable record;
};
struct WealthAfterDismiss {
    static constexpr int code = SUB_GR_CURRECE_ROOMCARD_AND_BEAN;
    CMD_GR_CurrenceRoomCardAndBeans record;
};
struct DismissState {
    static constexpr int code = SUB_GR_DEAL_CANCEL_INFO;
    CMD_GR_DealCancelInfo record;
};
struct RoomMessage {
    static constexpr int code = SUB_GF_PERSONAL_MESSAGE;
    Personal_Room_Message record;
};

using Outcome = std::variant<SessionClosed, Failed, LinkError, RoomNotFound, CreatedRoomsLoaded, JoinedRoomsLoaded,
                             FeeListLoaded, ExchangeDone, SharePassword, CellScoresLoaded, RuleLoaded, GoldRoomsLoaded,
                             CreateSuccess, TableCancelled, DismissAsked, DismissAnswered, DismissVoted, DismissWaiting,
                             TableTip, TableEnd, HostDismissed, WealthAfterDismiss, DismissState, RoomMessage>;

/// Whether the outcome is one of the game server's, which goes to the table's handler.
[[nodiscard]] bool fromGameServer(const Outcome& outcome);

} // namespace pri

/// What joining a table takes, as the every-player-pays screen reads it. It owns the rule bytes that followed.
struct PriJoinInfo {
    std::uint32_t dwRoomId = 0;
    std::uint32_t dwDrawCountLimit = 0;
    std::int64_t lDiamondFee = 0;
    std::uint8_t cbPayMode = Define_Private::ONE_PAY;
    bool bRoomPwd = false;
    std::uint32_t dwRommerID = 0;
    std::vector<std::uint8_t> buffer;
};

/// The session of the private rooms. It asks the login server on the login connection and sends the table's commands
/// through the game session, whose private-room messages it decodes. Results go into the manager first, then to the
/// owner as a `pri::Outcome`.
class PriFrame : public ReportingSession<pri::Outcome> {
public:
    enum Operation : std::uint16_t {
        OP_CREATEROOM = SUB_MB_QUERY_GAME_SERVER,
        OP_SEARCHROOM = SUB_MB_SEARCH_SERVER_TABLE,
        OP_ROOMPARAM = SUB_MB_GET_PERSONAL_PARAMETER,
        OP_QUERYLIST = SUB_MB_QUERY_PERSONAL_ROOM_LIST,
        OP_DISSUMEROOM = SUB_MB_DISSUME_SEARCH_SERVER_TABLE,
        OP_QUERYJOINLIST = SUB_GR_USER_QUERY_ROOM_SCORE,
        OP_EXCHANGEROOMCARD = SUB_MB_ROOM_CARD_EXCHANGE_TO_SCORE,
        OP_QUERYSHAREPASSWD = SUB_MB_QUERY_ROOM_PASSWORD,
        OP_QUERYGOLDLIST = SUB_MB_QUERY_GOLD_ROOM_LIST,
    };

    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit PriFrame(SessionManager& manager) : PriFrame(manager, loginState()) {}
    PriFrame(SessionManager& manager, LoginState& login) : ReportingSession(manager), login_(login) {}

    /// The game session through which the table's commands go. Null forgets it.
    void setGameFrame(std::weak_ptr<Session> gameFrame) { _gameFrame = std::move(gameFrame); }
    [[nodiscard]] PriGameTable* gameFrame() const;
    [[nodiscard]] std::uint32_t roomId() const { return _roomId; }

    // The login server.

    void onCreateRoom();
    void onSearchRoom(std::optional<std::uint32_t> roomId = {});
    void onGetRoomParameter();
    void onQueryRoomList();
    void onDissumeRoom(std::optional<std::uint32_t> roomId = {});
    void onQueryJoinList();
    void onExchangeScore(std::int64_t roomCards);
    void onQuerySharePasswd(std::optional<std::uint32_t> roomId = {});
    void onQueryGoldRoomList();

    // The game server. Each does nothing while the game connection is down.

    void sendGameServerMsg(const OutPutStream& packet);
    void sendEnterPrivateGame(std::uint32_t roomPassword = 0);
    void sendDissumeGame(std::uint32_t tableId = 0);
    void sendRequestDissumeGame();
    void sendRequestReply(std::uint8_t agree);
    void sendQueryJoinInfo(std::uint32_t tableId);

    void onConnectCompeleted() override;
    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;
    void onSocketError(const SocketError& error) override;
    /// A packet that the game session does not handle itself.
    void onGameSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body);

    // The decoders that need no session.
    static bool readRoomOptions(PriRoom& rooms, InputStream& body);
    static void readFeeParameters(PriRoom& rooms, InputStream& body);

private:
    [[nodiscard]] std::uint32_t ownId() const;
    /// The current game kind, none below 0.
    [[nodiscard]] std::uint32_t currentKind() const;
    void announceDiamonds(std::int64_t diamonds);
    void sendLogin(std::uint16_t sub, const OutPutStream& packet);
    /// Sends on the game connection; false, with nothing sent, while it is down.
    bool sendGame(const OutPutStream& packet);

    /// True, once, when the reply answers `operation`, the one awaited; else logs it as unasked.
    bool answers(std::uint16_t operation, std::string_view reply);
    bool onSubGameServerResult(InputStream& body);
    bool onSubSearchRoomResult(InputStream& body);
    void onSubDissumeSearchReasult(InputStream& body);
    void onSubPrivateRoomList(InputStream& body);
    void onSubJoinRoomList(InputStream& body);
    void onSubExchangeRoomCardResult(InputStream& body);
    void onSubRuleResult(InputStream& body);
    bool onSubPrivateGoldRoomList(InputStream& body);

    void onSubCreateSuccess(InputStream& body);
    void onSubTableTip(InputStream& body);
    void onSubQueryJoinInfoResult(InputStream& body);
    void onSubPersonalMessage(InputStream& body);
    void closeGameLink();

    /// The account, its diamonds and room cards, and the current game kind.
    LoginState& login_;
    std::uint16_t _oprateCode = 0;
    std::uint32_t _roomId = 0;
    std::int64_t _lExchangeRoomCard = 0;
    std::weak_ptr<Session> _gameFrame;
    /// A creation success and join information answer only a request of this client's on the game connection.
    bool createAsked_ = false;
    bool joinInfoAsked_ = false;
    /// The operation whose one reply is awaited on the login connection: a room server, a table found, a balance
    /// or a password is taken only in answer to the request for it.
    std::optional<std::uint16_t> awaitedOperation_;
};

} // namespace zandrel
