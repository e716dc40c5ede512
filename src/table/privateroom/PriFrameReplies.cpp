// The login server's replies about private rooms.

#include "account/GlobalUserItem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "table/privateroom/PriRoom.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr const char* roomNotFound = "The Table ID does not exist, the room does not exist or has been disbanded!";

PriRoom& rooms() {
    return PriRoom::getInstance();
}

} // namespace

// Lets a reply through only if it matches the one operation awaited, and then forgets the request,
// so that a repeat is refused. An empty optional equals no operation. A mismatch leaves the
// request standing: while a search is awaited, a creation reply is ignored and the search result
// can still come.
bool PriFrame::answers(std::uint16_t operation, std::string_view reply) {
    if (awaitedOperation_ != operation) {
        log::warn("private room: {} that answers no request; ignored", reply);
        return false;
    }
    awaitedOperation_.reset();
    return true;
}

// The result is not a plain sign that the message was handled. It is false for a foreign or
// unknown command and for gold room or option records of a broken length, but also when a creation
// or search reply leads on to a room server.
bool PriFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_MB_PERSONAL_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_MB_QUERY_GAME_SERVER_RESULT: return onSubGameServerResult(body);
    case SUB_MB_SEARCH_RESULT: return onSubSearchRoomResult(body);
    case SUB_MB_PERSONAL_PARAMETER: return readRoomOptions(rooms(), body);
    case SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT: onSubPrivateRoomList(body); return true;
    case SUB_MB_PERSONAL_FEE_PARAMETER:
        readFeeParameters(rooms(), body);
        report(pri::FeeListLoaded{});
        return true;
    case SUB_MB_DISSUME_SEARCH_RESULT: onSubDissumeSearchReasult(body); return true;
    case SUB_GR_USER_QUERY_ROOM_SCORE_RESULT: onSubJoinRoomList(body); return true;
    case SUB_GP_EXCHANGE_ROOM_CARD_RESULT: onSubExchangeRoomCardResult(body); return true;
    case SUB_MB_QUERY_ROOM_PASSWORD_RESULT:
        if (!answers(OP_QUERYSHAREPASSWD, "a room's password")) {
            return true;
        }
        // A cut reply answers the request all the same: the wait ends, and the player hears that it failed.
        if (body.remaining() < wireSize<CMD_MB_QueryRoomPwdResult>) {
            report(pri::Failed{MDM_MB_PERSONAL_SERVICE, tr("Operation failed!")});
            rooms().dismissPopWait();
            return true;
        }
        report(pri::SharePassword{read_netdata<CMD_MB_QueryRoomPwdResult>(body)});
        return true;
    case SUB_MB_PERSONAL_CELL_SCORE: {
        const auto cells = read_netdata<tagPersonalCellScore>(body);
        rooms().m_tabCellScoreList.assign(cells.nCellScore.begin(), cells.nCellScore.end());
        report(pri::CellScoresLoaded{});
        return true;
    }
    case SUB_MB_PERSONAL_RULE_RESULT: onSubRuleResult(body); return true;
    case SUB_MB_QUERY_GOLD_ROOM_LIST_RESULT: return onSubPrivateGoldRoomList(body);
    // The flag makes the next gold room page start a fresh list in onSubPrivateGoldRoomList.
    case SUB_MB_QUERY_GOLD_ROOM_LIST_FINISH: rooms().m_bRoomListFinsh = true; return true;
    case SUB_MB_QUERY_PERSONAL_END: rooms().dismissPopWait(); return true;
    default: return false;
    }
}

bool PriFrame::onSubGameServerResult(InputStream& body) {
    const auto result = read_netdata<CMD_MB_QueryGameServerResult>(body);
    if (!answers(OP_CREATEROOM, "a room server for a new room")) {
        return true;
    }
    // A permission without a server is a refusal too, since there would be nothing to log in to.
    if (!result.bCanCreateRoom || result.dwServerID == 0) {
        report(pri::Failed{MDM_MB_PERSONAL_SERVICE, ExternalFun::getGameLanguage(result.szErrDescrybe)});
        rooms().dismissPopWait();
        return true;
    }
    rooms().onLoginRoom(result.dwServerID);
    return false;
}

