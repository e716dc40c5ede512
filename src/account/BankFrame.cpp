/*
 * Sends the safe box's requests and turns the answers, from the login server or a room, into
 * stored balances and reported outcomes. A request made through `perform` sets the latest
 * operation, and handlers compare `operateCode` with it to drop answers nobody asked for. A
 * password waits in `pendingPassword_` until an answer accepts or drops it. A transfer takes two
 * steps that share `transfer_`: `onTransferScore` looks up the receiver, then `sendTransferScore`,
 * or `sendRoomTransfer` inside a room, moves the money.
 */
#include "account/BankFrame.h"

#include "account/SavedLogin.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Log.h"
#include "engine/io/Digest.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/RoomServiceRecords.h"

namespace zandrel {
namespace {

using ExternalFun::getGameLanguage;

// Serves the login server's replies and the room's alike. Callers run `refusesBalances` first, so
// a negative balance does not get this far.
template <typename Reply>
void storeBalances(AccountInfo& account, const Reply& reply) {
    account.lUserScore = reply.lUserScore;
    account.lUserInsure = reply.lUserInsure;
}

// Shared by `onGetBankInfo` and `sendGetBankInfo`, which differ only in how they send it.
OutPutStream bankInfoRequest() {
    return userServiceRequest(SUB_GP_QUERY_INSURE_INFO, currentCredentials());
}

} // namespace

std::string BankFrame::usePassword(const std::string& password) {
    // Replaces a password that still waits, so only the latest one can be accepted.
    pendingPassword_ = password;
    return md5Hex(password);
}

void BankFrame::acceptPassword() {
    // The exchange empties the pending password, so one answer uses it up. With none pending, as
    // after a deposit, the remembered password stays.
    if (auto password = std::exchange(pendingPassword_, std::nullopt)) {
        savedLogin().thirdPartyData.strBankPass = std::move(*password);
    }
}

void BankFrame::forgetPassword() {
    auto& data = savedLogin().thirdPartyData;
    data.strBankPass.clear();
    data.enableBankPass = false;
}

void BankFrame::onEnableBank(const std::string& szPassword) {
    const auto [id, pass] = currentCredentials();
    // `usePassword` runs while the request is built, so the password is already pending when the
    // request goes out.
    const CMD_GP_UserEnableInsure request{id, pass, usePassword(szPassword), processState().szMachine};
    perform(OP_ENABLE_BANK, userServiceRequest(SUB_GP_USER_ENABLE_INSURE, request));
}

void BankFrame::onSaveScore(Money lScore) {
    // A deposit carries no password. One left over from an unanswered request would otherwise be
    // remembered when this deposit succeeds.
    pendingPassword_.reset();
    const CMD_GP_UserSaveScore request{currentUserId(), lScore, processState().szMachine};
    perform(OP_SAVE_SCORE, userServiceRequest(SUB_GP_USER_SAVE_SCORE, request));
}

void BankFrame::onTakeScore(Money lScore, const std::string& szPassword) {
    const CMD_GP_UserTakeScore request{currentUserId(), lScore, usePassword(szPassword), processState().szMachine};
    perform(OP_TAKE_SCORE, userServiceRequest(SUB_GP_USER_TAKE_SCORE, request));
}

void BankFrame::onTransferScore(Money lScore, const std::string& target, const std::string& szPassword,
                                std::string szRemark) {
    // Replacing the whole record also sets `targetGameId` back to 0, so an earlier receiver does
    // not carry over to this transfer. The digest is kept because the second step needs it again.
    transfer_ = {.amount = lScore, .passwordDigest = usePassword(szPassword), .remark = std::move(szRemark)};
    const CMD_GP_QueryUserInfoRequest request{.szTarget = target};
    perform(OP_QUERY_USER, userServiceRequest(SUB_GP_QUERY_USER_INFO_REQUEST, request));
}

void BankFrame::sendTransferScore() {
    // Needs both earlier steps: the amount, digest and remark come from `onTransferScore`, the
    // receiver from the answer to its query.
    const CMD_GP_UserTransferScore request{
        .dwUserID = currentUserId(),
        .lTransferScore = transfer_.amount,
        .szInsurePass = transfer_.passwordDigest,
        .dwTargetGameID = transfer_.targetGameId,
        .szMachineID = processState().szMachine,
        .szTransRemark = transfer_.remark,
    };
    perform(OP_SEND_SCORE, userServiceRequest(SUB_GP_USER_TRANSFER_SCORE, request));
}

void BankFrame::onGetBankInfo() {
    perform(OP_GET_BANKINFO, bankInfoRequest());
}

void BankFrame::sendGetBankInfo() {
    // `operateCode` has to stay as it is: a refresh during a withdrawal would otherwise make
    // `onSuccess` ignore the withdrawal's answer.
    sendRequest(bankInfoRequest());
}

void BankFrame::onEditPassWord(const std::string& szMobile, const std::string& szCode, const std::string& newPassWord) {
    pendingPassword_.reset();
    // The new password is digested without `usePassword`, because success makes `onOperateResult`
    // forget the remembered password instead of storing this one.
    const CMD_GP_ModifyInsurePass request{currentUserId(), szMobile, szCode, md5Hex(newPassWord)};
    perform(OP_EDIT_PASSWORD, userServiceRequest(SUB_GP_MODIFY_INSURE_PASS, request));
}

bool BankFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_GP_OPERATE_SUCCESS: return onOperateResult(true, body);
    case SUB_GP_OPERATE_FAILURE: return onOperateResult(false, body);
    case SUB_GP_USER_INSURE_INFO: onBankInfo(read_netdata<CMD_GP_UserInsureInfo>(body)); return true;
    case SUB_GP_USER_INSURE_SUCCESS: onSuccess(read_netdata<CMD_GP_UserInsureSuccess>(body)); return true;
    case SUB_GP_USER_INSURE_FAILURE: onFailure(read_netdata<CMD_GP_UserInsureFailure>(body)); return true;
    case SUB_GP_USER_INSURE_ENABLE_RESULT:
        onEnableResult(OP_ENABLE_BANK, read_netdata<CMD_GP_UserInsureEnableResult>(body));
        return true;
    case SUB_GP_QUERY_USER_INFO_RESULT: {
        const auto target = read_netdata<CMD_GP_UserTransferUserInfo>(body);
        // Unasked, it would offer to send money to whomever it names.
        if (operateCode() != static_cast<int>(OP_QUERY_USER)) {
            log::warn("safe box: a transfer's receiver that no transfer asked for; ignored");
            return true;
        }
        // Set before the report, since whoever receives it may call `sendTransferScore` at once.
        transfer_.targetGameId = target.dwTargetGameID;
        report(BankTransferTarget{target});
        return true;
    }
    default: return false;
    }
}

