/*
 * Sends private-room requests to the login server and table commands through the game session, and
 * reports send and link failures to the owner. A login request first stores its operation and
 * arguments, then onConnectCompeleted builds the packet from them, so calling that again repeats
 * the latest request. Table commands need a live game link and do nothing without one. What has
 * been asked is noted at sending, because certain replies count only as answers to a request.
 */
#include "table/privateroom/PriFrame.h"

#include "account/GlobalUserItem.h"
#include "engine/core/Runtime.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Servers.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "table/privateroom/PriRoom.h"

#include <algorithm>

namespace zandrel {
namespace pri {
namespace {

// Finds the position of T by trying the alternatives from 0 upwards at compile time. For Failed in
// Outcome, index 0 is SessionClosed and does not match, so the result is 1. A type that the
// variant lacks runs past the last alternative and does not compile.
template <typename T, typename Variant, std::size_t index = 0>
constexpr std::size_t variantIndex() {
    if constexpr (std::is_same_v<std::variant_alternative_t<index, Variant>, T>) {
        return index;
    } else {
        return variantIndex<T, Variant, index + 1>();
    }
}

} // namespace

bool fromGameServer(const Outcome& outcome) {
    // Either server can refuse, so a failure is told apart by its main command and not by its
    // place in the variant.
    if (const auto* failed = std::get_if<Failed>(&outcome)) {
        return failed->main == MDM_GR_PERSONAL_TABLE;
    }
    // Relies on the order of Outcome: the game server's types start at CreateSuccess, index 12,
    // and run to the end. SharePassword at 8 gives false, TableEnd at 19 gives true. A new outcome
    // must be placed in its own server's group, or it reaches the wrong handler.
    return outcome.index() >= variantIndex<CreateSuccess, Outcome>();
}

} // namespace pri

namespace {

/// A failure code that the service reads as a lost link, like a time-out. No link of this client gives it yet.
constexpr std::uint16_t linkDroppedCode = 6;

PriRoom& rooms() {
    return PriRoom::getInstance();
}

} // namespace

std::uint32_t PriFrame::ownId() const {
    return login_.tabAccountInfo.dwUserID;
}

std::uint32_t PriFrame::currentKind() const {
    // Clamped before the cast, as a kind of -1 would otherwise become 4294967295; it is sent as 0.
    return static_cast<std::uint32_t>(std::max(login_.nCurGameKind, 0));
}

PriGameTable* PriFrame::gameFrame() const {
    // Null when the session has gone or is not a game table. The lock ends with this statement, so
    // the pointer does not keep the session alive: fetch it anew for each command and do not store
    // it.
    return dynamic_cast<PriGameTable*>(_gameFrame.lock().get());
}

// The login server's requests.

void PriFrame::onCreateRoom() {
    _oprateCode = OP_CREATEROOM;
    // Set before the request goes out, so the manager already knows the purpose when an answer
    // arrives.
    rooms().m_nLoginAction = PriRoom::L_ACTION::ACT_CREATEROOM;
    onConnectCompeleted();
}

void PriFrame::onSearchRoom(std::optional<std::uint32_t> roomId) {
    _oprateCode = OP_SEARCHROOM;
    // A missing number is sent as 0. The field is shared with the dismissal and password requests,
    // so roomId() gives the number of whichever came last.
    _roomId = roomId.value_or(0);
    onConnectCompeleted();
}

void PriFrame::onGetRoomParameter() {
    _oprateCode = OP_ROOMPARAM;
    onConnectCompeleted();
}

void PriFrame::onQueryRoomList() {
    _oprateCode = OP_QUERYLIST;
    onConnectCompeleted();
}

void PriFrame::onDissumeRoom(std::optional<std::uint32_t> roomId) {
    _oprateCode = OP_DISSUMEROOM;
    _roomId = roomId.value_or(0);
    onConnectCompeleted();
}

void PriFrame::onQueryJoinList() {
    _oprateCode = OP_QUERYJOINLIST;
    onConnectCompeleted();
}

void PriFrame::onExchangeScore(std::int64_t roomCards) {
    _oprateCode = OP_EXCHANGEROOMCARD;
    _lExchangeRoomCard = roomCards;
    onConnectCompeleted();
}

void PriFrame::onQuerySharePasswd(std::optional<std::uint32_t> roomId) {
    _oprateCode = OP_QUERYSHAREPASSWD;
    _roomId = roomId.value_or(0);
    onConnectCompeleted();
}

void PriFrame::onQueryGoldRoomList() {
    _oprateCode = OP_QUERYGOLDLIST;
    onConnectCompeleted();
}

void PriFrame::onConnectCompeleted() {
    constexpr auto main = MDM_MB_PERSONAL_SERVICE;
    // Only one operation is awaited at a time. A password request sent right after a search takes
    // its place, and the search's reply then no longer counts as asked for.
    awaitedOperation_ = _oprateCode;
    switch (_oprateCode) {
    case OP_CREATEROOM: {
        const PriRoom& manager = rooms();
        const CMD_MB_QueryGameServer request{
            .dwUserID = ownId(),
            .dwKindID = currentKind(),
            .cbIsJoinGame = manager.m_tabRoomOption ? manager.m_tabRoomOption->cbIsJoinGame : std::uint8_t{0},
            .cbPlayMode = manager.m_bPlayModel,
            .dwGroupID = manager.m_CurrentClubID};
        return sendLogin(_oprateCode, makePacket(main, SUB_MB_QUERY_GAME_SERVER, request));
    }
    case OP_SEARCHROOM:
        return sendLogin(_oprateCode,
                         makePacket(main, SUB_MB_SEARCH_SERVER_TABLE, CMD_MB_SerchServerTable{_roomId, currentKind()}));
    case OP_ROOMPARAM: return sendLogin(_oprateCode, PriRoom::getSendQueryRoomParamBuffer());
    case OP_QUERYLIST:
        return sendLogin(_oprateCode,
                         makePacket(main, SUB_MB_QUERY_PERSONAL_ROOM_LIST, CMD_MB_QeuryPersonalRoomList{ownId()}));
    case OP_DISSUMEROOM:
        return sendLogin(_oprateCode,
                         makePacket(main, SUB_MB_DISSUME_SEARCH_SERVER_TABLE, CMD_MB_SearchServerTable{_roomId}));
    case OP_QUERYJOINLIST:
        return sendLogin(_oprateCode,
                         makePacket(main, SUB_GR_USER_QUERY_ROOM_SCORE, CMD_MB_QeuryPersonalRoomList{ownId()}));
    case OP_EXCHANGEROOMCARD:
        return sendLogin(_oprateCode, makePacket(main, SUB_MB_ROOM_CARD_EXCHANGE_TO_SCORE,
                                                 CMD_GP_ExchangeScoreByRoomCard{ownId(), _lExchangeRoomCard,
                                                                                processState().szMachine}));
    case OP_QUERYSHAREPASSWD:
        return sendLogin(_oprateCode, makePacket(main, SUB_MB_QUERY_ROOM_PASSWORD, CMD_MB_SearchServerTable{_roomId}));
    case OP_QUERYGOLDLIST:
        return sendLogin(_oprateCode,
                         makePacket(main, SUB_MB_QUERY_GOLD_ROOM_LIST,
                                    CMD_MB_S_C_QueryGameServer{static_cast<std::uint16_t>(currentKind()), 1, 0}));
    // Reached when the stored code is none of the operations. The wait pop-up has to go as well,
    // since no reply will come to close it.
    default:
        onCloseSocket();
        report(pri::Failed{main, tr("Operation failed!")});
        rooms().dismissPopWait();
    }
}

void PriFrame::sendLogin(std::uint16_t /*sub*/, const OutPutStream& packet) {
    if (!sendSocketData(packet)) {
        // Carries the login server's main command, which keeps this failure away from the table's
        // handler in fromGameServer.
        report(pri::Failed{MDM_MB_PERSONAL_SERVICE, tr("Operation failed!")});
    }
}

// The game server's commands.

bool PriFrame::sendGame(const OutPutStream& packet) {
    PriGameTable* table = gameFrame();
    if (!table || !table->tableLinkUp()) {
        return false;
    }
    // A failed send is reported here and the result is still true: callers learn from it only
    // whether the link was up.
    if (!table->sendTablePacket(packet)) {
        report(pri::Failed{MDM_GR_PERSONAL_TABLE, tr("Operation failed!")});
    }
    return true;
}

void PriFrame::sendGameServerMsg(const OutPutStream& packet) {
    // This entry takes ready-made packets of any kind, so the command is inspected: only a
    // create-table request lets a later creation success be accepted.
    if (sendGame(packet) && packet.getmain() == MDM_GR_PERSONAL_TABLE && packet.getsub() == SUB_GR_CREATE_TABLE) {
        createAsked_ = true;
    }
}

void PriFrame::sendEnterPrivateGame(std::uint32_t roomPassword) {
    PriGameTable* table = gameFrame();
    if (!table || !table->tableLinkUp()) {
        return;
    }
    // The table number is narrowed to the 16 bits that the seating call takes.
    const auto tableId = static_cast<std::uint16_t>(rooms().m_dwTableID);
    std::uint16_t chair = yl::INVALID_CHAIR;
    // Takes the lowest chair without a user. At a table of four with chairs 0 and 1 occupied, that
    // is chair 2. At a full table the chair stays INVALID_CHAIR, and the request is made with that
    // value.
    for (std::uint16_t candidate = 0; candidate < table->tableChairCount(); ++candidate) {
        if (!table->tableUser(tableId, candidate)) {
            chair = candidate;
            break;
        }
    }
    table->sitDownAt(tableId, chair, roomPassword);
    table->sendOption();
}

void PriFrame::sendDissumeGame(std::uint32_t tableId) {
    sendGame(makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_HOSTL_DISSUME_TABLE, CMD_GR_HostDissumeGame{ownId(), tableId}));
}