bool PriFrame::onSubSearchRoomResult(InputStream& body) {
    const auto result = read_netdata<CMD_MB_SearchResult>(body);
    if (!answers(OP_SEARCHROOM, "a room found")) {
        return true;
    }
    PriRoom& manager = rooms();
    if (result.dwServerID == 0) {
        report(pri::RoomNotFound{result, tr(roomNotFound)});
        // Drops the room noted for this game by PriRoom::tempLeaveGame before the refresh notice
        // goes out; with no note this does nothing.
        manager.m_tabJoinGameRecord.erase(login_.nCurGameKind);
        sendClientNotify(yl::CLIENT_MSG_PRIVATEROOM_REFRESH);
        manager.dismissPopWait();
        return true;
    }
    // The reply is captured by value because the callback is handed to the lobby and may outlast
    // this call. Table, game kind and login action are set before onLoginRoom, which starts the
    // private game; PriRoom::onLoginPriRoomFinish later uses the action and the table to query the
    // join information.
    const auto enter = [result, &login = login_] {
        PriRoom& rooms = PriRoom::getInstance();
        rooms.m_dwTableID = result.dwTableID;
        login.nCurGameKind = static_cast<int>(result.dwKindID);
        rooms.m_nLoginAction = PriRoom::L_ACTION::ACT_QUERYJOININFO;
        rooms.onLoginRoom(result.dwServerID);
    };
    auto* lobby = dynamic_cast<PriRoomScene*>(manager.getPlazaScene());
    if (!lobby) {
        manager.dismissPopWait();
        return true;
    }
    // Only a refusal and an update end the wait here; with current files it stays up for the login
    // that the callback starts.
    switch (lobby->whenGameCurrent(static_cast<int>(result.dwKindID), enter)) {
    case PriRoomScene::GameFiles::Current: return false;
    case PriRoomScene::GameFiles::Updating: manager.dismissPopWait(); return false;
    case PriRoomScene::GameFiles::Refused: manager.dismissPopWait(); return true;
    }
    return true;
}

void PriFrame::onSubDissumeSearchReasult(InputStream& body) {
    const auto result = read_netdata<CMD_MB_DissumeSearchResult>(body);
    if (!answers(OP_DISSUMEROOM, "a room found for its dismissal")) {
        return;
    }
    PriRoom& manager = rooms();
    manager.m_dwTableID = result.dwTableID;
    // This action makes PriRoom::onLoginPriRoomFinish send the dismissal for m_dwTableID instead
    // of entering the table.
    manager.m_nLoginAction = PriRoom::L_ACTION::ACT_DISSUMEROOM;
    manager.onLoginRoom(result.dwServerID);
}

void PriFrame::onSubPrivateRoomList(InputStream& body) {
    PriRoom& manager = rooms();
    // The list comes in pages, and the flag left by the previous page tells whether this one
    // starts a new list. With end flags false and then true, the first page clears the old
    // records, the second adds to them, and the next query clears again.
    if (manager.bIsRoomListEnd) {
        manager.m_tabCreateRecord.clear();
    }
    // The count is the server's: only the items that the body holds are read.
    const auto list = read_netdata<CMD_MB_PersonalRoomInfoList>(body);
    manager.bIsRoomListEnd = list.bListEnd;
    for (const tagPersonalRoomInfo& room : list.PersonalRoomInfo) {
        // A room ID of zero marks the end of the filled items.
        if (room.dwPersonalRoomID == 0) {
            break;
        }
        PriCreateRecord record{room};
        record.createTimeStmp = PriRoom::localStamp(room.sysCreateTime);
        record.sortTimeStmp = PriRoom::localStamp(room.sysDissumeTime);
        manager.m_tabCreateRecord.push_back(std::move(record));
    }
    // Each page is only appended, so the order across pages has to be made again.
    PriRoom::sortCreateRecords(manager.m_tabCreateRecord);
    if (list.bListEnd) {
        onCloseSocket();
        manager.dismissPopWait();
        report(pri::CreatedRoomsLoaded{});
    }
}

void PriFrame::onSubJoinRoomList(InputStream& body) {
    PriRoom& manager = rooms();
    manager.m_tabJoinRecord.clear();
    const std::uint32_t me = login_.tabAccountInfo.dwUserID;
    for (const tagQueryPersonalRoomUserScore& room : readRecords<tagQueryPersonalRoomUserScore>(body)) {
        PriJoinRecord record{room};
        // A player missing from the room's scores gets zero.
        const auto own = std::ranges::find(room.PersonalUserScoreInfo, me, &tagPersonalUserScoreInfo::dwUserID);
        record.lScore = own == room.PersonalUserScoreInfo.end() ? 0 : own->lScore;
        record.sortTimeStmp = PriRoom::localStamp(room.sysDissumeTime);
        record.sortCreateTimeStmp = PriRoom::localStamp(room.sysCreateTime);
        // localStamp gives 0 for a date that is not set, so a room with no dismissal time counts
        // as still running.
        record.bFlagOnGame = record.sortTimeStmp == 0;
        record.nOnGameOrder = record.bFlagOnGame ? 1 : 0;
        manager.m_tabJoinRecord.push_back(std::move(record));
    }
    // Finished rooms come first, the earliest dismissal at the top, and running rooms last: stamps
    // 500, 0 and 300 end up as 300, 500, 0. Running rooms all tie, and the stable sort keeps them
    // in the order they came in.
    std::ranges::stable_sort(manager.m_tabJoinRecord, [](const PriJoinRecord& a, const PriJoinRecord& b) {
        return std::tie(a.nOnGameOrder, a.sortTimeStmp) < std::tie(b.nOnGameOrder, b.sortTimeStmp);
    });
    report(pri::JoinedRoomsLoaded{});
}