void BankFrame::onGameSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GR_INSURE) {
        return;
    }
    switch (sub) {
    case SUB_GR_USER_INSURE_INFO: onBankInfo(read_netdata<CMD_GR_S_UserInsureInfo>(body)); break;
    case SUB_GR_USER_INSURE_FAILURE: onFailure(read_netdata<CMD_GR_S_UserInsureFailure>(body)); break;
    case SUB_GR_USER_INSURE_SUCCESS: {
        const auto success = read_netdata<CMD_GR_S_UserInsureSuccess>(body);
        if (refusesBalances(success.lUserScore, success.lUserInsure, "room's success")) {
            break;
        }
        storeBalances(login_.tabAccountInfo, success);
        acceptPassword();
        sendUserInfo(yl::VT_MSG_USERWEALTH);
        report(BankMoved{tr("Operation succeeded")});
        break;
    }
    case SUB_GR_USER_TRANSFER_USER_INFO:
        // Only the account name is taken from the reply; the amount and the digest are those that
        // `onTransferScore` left in `transfer_`.
        sendRoomTransfer(read_netdata<CMD_GR_S_UserTransferUserInfo>(body).szAccounts);
        break;
    case SUB_GR_USER_INSURE_ENABLE_RESULT:
        // The room's answer counts only while `OP_ENABLE_BANK_GAME` is the latest operation; an
        // enabling sent to the login server does not match it.
        onEnableResult(OP_ENABLE_BANK_GAME, read_netdata<CMD_GR_S_UserInsureEnableResult>(body));
        break;
    default: break;
    }
}

bool BankFrame::onOperateResult(bool succeeded, InputStream& body) {
    const auto result = readOperateResult(body);
    // A body that cannot be read counts as not handled, and nothing is shown.
    if (!result) {
        return false;
    }
    toastServerText(result->szDescribe);
    // Generic successes share one packet, so the message id has to tell a password change from the
    // rest. Others end with the toast.
    if (succeeded && result->nMessageID == SUB_GP_MODIFY_INSURE_PASS_RESULT) {
        forgetPassword();
        report(BankPasswordChanged{});
    }
    return true;
}

