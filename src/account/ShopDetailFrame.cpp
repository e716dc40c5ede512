/*
 * Sends the withdrawal and prop requests and turns their replies into outcomes for the session's
 * owner. Withdrawal requests go through perform(), while a purchase, a use or a bag query tries
 * the game server first and falls back to prepare() when there is no link to one. Replies come in
 * by onSocketEvent() from the login server and by onGameSocketEvent() from a room, and both ways
 * meet in onPurchase() and onBag(). The handlers that change the shared login state do so before
 * they report, so the owner finds the new figures in place.
 */
#include "account/ShopDetailFrame.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/RoomServiceRecords.h"

namespace zandrel {
namespace {

// The codes of the two prop operations that have no request for the login server.
constexpr int OP_PROPERTY_USE = 1;
constexpr int OP_QUERY_BAG = 2;

CMD_GP_C_PropertyUse useOnSelf(std::uint32_t id, std::uint16_t count) {
    return {currentUserId(), currentUserId(), id, count};
}

} // namespace

void ShopDetailFrame::onGetWithdrawInfo() {
    perform(SUB_GP_GET_WITHDRAWINFO, makePacket(MDM_GP_PROPERTY, SUB_GP_GET_WITHDRAWINFO, currentCredentials()));
}

void ShopDetailFrame::onAskWithdraw(const WithdrawRequest& request) {
    const CMD_GP_C_AskWithdraw body{
        .dwUserID = currentUserId(),
        .nAmount = request.amountRupees,
        .cbDrawMode = request.drawmode,
        .szUPI = request.upi,
        .szBankName = request.bank,
        .szIfscCode = request.ifsc,
        .szAccountNumber = request.account,
        .szEmail = request.Email,
        .szMobile = request.Mobile,
        .szDynamicPass = login_.tabAccountInfo.szDynamicPass,
    };
    perform(SUB_GP_ASK_WITHDRAW, makePacket(MDM_GP_PROPERTY, SUB_GP_ASK_WITHDRAW, body));
}

void ShopDetailFrame::onGetWithdrawRecord(int curPage, int pageCapacity, RecordKind showtype) {
    // The chosen sub command serves twice, as the code of the operation and in the packet itself,
    // so the two must stay the same. A value other than ADDCASH_RECORDS asks for withdrawals.
    const std::uint16_t sub = showtype == ADDCASH_RECORDS ? SUB_GP_GET_ADDCASHRECORD : SUB_GP_GET_WITHDRAWRECORD;
    perform(sub, makePacket(MDM_GP_PROPERTY, sub, pageRequest(curPage, pageCapacity)));
}

void ShopDetailFrame::onGetLastPayInfo() {
    perform(SUB_GP_GET_LATPAYINFO, std::nullopt);
}

void ShopDetailFrame::onPropertyBuy(std::uint32_t count, std::uint32_t id, std::uint8_t consumeType) {
    // The body is not const because both servers take the same record with different passwords: a
    // room gets the dynamic one set here.
    CMD_GP_PropertyBuy request{currentUserId(),         id, consumeType, count, login_.tabAccountInfo.szDynamicPass,
                               processState().szMachine};
    if (!sendToRoom(makePacket(MDM_GR_PROPERTY, SUB_GR_GAME_PROPERTY_BUY, request), "发送购买失败！")) {
        // The login server's purchase carries md5Passwd, so the field has to change before
        // makePacket() builds the second packet.
        request.szPassword = login_.md5Passwd;
        prepare(OP_PROPERTY_BUY, makePacket(MDM_GP_PROPERTY, SUB_GP_PROPERTY_BUY, request));
    }
}

void ShopDetailFrame::onPropertyUse(std::uint32_t id, std::uint16_t count) {
    if (!sendToRoom(makePacket(MDM_GR_PROPERTY, SUB_GR_PROPERTY_USE, useOnSelf(id, count)), "发送使用失败！")) {
        // Without a room only the operation's code is prepared, with no packet. The use itself
        // then goes out through sendPropertyUseNoConnect().
        prepare(OP_PROPERTY_USE, std::nullopt);
    }
}

void ShopDetailFrame::onQueryBag() {
    const CMD_GR_C_BackpackProperty request{currentUserId(), login_.md5Passwd};
    if (!sendToRoom(makePacket(MDM_GR_PROPERTY, SUB_GR_PROPERTY_BACKPACK, request), "发送查询失败！")) {
        // As with a use, no packet goes with the code; sendQueryBag() is what asks the login
        // server.
        prepare(OP_QUERY_BAG, std::nullopt);
    }
}

void ShopDetailFrame::sendPropertyUseNoConnect(std::uint32_t id, std::uint16_t count) {
    sendRequest(makePacket(MDM_GP_PROPERTY, SUB_GP_PROPERTY_USE, useOnSelf(id, count)));
}

void ShopDetailFrame::sendQueryBag() {
    sendRequest(makePacket(MDM_GP_PROPERTY, SUB_GP_QUERY_BACKPACKET, CMD_GP_C_BackpackProperty{currentUserId()}));
}

// The result says whether a room was there to take the request, not whether the send worked.
// Callers prepare the login server's way only on false.
bool ShopDetailFrame::sendToRoom(const OutPutStream& request, const char* refusedText) {
    // The session is held weakly, so it may be gone by now. The locked pointer keeps it alive
    // until the send is done.
    const auto room = gameSession_.lock();
    if (!room || !room->isSocketServer()) {
        return false;
    }
    // A refused send is reported here and still counts as handled. Returning false instead would
    // make the caller prepare the same operation after its failure had been reported.
    if (!room->sendSocketData(request)) {
        reportFailed(refusedText);
    }
    return true;
}

std::string ShopDetailFrame::unknownOperationText() const {
    return "未知操作模式！";
}

bool ShopDetailFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    // The claim is checked before anything reads the body, so a reply that belongs to another
    // session passes on unread.
    if (!isClaimed(sub)) {
        return false;
    }
    if (main == MDM_GP_PROPERTY) {
        return onPropertyReply(sub, body);
    }
    if (main == MDM_GP_USER_SERVICE && (sub == SUB_GP_OPERATE_SUCCESS || sub == SUB_GP_OPERATE_FAILURE)) {
        // A generic result names the request it answers in nMessageID, which becomes the code of
        // the outcome. If the body yields no result, nothing is reported and the packet counts as
        // not handled.
        if (const auto result = readOperateResult(body)) {
            report(ShopAnswer{result->nMessageID, result->szDescribe});
            return true;
        }
    }
    return false;
}

