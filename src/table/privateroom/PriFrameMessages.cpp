// The game server's messages about the private table.

#include "account/GlobalUserItem.h"
#include "engine/core/Log.h"
#include "foundation/Notify.h"
#include "protocol/Codec.h"
#include "table/privateroom/PriRoom.h"

namespace zandrel {
namespace {

PriRoom& rooms() {
    return PriRoom::getInstance();
}

} // namespace

void PriFrame::announceDiamonds(std::int64_t diamonds) {
    // Nobody holds fewer than no diamonds: the balance held stays.
    if (diamonds < 0) {
        log::warn("private room: a diamond balance of {} refused", diamonds);
        return;
    }
    // The balance is stored before the notice goes out, so that whoever reads it on the notice
    // finds the new figure. Zero passes the check above.
    login_.tabAccountInfo.lDiamond = diamonds;
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

// Two answers are tied to a request, by createAsked_ and joinInfoAsked_; the other messages are
// taken whenever they come. An unknown sub command, like a foreign main command, is dropped
// without a word.
void PriFrame::onGameSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GR_PERSONAL_TABLE) {
        return;
    }
    switch (sub) {
    case SUB_GR_CREATE_SUCCESS:
        // std::exchange reads the flag and clears it in one step, so one request admits one
        // success: a second finds false and is ignored.
        if (!std::exchange(createAsked_, false)) {
            log::warn("private room: a creation success that answers no creation; ignored");
            break;
        }
        onSubCreateSuccess(body);
        break;
    case SUB_GR_CREATE_FAILURE:
        // A failure also settles the request, so a success that came after it would be refused.
        createAsked_ = false;
        report(pri::Failed{MDM_GR_PERSONAL_TABLE, read_netdata<CMD_GR_CreateFailure>(body).szDescribeString});
        rooms().m_bCreateForOther = false;
        break;
    case SUB_GR_CANCEL_TABLE: report(pri::TableCancelled{read_netdata<CMD_GR_CancelTable>(body)}); break;
    case SUB_GR_CANCEL_REQUEST: report(pri::DismissAsked{read_netdata<CMD_GR_CancelRequest_Result>(body)}); break;
    case SUB_GR_REQUEST_REPLY: report(pri::DismissAnswered{read_netdata<CMD_GR_RequestReply>(body)}); break;
    case SUB_GR_REQUEST_RESULT: report(pri::DismissVoted{read_netdata<CMD_GR_RequestResult>(body)}); break;
    case SUB_GR_WAIT_OVER_TIME: report(pri::DismissWaiting{read_netdata<CMD_GR_WaitOverTime>(body)}); break;
    case SUB_GR_PERSONAL_TABLE_TIP: onSubTableTip(body); break;
    case SUB_GR_PERSONAL_TABLE_END: {
        pri::TableEnd end{read_netdata<CMD_GR_PersonalTableEnd>(body), {}};
        // The game's part is as long as the record says, and no longer than what came.
        const auto special = body.readbytes(static_cast<std::size_t>(std::max(end.record.nSpecialInfoLen, 0)));
        // The bytes are copied into the outcome, which then does not depend on the packet's
        // buffer. The record has to be read first, both to move past it and to learn the length; a
        // negative length counts as zero instead of turning into a huge unsigned size.
        end.special.assign(special.begin(), special.end());
        report(std::move(end));
        if (PriGameTable* table = gameFrame()) {
            table->standUpFrom(true);
        }
        break;
    }
    case SUB_GR_CANCEL_TABLE_RESULT:
        report(pri::HostDismissed{read_netdata<CMD_GR_DissumeTable>(body)});
        closeGameLink();
        break;
    case SUB_GR_CURRECE_ROOMCARD_AND_BEAN: {
        const auto wealth = read_netdata<CMD_GR_CurrenceRoomCardAndBeans>(body);
        announceDiamonds(wealth.lDiamond);
        report(pri::WealthAfterDismiss{wealth});
        break;
    }
    case SUB_GR_CHANGE_CHAIR_COUNT:
        if (body.remaining() >= wireSize<CMD_GR_ChangeChairCount>) {
            const auto count = read_netdata<CMD_GR_ChangeChairCount>(body).dwChairCount;
            // The limit is tested on the full count before it is narrowed to 16 bits; a count of
            // 65540 would otherwise arrive as 4.
            if (PriGameTable* table = gameFrame(); table && count <= Define_Private::PERSONAL_ROOM_CHAIR) {
                table->setTableChairCount(static_cast<std::uint16_t>(count));
            }
        }
        break;
    case SUB_GR_DEAL_CANCEL_INFO: report(pri::DismissState{read_netdata<CMD_GR_DealCancelInfo>(body)}); break;
    case SUB_GR_QUERY_JOIN_INFO_RESULT:
        // Unasked, it would seat the player again, or ask for a password or a fee nobody chose to pay.
        if (!std::exchange(joinInfoAsked_, false)) {
            log::warn("private room: join information that answers no query; ignored");
            break;
        }
        onSubQueryJoinInfoResult(body);
        break;
    case SUB_GF_PERSONAL_MESSAGE: onSubPersonalMessage(body); break;
    default: break;
    }
}