bool BankFrame::refusesBalances(Money score, Money insure, std::string_view reply) {
    // Zero passes, as an empty box is normal. One negative balance refuses the pair: with 500 in
    // hand and -1 in the box, neither is stored.
    if (score >= 0 && insure >= 0) {
        return false;
    }
    log::warn("safe box: a {} with balances below zero ({} hundredths in hand, {} in the box) refused", reply, score,
              insure);
    // A refused answer does not count as the server's acceptance, so the password must not wait
    // for a later success.
    pendingPassword_.reset();
    report(SessionFailed{tr("bank_balances_refused")});
    return true;
}

void BankFrame::onBankInfo(const CMD_GP_UserInsureInfo& info) {
    // The latest operation is not checked here: `sendGetBankInfo` does not set it, and a room's
    // information arrives through this method too.
    if (refusesBalances(info.lUserScore, info.lUserInsure, "bank information")) {
        return;
    }
    storeBalances(login_.tabAccountInfo, info);
    report(BankInfo{info});
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

void BankFrame::onSuccess(const CMD_GP_UserInsureSuccess& success) {
    // The user is compared first, so a success for another account is dropped without a failure
    // being reported, whatever its balances.
    if (success.dwUserID != currentUserId() || refusesBalances(success.lUserScore, success.lUserInsure, "success")) {
        return;
    }
    // Only these three operations move money. Once another operation has become the latest, a late
    // success is logged and changes neither balances nor password.
    const auto code = operateCode();
    if (code != static_cast<int>(OP_SAVE_SCORE) && code != static_cast<int>(OP_TAKE_SCORE) &&
        code != static_cast<int>(OP_SEND_SCORE)) {
        log::warn("safe box: a success that no deposit, withdrawal or transfer asked for; ignored");
        return;
    }
    // The balances and the password are in place before anyone is told, so a listener that reads
    // the record finds the new values.
    storeBalances(login_.tabAccountInfo, success);
    acceptPassword();
    report(BankMoved{tr("Operation succeeded")});
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

void BankFrame::onFailure(const CMD_GP_UserInsureFailure& failure) {
    // Whichever request failed, its password was not accepted and must not be remembered by a
    // later success.
    pendingPassword_.reset();
    report(SessionFailed{getGameLanguage(failure.szDescribeString)});
}

void BankFrame::onEnableResult(Operation code, const CMD_GP_UserInsureEnableResult& result) {
    // The box is open or it is not: a screen would neither offer to open it nor ask for its balances.
    if (result.cbInsureEnabled > 1) {
        log::warn("safe box: an enable result with the flag {} refused", result.cbInsureEnabled);
        pendingPassword_.reset();
        report(SessionFailed{tr("Operation failed")});
        return;
    }
    // Unasked, it would open a box nobody opened or show an open one as closed.
    if (operateCode() != static_cast<int>(code)) {
        log::warn("safe box: an enable result that no enabling asked for; ignored");
        return;
    }
    // Written before the report, because `BankEnabled` carries no flag and its receiver reads the
    // result from the record.
    login_.tabAccountInfo.cbInsureEnabled = result.cbInsureEnabled;
    if (result.cbInsureEnabled != 0) {
        acceptPassword();
    } else {
        pendingPassword_.reset();
    }
    // Closes the connection only for the login server's refusal. A room's result came over the
    // game session, which this class does not own. The outcome is reported in both cases.
    if (code == OP_ENABLE_BANK && result.cbInsureEnabled == 0) {
        onCloseSocket();
    }
    report(BankEnabled{code, getGameLanguage(result.szDescribeString)});
}

void BankFrame::sendRoomTransfer(const std::string& targetAccount) {
    // A room names the receiver by account, where `sendTransferScore` uses the game id, and it
    // also wants the dynamic password from the login.
    const CMD_GP_C_TransferScoreRequest request{
        .cbCommand = SUB_GR_TRANSFER_SCORE_REQUEST,
        .lTransferScore = transfer_.amount,
        .szAccounts = targetAccount,
        .szInsurePass = transfer_.passwordDigest,
        .szDynamicPass = login_.tabAccountInfo.szDynamicPass,
    };
    // It has no request for the login server: sending it there too would move the money twice.
    prepare(OP_SEND_SCORE, std::nullopt);
    // The session is held weakly, so `lock` gives null when none was set or the room is gone. That
    // and a failed send are reported alike.
    const auto room = gameSession_.lock();
    if (!room || !room->sendSocketData(makePacket(MDM_GR_INSURE, SUB_GR_TRANSFER_SCORE_REQUEST, request))) {
        reportFailed(tr("Operation failed"));
    }
}

} // namespace zandrel