void PriFrame::sendRequestDissumeGame() {
    // The table is needed here for its own table and chair numbers; sendGame then checks
    // separately that the link is up.
    const PriGameTable* table = gameFrame();
    if (!table) {
        return;
    }
    sendGame(makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_CANCEL_REQUEST,
                        CMD_GR_CancelRequest{ownId(), table->ownTableId(), table->ownChairId()}));
}

void PriFrame::sendRequestReply(std::uint8_t agree) {
    const PriGameTable* table = gameFrame();
    if (!table) {
        return;
    }
    sendGame(makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_REQUEST_REPLY,
                        CMD_GR_RequestReply{ownId(), table->ownTableId(), agree}));
}

void PriFrame::sendQueryJoinInfo(std::uint32_t tableId) {
    // Noted only when the link was up, so a request dropped for want of a connection leaves no
    // answer expected.
    if (sendGame(makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_QUERY_JOIN_INFO, CMD_GR_QueryJoinInfo{ownId(), tableId}))) {
        joinInfoAsked_ = true;
    }
}

void PriFrame::onSocketError(const SocketError& error) {
    Session::onSocketError(error);
    onCloseSocket();
    // While a game is on the screen, a failed login connection is closed without a message, so
    // play is not interrupted. In that case the next login address is not selected either, since
    // this returns before the codes are examined.
    const PriRoomScene* lobby = dynamic_cast<PriRoomScene*>(rooms().getPlazaScene());
    if (lobby && lobby->showsGame()) {
        return;
    }
    // Without a code, the error's own message is shown, or a general network text when it is
    // empty.
    if (!error.code) {
        report(pri::LinkError{error.message.empty() ? tr("network_error3") : error.message});
        return;
    }
    // A coded failure says only what the code means; a time-out also sends the next connection to the next login
    // address. Other codes are left to the closure that follows.
    if (*error.code == yl::SOCKET_ERROR_TIMEOUT) {
        yl::servers().selectNextLogonServer();
        report(pri::LinkError{tr("network_error4")});
    } else if (*error.code == linkDroppedCode) {
        report(pri::LinkError{tr("network_error4")});
    }
}

void PriFrame::closeGameLink() {
    // A link that is already down is left alone, so calling this twice does no more than calling
    // it once.
    if (PriGameTable* table = gameFrame(); table && table->tableLinkUp()) {
        table->closeTableLink();
    }
}

} // namespace zandrel