void PriFrame::onSubCreateSuccess(InputStream& body) {
    const auto success = read_netdata<CMD_GR_CreateSuccess>(body);
    PriRoom& manager = rooms();
    manager.m_tabPriData.dwDrawTimeLimit = success.dwDrawTimeLimit;
    manager.m_tabPriData.dwDrawCountLimit = success.dwDrawCountLimit;
    manager.m_tabPriData.dwPersonalRoomID = success.dwPersonalRoomID;
    announceDiamonds(success.lDiamond);
    report(pri::CreateSuccess{success});
    // Without loaded room options the creator counts as not playing. The link stays open only when
    // the creator joins and the play model is not 1; the search action then tells
    // PriRoom::onLoginPriRoomFinish to enter the table.
    const bool creatorPlays = manager.m_tabRoomOption && manager.m_tabRoomOption->cbIsJoinGame != 0;
    if (!creatorPlays || manager.m_bPlayModel == 1) {
        closeGameLink();
    } else {
        manager.m_nLoginAction = PriRoom::L_ACTION::ACT_SEARCHROOM;
    }
}

void PriFrame::onSubTableTip(InputStream& body) {
    const auto tip = read_netdata<CMD_GR_PersonalTableTip>(body);
    PriRoom& manager = rooms();
    // The whole record is replaced, so nothing of an earlier table or of the creation reply
    // survives beside the tip's values.
    manager.m_tabPriData = PriTableData::from(tip);
    manager.m_bIsMyRoomOwner = tip.dwTableOwnerUserID == login_.tabAccountInfo.dwUserID;
    manager.cbIsJoinGame = tip.cbIsJoinGame;
    report(pri::TableTip{tip});
}

void PriFrame::onSubQueryJoinInfoResult(InputStream& body) {
    const auto result = read_netdata<CMD_GR_QueryJoinInfoResult>(body);
    const bool password = result.bRoomPwd == 1;
    PriRoom& manager = rooms();
    // The rule bytes are copied: the packet they came in is gone once this returns.
    const auto rule = body.readbytes(body.remaining());
    manager.m_tabTableRule.assign(rule.begin(), rule.end());
    // AA payment is tested first, so a table with both that and a password goes to the payment
    // layer, with the password flag passed along. A password is asked only of others: the table's
    // owner falls through to the last branch and enters at once.
    if (result.cbPayMode == Define_Private::AA_PAY) {
        manager.popAAPayLayer({.dwRoomId = _roomId,
                               .dwDrawCountLimit = result.dwDrawCountLimit,
                               .lDiamondFee = result.lDiamondFee,
                               .cbPayMode = result.cbPayMode,
                               .bRoomPwd = password,
                               .dwRommerID = result.dwRommerID,
                               .buffer = {rule.begin(), rule.end()}});
    } else if (password && result.dwRommerID != login_.tabAccountInfo.dwUserID) {
        manager.passwdInput();
    } else {
        manager.m_nLoginAction = PriRoom::L_ACTION::ACT_SEARCHROOM;
        manager.showPopWait();
        sendEnterPrivateGame();
    }
}

void PriFrame::onSubPersonalMessage(InputStream& body) {
    const auto message = read_netdata<Personal_Room_Message>(body);
    bool close = true;
    if (message.cbMessageType == PERSONAL_MESSAGE_LEAVE_TABLE) {
        report(pri::RoomMessage{message});
        PriGameTable* table = gameFrame();
        // For a leave message the link closes only if there is a table and its standUpFrom returns
        // true; every other type is reported as a failure and closes the link regardless.
        close = table && table->standUpFrom(true);
    } else {
        report(pri::Failed{MDM_GR_PERSONAL_TABLE, message.szMessage});
    }
    if (close) {
        closeGameLink();
    }
}

} // namespace zandrel
