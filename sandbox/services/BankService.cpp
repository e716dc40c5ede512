/*
 * Answers requests about an account's safe box: opening it, showing its balance, moving money in
 * and out, giving money to another player and changing the password. The constructor ties each
 * request to a handler, which checks it in full before any money moves. Each movement is a pair of
 * ledger entries that cancel out, posted in one call. The box counts as open once a password is
 * stored in the account's state, and `passwordOf` is how the rest of the code asks.
 */
#include "sandbox/services/BankService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/LobbyRecords.h"
#include "sandbox/login/LoginService.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/login/Requests.h"
#include "sandbox/rummy/RummyServer.h"

namespace zandrel::sandbox {
namespace {

// In hundredths, so 1000 or ten whole units. `transfer` enforces it and `sendInfo` reports it,
// which keeps the client's limit equal to the real one.
constexpr std::int64_t smallestTransfer = 10'00;
constexpr const char* notEnough = "There is not enough money.";
constexpr const char* noSuchPlayer = "There is no such player.";
/// A balance that would pass the largest count of hundredths.
constexpr const char* cannotHold = "That balance cannot hold so much.";

// Empty when no password has been stored, which callers take to mean that the box is not open.
std::optional<std::string> passwordOf(const Account& account) {
    return account.state["bank"]["password"].text();
}

void refuse(Link& link, std::string reason) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_USER_INSURE_FAILURE, CMD_GP_UserInsureFailure{1, std::move(reason)});
}

// Reads both balances from the account at the moment of the call, so it has to come after the
// ledger has posted.
void confirm(Link& link, const Account& account) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_USER_INSURE_SUCCESS,
              CMD_GP_UserInsureSuccess{account.userId, account.score, account.insure});
}

/// Whether `amount` may leave the safe box with this password; refuses the request otherwise.
bool mayDraw(Link& link, const Account& account, std::int64_t amount, const std::string& password) {
    // An empty optional equals no string, so a box that has not been opened is refused here even
    // if the request's password is empty.
    if (passwordOf(account) != password) {
        refuse(link, "Wrong password");
        return false;
    }
    // The whole balance may go: with 5000 in the box, 5000 passes and 5001 is refused. A negative
    // amount must stop here, since it would turn the pair of ledger entries round and move the
    // money the other way.
    if (amount <= 0 || amount > account.insure) {
        refuse(link, notEnough);
        return false;
    }
    return true;
}

void enable(Link& link, Account& account, const CMD_GP_UserEnableInsure& request) {
    // Only the first request stores a password. A repeated one gets the same success reply but
    // changes nothing, so replacing a password takes the verification code that `changePassword`
    // asks for.
    if (!passwordOf(account)) {
        account.state.at("bank").set("password", request.szInsurePass);
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_USER_INSURE_ENABLE_RESULT,
              CMD_GP_UserInsureEnableResult{1, "Operation succeeded"});
}

void sendInfo(Link& link, Account& account, const CMD_GP_QueryInsureInfo&) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_USER_INSURE_INFO,
              CMD_GP_UserInsureInfo{.lUserScore = account.score,
                                    .lUserInsure = account.insure,
                                    .lTransferPrerequisite = smallestTransfer});
}

void addToLogon(Account& account, CMD_MB_LogonSuccess& reply) {
    reply.cbInsureEnabled = passwordOf(account).has_value();
}

} // namespace

// Handlers registered through `serve` are given the account as well as the request. `lookUp` is
// registered on the login server directly and gets the link alone, so it cannot use the asking
// player's account.
BankService::BankService(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_USER_SERVICE;
    serve<CMD_GP_UserEnableInsure>(sandbox, main, SUB_GP_USER_ENABLE_INSURE, enable);
    serve<CMD_GP_QueryInsureInfo>(sandbox, main, SUB_GP_QUERY_INSURE_INFO, sendInfo);
    serve<CMD_GP_UserSaveScore>(sandbox, main, SUB_GP_USER_SAVE_SCORE, std::bind_front(&BankService::deposit, this));
    serve<CMD_GP_UserTakeScore>(sandbox, main, SUB_GP_USER_TAKE_SCORE, std::bind_front(&BankService::take, this));
    serve<CMD_GP_UserTransferScore>(sandbox, main, SUB_GP_USER_TRANSFER_SCORE,
                                    std::bind_front(&BankService::transfer, this));
    serve<CMD_GP_ModifyInsurePass>(sandbox, main, SUB_GP_MODIFY_INSURE_PASS,
                                   std::bind_front(&BankService::changePassword, this));
    sandbox.login().on<CMD_GP_QueryUserInfoRequest>(main, SUB_GP_QUERY_USER_INFO_REQUEST,
                                                    std::bind_front(&BankService::lookUp, this));
    // `addToLogon` is a free function that works on its arguments only, so the detached connection
    // holds no pointer to this service.
    sandbox.get<LoginService>().onLogon.connect(addToLogon).detach();
}

