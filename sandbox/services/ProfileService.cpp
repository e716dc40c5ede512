/*
 * Serves an account's profile: its texts, face, real name, phone, logon password, referrer and
 * money history. The texts are stored under the type number of their extension block, so
 * `changeProfile` can save and `sendProfile` return a type that this code does not otherwise know.
 * Nickname, gender, face and phone are fields of the account itself. Binding a phone and changing
 * the password both pass through `checkCode` before anything is altered.
 */
#include "sandbox/services/ProfileService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/ExtensionBlock.h"
#include "sandbox/login/LoginService.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/login/Requests.h"

#include <ranges>

namespace zandrel::sandbox {
namespace {

// In hundredths, so 500 or five whole units. The "phone binding" claim on the account limits it to
// one payment.
constexpr std::int64_t bindingReward = 5'00;
/// As many as fit one packet with room to spare.
constexpr std::size_t mostMovements = 500;

/// The `nTypeID` of a ledger entry, by a word of its reason.
constexpr std::pair<std::string_view, std::int32_t> movementTypes[] = {
    {"deposit", 50}, {"withdrawal", 22}, {"opening balance", 29}, {"sign-in", 14},
    {"binding", 16}, {"rummy", 1057},    {"lottery", 1073},
};
constexpr std::int32_t otherMovement = 12;

std::int32_t movementType(std::string_view reason) {
    // The first word found anywhere in the reason wins, so the table's order matters when a reason
    // holds two of them. "phone binding" contains "binding" and gives 16, while "safe box" matches
    // nothing and falls through to 12.
    for (const auto& [word, type] : movementTypes) {
        if (reason.find(word) != std::string_view::npos) {
            return type;
        }
    }
    return otherMovement;
}

/// The texts of the profile, by the type of their extension block.
Json& blocksOf(Account& account) {
    return account.state.at("profile").at("blocks");
}

void setBlock(Account& account, std::uint16_t type, std::string text) {
    // The number becomes a text because it serves as a JSON key. `sendProfile` turns it back into
    // a number.
    blocksOf(account).set(std::to_string(type), std::move(text));
}

void changeProfile(Link& link, InputStream& body) {
    // The fixed record comes first in the stream and must be read before the blocks that follow
    // it.
    const auto request = read_netdata<CMD_GP_ModifyIndividual>(body);
    // Read whole now: the change may wait for the link to be proven.
    std::vector<std::pair<std::uint16_t, std::string>> blocks;
    while (const auto block = readBlockHeader(body)) {
        // A block whose text cannot be read is kept as an empty text, which later overwrites the
        // stored one.
        blocks.emplace_back(block->type, readBlockText(body, *block).value_or(""));
    }
    // Its password is a value of the build, no proof.
    identify(link, SUB_GP_MODIFY_INDIVIDUAL, request.dwUserID, {}, [&link, request, blocks](Account& account) {
        // This may run after `changeProfile` has returned, so `request` and `blocks` are captured
        // as copies. The gender is overwritten each time, but a text for which no block was sent
        // keeps its old value.
        account.gender = request.cbGender;
        for (const auto& [type, text] : blocks) {
            // The nickname goes to the account's own field, where other services such as the bank
            // read it, and so does not come back as a block from `sendProfile`.
            if (type == DTP_GP_UI_NICKNAME) {
                account.nickName = text;
            } else {
                setBlock(account, type, text);
            }
        }
        sendSuccess(link, SUB_GP_MODIFY_INDIVIDUAL);
    });
}

void sendProfile(Link& link, Account& account, const CMD_GP_QueryIndividual&) {
    auto reply = makePacket(MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL, CMD_GP_UserIndividual{account.userId});
    for (const auto& [type, value] : blocksOf(account).members()) {
        const std::string text = value.text().value_or("");
        const auto number = static_cast<std::uint16_t>(Json(type).integer().value_or(0));
        // The length passed is one more than the text's own: 6 for a text of length 5.
        pushTextBlock(reply, number, text, wireTextLength(text) + 1);
    }
    link.send(reply);
}

void changeFace(Link& link, Account& account, const CMD_GP_SystemFaceInfo& request) {
    account.faceId = request.wFaceID;
    link.send(MDM_GP_USER_SERVICE, SUB_GP_USER_FACE_INFO, CMD_GP_UserFaceInfo{account.faceId});
}

void checkRealName(Link& link, Account& account, const CMD_GP_RealAuth& request) {
    // Both fields are required. If either is empty, neither is stored and earlier values stay, and
    // the one reply type reports both outcomes.
    const bool complete = !request.szCompellation.empty() && !request.szPassportID.empty();
    if (complete) {
        setBlock(account, DTP_GP_UI_COMPELLATION, request.szCompellation);
        setBlock(account, DTP_GP_UI_PASSPORTID, request.szPassportID);
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_INDIVIDUAL_RESULT,
              CMD_GP_IndividuaResult{complete, 0, complete ? "Operation succeeded" : "Operation failed"});
}

} // namespace

ProfileService::ProfileService(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_USER_SERVICE;
    // Registered without `serve` because `changeProfile` reads a body of varying length and finds
    // the account itself through `identify`.
    sandbox.login().on(main, SUB_GP_MODIFY_INDIVIDUAL, changeProfile);
    serve<CMD_GP_QueryIndividual>(sandbox, main, SUB_GP_QUERY_INDIVIDUAL, sendProfile);
    serve<CMD_GP_SystemFaceInfo>(sandbox, main, SUB_GP_SYSTEM_FACE_INFO, changeFace);
    serve<CMD_GP_RealAuth>(sandbox, main, SUB_GP_REAL_AUTH_QUERY, checkRealName);
    serve<CMD_GP_VerifyPhone>(sandbox, main, SUB_GP_VERIFY_PHONE, std::bind_front(&ProfileService::bindPhone, this));
    serve<CMD_GP_ModifyLogonPass>(sandbox, main, SUB_GP_MODIFY_LOGON_PASS,
                                  std::bind_front(&ProfileService::changePassword, this));
    serve<CMD_GP_BindSpreader>(sandbox, main, SUB_GP_BIND_SPREADER,
                               std::bind_front(&ProfileService::bindSpreader, this));
    serve<CMD_GP_QueryTurnover>(sandbox, main, SUB_GP_QUERY_TURNOVER_NEW,
                                std::bind_front(&ProfileService::sendTurnover, this));
}

// Sends the refusal itself, so a caller only has to stop on false. The code is checked against the
// phone in the request, not the account's, so a caller that needs the bound phone must compare the
// two first, as `changePassword` does.
bool ProfileService::checkCode(Link& link, std::uint16_t requestSub, const CMD_GP_VerifyPhone& request) {
    const auto outcome = sandbox_.get<OneTimeCodes>().check(request.szMobilePhone, request.szVerifyCode);
    if (outcome != OneTimeCodes::Check::Accepted) {
        sendFailure(link, requestSub, OneTimeCodes::refusal(outcome));
    }
    return outcome == OneTimeCodes::Check::Accepted;
}

void ProfileService::bindPhone(Link& link, Account& account, const CMD_GP_VerifyPhone& request) {
    if (!checkCode(link, SUB_GP_VERIFY_PHONE, request)) {
        return;
    }
    const Account* holder =
        sandbox_.accounts().findIf([&](const Account& each) { return each.phone == request.szMobilePhone; });
    // The account may bind the phone it already holds, which renews its password digest but pays
    // no second reward.
    if (holder && holder != &account) {
        return sendFailure(link, SUB_GP_VERIFY_PHONE, "That phone belongs to another account.");
    }
    // The reward waits for a balance that can hold it, and the phone is bound all the same.
    const std::int64_t reward =
        !account.hasClaimed("phone binding") && sandbox_.ledger().post(account, bindingReward, "phone binding")
            ? bindingReward
            : 0;
    // Claimed only once the ledger has paid. If the posting was refused, the reward stays open for
    // a later binding.
    if (reward > 0) {
        account.claim("phone binding");
    }
    account.phone = request.szMobilePhone;
    LoginService::trustPhoneDigest(account, request.szPassword);
    link.send(MDM_GP_USER_SERVICE, SUB_GP_VERIFY_PHONE_RESULT, CMD_GP_VerifyPhoneResult{reward, account.nickName});
}

void ProfileService::changePassword(Link& link, Account& account, const CMD_GP_ModifyLogonPass& request) {
    // Compared before the code is checked, since a valid code for some other phone proves nothing
    // about this account.
    if (account.phone != request.szMobilePhone) {
        sendFailure(link, SUB_GP_MODIFY_LOGON_PASS, "That phone is not bound to this account.");
    } else if (checkCode(link, SUB_GP_MODIFY_LOGON_PASS, request)) {
        LoginService::trustPhoneDigest(account, request.szPassword);
        sendSuccess(link, SUB_GP_MODIFY_LOGON_PASS);
    }
}

void ProfileService::bindSpreader(Link& link, Account& account, const CMD_GP_BindSpreader& request) {
    const Account* spreader =
        sandbox_.accounts().findIf([&](const Account& each) { return each.gameId == request.dwSpreaderID; });
    if (!spreader || spreader == &account) {
        return sendFailure(link, SUB_GP_BIND_SPREADER, "There is no such player.");
    }
    // A referrer is bound once.
    if (!blocksOf(account)[std::to_string(DTP_GP_UI_SPREADER)].text().value_or("").empty()) {
        return sendFailure(link, SUB_GP_BIND_SPREADER, "A referrer is bound already.");
    }
    // Stored as a text block, so `sendProfile` returns it with the others, and the check above
    // finds it when a second binding is tried.
    setBlock(account, DTP_GP_UI_SPREADER, std::to_string(spreader->gameId));
    link.send(MDM_GP_USER_SERVICE, SUB_GP_BIND_SPREADER_RESULT, CMD_GP_BindSpreaderResult{0, "Operation succeeded"});
}

void ProfileService::sendTurnover(Link& link, Account& account, const CMD_GP_QueryTurnover&) {
    const std::vector<LedgerEntry> entries = sandbox_.ledger().entriesOf(account.userId);
    CMD_GP_QueryTurnoverResult reply;
    // Walks the ledger's list from its end and stops at the limit: of 620 entries, the last 500
    // are sent, the final one first. The views refer to `entries`, which therefore has to be a
    // named variable that outlives the loop.
    for (const LedgerEntry& entry : entries | std::views::reverse | std::views::take(mostMovements)) {
        reply.turnover.push_back({wireDate(sandbox_.clock(), entry.time), entry.amount, movementType(entry.reason)});
        // Counts the rows in this reply, not all the entries that the ledger holds for the player.
        ++reply.nResultNum;
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_TURNOVER_RESULT_NEW, reply);
}

} // namespace zandrel::sandbox