// The withdrawal replies return what deliver() says. The others leave the switch by break and
// return false, even after they have been handled here.
bool ShopDetailFrame::onPropertyReply(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GP_GET_WITHDRAWINFO_RESULT: return deliver<WithdrawInfo>(body);
    case SUB_GP_ASK_WITHDRAW_RESULT: return deliver<WithdrawAsked>(body);
    case SUB_GP_GET_WITHDRAWRECORD_RESULT: return deliver<WithdrawRecords>(body);
    case SUB_GP_GET_ADDCASHRECORD_RESULT: return deliver<DepositRecords>(body);
    case SUB_GP_GET_LATPAYINFO_RESULT: return deliver<LastPayInfo>(body);
    // The replies about props pass on to older sessions too.
    case SUB_GP_PROPERTY_BUY_RESULT: onPurchase(read_netdata<CMD_GP_S_PropertySuccess>(body)); break;
    case SUB_GP_QUERY_BACKPACKET_RESULT: onBag(read_netdata<CMD_GP_S_BackpackProperty>(body).items); break;
    // A use through the login server changes no state here and reports nothing.
    case SUB_GP_PROPERTY_USE_RESULT: break;
    case SUB_GP_PROPERTY_FAILURE: reportFailed(read_netdata<CMD_GP_PropertyFailure>(body).szDescribeString); break;
    default: reportFailed(fmt::format("未知命令码：{}-{}", MDM_GP_PROPERTY, sub));
    }
    return false;
}

void ShopDetailFrame::onGameSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    // Packets of a room do not pass the claim check of onSocketEvent(); the main command is the
    // only filter.
    if (main != MDM_GR_PROPERTY) {
        return;
    }
    switch (sub) {
    case SUB_GR_GAME_PROPERTY_BUY_RESULT: onPurchase(read_netdata<CMD_GR_S_PropertyBuyResult>(body)); break;
    case SUB_GR_PROPERTY_BACKPACK_RESULT: onBag(read_netdata<CMD_GR_S_BackpackProperty>(body).items); break;
    case SUB_GR_PROPERTY_USE_RESULT: onRoomUse(body); break;
    case SUB_GR_PROPERTY_FAILURE:
        // This refusal has an outcome of its own, with code 0, while the purchase failure below
        // goes through reportFailed() like a failed send.
        report(RoomPropsRefused{read_netdata<CMD_GR_PropertyFailure>(body).szDescribeString});
        break;
    case SUB_GR_GAME_PROPERTY_FAILURE: reportFailed(read_netdata<CMD_GR_PropertyFailure>(body).szDescribeString); break;
    default: break;
    }
}

void ShopDetailFrame::onRoomUse(InputStream& body) {
    const auto use = read_netdata<CMD_GR_S_PropertyUse>(body);
    // A room tells everyone at the table of each use.
    if (use.dwUserID != currentUserId()) {
        return;
    }
    AccountInfo& account = login_.tabAccountInfo;
    // The member order can only rise: with 3 held, a packet that says 1 leaves 3, and one that
    // says 5 sets 5.
    account.cbMemberOrder = std::max(account.cbMemberOrder, use.cbMemberOrder);
    user().setUserScore(use.Score);
    report(RoomPropsUsed{use.szNotifyContent});
}

// Takes the purchase results of both servers. The diamonds and the score are the server's new
// totals and replace the old ones, while the trumpets come as the number bought.
void ShopDetailFrame::onPurchase(const CMD_GP_S_PropertySuccess& purchase) {
    if (purchase.dwPropID == yl::LARGE_TRUMPET) {
        // Added, not assigned: 5 held and 3 bought make 8. Handling one result twice would count
        // the trumpets twice.
        login_.nLargeTrumpetCount += purchase.dwPropCount;
    }
    login_.tabAccountInfo.lDiamond = purchase.lDiamond;
    user().setUserScore(purchase.lScore);
    report(PropsBought{purchase.szNotifyContent});
}

// A bag row holds the full count, so the trumpets are assigned here where onPurchase() adds to
// them. The owner gets its own copy of all the rows.
void ShopDetailFrame::onBag(const std::vector<tagBagItem>& items) {
    for (const tagBagItem& item : items) {
        if (item._index == yl::LARGE_TRUMPET) {
            login_.nLargeTrumpetCount = item._count;
        }
    }
    report(BagRead{items});
}

} // namespace zandrel