// Null when nobody has that id. An empty `gameId` compares unequal to every account's id, so
// callers may pass on a failed number conversion unchecked.
Account* BankService::findPlayer(std::optional<std::int64_t> gameId) {
    return sandbox_.accounts().findIf([gameId](const Account& account) { return account.gameId == gameId; });
}

void BankService::deposit(Link& link, Account& account, const CMD_GP_UserSaveScore& request) {
    if (!passwordOf(account)) {
        return refuse(link, "Open the safe box first.");
    }
    // The rummy server may object to this amount leaving the player's money while a hand runs.
    // When it does, it returns the text of the refusal.
    if (auto held = sandbox_.get<RummyServer>().heldByHand(account, request.lSaveScore)) {
        return refuse(link, std::move(*held));
    }
    // The bound part of the score cannot be put away: with a score of 5000 of which 2000 is bound,
    // at most 3000 may be deposited.
    if (request.lSaveScore <= 0 || request.lSaveScore > account.score - account.boundScore) {
        return refuse(link, notEnough);
    }
    // A deposit of 2500 posts -2500 to the score and +2500 to the safe box. Both share one result,
    // and no confirmation goes out unless it is a success.
    if (!sandbox_.ledger().postAll(
            {{account, -request.lSaveScore, "safe box"}, {account, request.lSaveScore, "saved", Purse::SafeBox}})) {
        return refuse(link, notEnough);
    }
    confirm(link, account);
}

void BankService::take(Link& link, Account& account, const CMD_GP_UserTakeScore& request) {
    if (!mayDraw(link, account, request.lTakeScore, request.szInsurePass)) {
        return;
    }
    // `mayDraw` has already established that the box covers the amount, so a refusal by the ledger
    // is reported as the receiving balance being too full.
    if (!sandbox_.ledger().postAll(
            {{account, -request.lTakeScore, "taken", Purse::SafeBox}, {account, request.lTakeScore, "safe box"}})) {
        return refuse(link, cannotHold);
    }
    confirm(link, account);
}

void BankService::lookUp(Link& link, const CMD_GP_QueryUserInfoRequest& request) {
    // A target text that yields no integer becomes an empty optional, and so ends in the same
    // refusal as an unknown id.
    if (const Account* target = findPlayer(Json(request.szTarget).integer())) {
        link.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_INFO_RESULT,
                  CMD_GP_UserTransferUserInfo{target->gameId, target->nickName});
    } else {
        refuse(link, noSuchPlayer);
    }
}

void BankService::transfer(Link& link, Account& account, const CMD_GP_UserTransferScore& request) {
    const std::int64_t amount = request.lTransferScore;
    Account* target = findPlayer(request.dwTargetGameID);
    // Comparing addresses tells whether the target is the sender's own account. This also has to
    // precede the ledger call, which dereferences `target`.
    if (!target || target == &account) {
        return refuse(link, noSuchPlayer);
    }
    if (amount < smallestTransfer) {
        return refuse(link, "That amount is too small.");
    }
    if (!mayDraw(link, account, amount, request.szInsurePass)) {
        return;
    }
    // Both entries belong to safe boxes, so neither player's score changes. Each reason names the
    // other party's game id, which lets either history be read alone.
    if (!sandbox_.ledger().postAll({{account, -amount, "given to " + std::to_string(target->gameId), Purse::SafeBox},
                                    {*target, amount, "given by " + std::to_string(account.gameId), Purse::SafeBox}})) {
        return refuse(link, cannotHold);
    }
    confirm(link, account);
    // Sent after the posting, so the recipient's notice carries balances that already include the
    // amount.
    pushTo(sandbox_, *target,
           makePacket(MDM_GP_USER_SERVICE, SUB_MB_TRANSFORM_SCORE_NOTIFY_RESULT,
                      CMD_MB_TransformScoreNotifyResult{target->score, target->insure, 0, amount}));
}

void BankService::changePassword(Link& link, Account& account, const CMD_GP_ModifyInsurePass& request) {
    // The old password is not asked for: the account's phone and a one-time code stand in for it.
    // Comparing the phones first means that a code is checked for the account's own number only.
    if (account.phone != request.szMobilePhone) {
        return sendFailure(link, SUB_GP_MODIFY_INSURE_PASS, "Wrong verification code");
    }
    if (const auto outcome = sandbox_.get<OneTimeCodes>().check(account.phone, request.szVerifyCode);
        outcome != OneTimeCodes::Check::Accepted) {
        return sendFailure(link, SUB_GP_MODIFY_INSURE_PASS, OneTimeCodes::refusal(outcome));
    }
    account.state.at("bank").set("password", request.szPassword);
    // Success is sent under the result number, while the failures above go out under the request's
    // own number.
    sendSuccess(link, SUB_GP_MODIFY_INSURE_PASS_RESULT);
}

} // namespace zandrel::sandbox