bool PriFrame::readRoomOptions(PriRoom& manager, InputStream& body) {
    constexpr std::size_t size = wireSize<tagPersonalRoomOption>;
    // Only whole records are accepted, and the check comes before anything is changed, so a broken
    // body leaves the old options in force. An empty body passes and just drops the gold option.
    if (body.remaining() % size != 0) {
        return false;
    }
    manager.m_tabGoldRoomOption.reset();
    for (const tagPersonalRoomOption& option : readRecords<tagPersonalRoomOption>(body)) {
        if (option.cbPlayMode == 0) {
            manager.m_tabRoomOption = option;
            manager.cbIsJoinGame = option.cbIsJoinGame;
            // The end hour is not part of the free time: from 8 to 12, 11 o'clock still counts and
            // 12 does not.
            const int hour = wallClock().localTime().hour;
            manager.m_bLimitTimeFree = option.wBeginFeeTime <= hour && hour < option.wEndFeeTime;
        } else if (option.cbPlayMode == 1) {
            manager.m_tabGoldRoomOption = option;
        }
    }
    return true;
}

void PriFrame::readFeeParameters(PriRoom& manager, InputStream& body) {
    // Both lists are rebuilt from this one body; a record with a play mode other than 0 or 1 is
    // left out.
    manager.m_tabFeeConfigList.clear();
    manager.m_tabGoldRoomConfigList.clear();
    for (const tagPersonalTableParameter& config : readRecords<tagPersonalTableParameter>(body)) {
        if (config.cbPlayMode == 0) {
            manager.m_tabFeeConfigList.push_back(config);
        } else if (config.cbPlayMode == 1) {
            manager.m_tabGoldRoomConfigList.push_back(config);
        }
    }
    PriRoom::sortFeeConfigs(manager.m_tabFeeConfigList);
}

void PriFrame::onSubExchangeRoomCardResult(InputStream& body) {
    const auto result = read_netdata<CMD_GP_ExchangeRoomCardResult>(body);
    if (!answers(OP_EXCHANGEROOMCARD, "an exchange of room cards")) {
        return;
    }
    // The check stands before both writes, so a bad figure in either balance changes neither. A
    // failed exchange carries on, since only its notice is used.
    if (result.bSuccessed && (result.lCurrScore < 0 || result.lRoomCard < 0)) {
        log::warn("private room: an exchange to {} hundredths and {} room cards refused", result.lCurrScore,
                  result.lRoomCard);
        report(pri::Failed{MDM_MB_PERSONAL_SERVICE, tr("Operation failed!")});
        return;
    }
    if (result.bSuccessed) {
        user().setUserScore(result.lCurrScore);
        login_.tabAccountInfo.lRoomCard = result.lRoomCard;
    }
    report(pri::ExchangeDone{result.szNotifyContent});
}

void PriFrame::onSubRuleResult(InputStream& body) {
    // The general part is read past; the game's own bytes are kept, as a copy, for its create screen.
    body.readbytes(Define_Private::LEN_PERSONAL_OTHER);
    const auto rule = body.readbytes(body.remaining());
    rooms().m_tabRule.assign(rule.begin(), rule.end());
    report(pri::RuleLoaded{});
}

bool PriFrame::onSubPrivateGoldRoomList(InputStream& body) {
    PriRoom& manager = rooms();
    // As with the created rooms, pages add up until the finish message has set the flag. Lowering
    // the flag below keeps the second page from clearing the first.
    if (manager.m_bRoomListFinsh) {
        manager.m_tabGoldRoomList.clear();
    }
    manager.m_bRoomListFinsh = false;
    if (body.remaining() % Define_Private::LEN_GOLDROOMINFO != 0) {
        return false;
    }
    for (tagGoldPersonalRoomItem& item : readRecords<tagGoldPersonalRoomItem>(body)) {
        if (item.RoomInfo.dwPersonalRoomID == 0) {
            break;
        }
        manager.m_tabGoldRoomList.push_back(std::move(item));
    }
    report(pri::GoldRoomsLoaded{});
    return true;
}

} // namespace zandrel
