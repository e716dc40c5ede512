/*
 * Keeps each account's mailbox as a list in its state and answers requests to list, read, mark,
 * remove and claim mails. `deliver` puts a new mail in front and notifies the player; the handlers
 * then find it by its id and edit it in place. The flags in a mail's head say whether it is unread
 * and whether its reward is open, and the lobby's mail mark and `claim` both follow them. No timer
 * removes expired mails: they are dropped when the list, the lobby state or a claim is asked for.
 */
#include "sandbox/services/MailService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/MailRecords.h"
#include "protocol/RecordJson.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int64_t keptSeconds = 7 * 24 * 3600;
constexpr const char* noSuchMail = "That mail no longer exists.";

/// Each is an object of "head", a `tagAccountMessage`, "text", and "until" when it is kept. The newest comes first.
Json::Array& mailsOf(Account& account) {
    // This is the stored array itself, not a copy. Inserting or erasing through it may leave a
    // pointer from `requireMail` dangling.
    return account.state.at("mail").at("items").editItems();
}

// Decodes a fresh copy, so a change to the result is lost. To change a mail, set the field on its
// "head", as `sendContent` does.
tagAccountMessage headOf(const Json& mail) {
    return recordFromJson<tagAccountMessage>(mail["head"]);
}

bool hasOpenReward(const Json& mail) {
    const tagAccountMessage head = headOf(mail);
    return head.lRewardCount > 0 && head.cbIsReceive == 0;
}

bool isUnread(const Json& mail) {
    return headOf(mail).cbMessageStatus == 0;
}

void dropExpired(Account& account, const Clock& clock) {
    // A mail expires at the very second of its "until". One without an "until" is dropped too,
    // because an empty optional compares less than any number.
    std::erase_if(mailsOf(account), [&](const Json& mail) { return mail["until"].integer() <= clock.now(); });
}

/// Null, after refusing the request, when there is none.
Json* requireMail(Link& link, Account& account, std::uint16_t requestSub, std::uint32_t mailId) {
    for (Json& mail : mailsOf(account)) {
        if (headOf(mail).dwMessageID == mailId) {
            return &mail;
        }
    }
    // The failure is sent here under the caller's request number, so callers have nothing to
    // answer on null.
    sendFailure(link, requestSub, noSuchMail);
    return nullptr;
}

void sendList(const Clock& clock, Link& link, Account& account, const CMD_GP_GetAccountMessage&) {
    dropExpired(account, clock);
    std::vector<tagAccountMessage> heads;
    std::ranges::transform(mailsOf(account), std::back_inserter(heads), headOf);
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_ACCOUNT_MESSAGE_RESULT, heads);
}

void sendContent(Link& link, Account& account, const CMD_GP_GetAccountMessageReward& request) {
    if (Json* mail = requireMail(link, account, SUB_GP_GET_MESSAGE_CONTENT, request.dwMessageID)) {
        // Opening a mail marks it as read but leaves its reward open.
        mail->at("head").set("cbMessageStatus", 1);
        link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_MESSAGE_CONTENT_RESULT,
                  CMD_GP_GetMessageContentResult{request.dwMessageID, (*mail)["text"].text().value_or("")});
    }
}

void setStatus(Link& link, Account& account, const CMD_GP_UpdateAccountMessage& request) {
    if (Json* mail = requireMail(link, account, SUB_GP_UPDATE_ACCOUNT_MESSAGE, request.dwMessageID)) {
        // Only the read status changes. The flag for a received reward is kept apart, so marking a
        // mail unread does not make its reward claimable again.
        mail->at("head").set("cbMessageStatus", request.cbMessageStatus);
        sendSuccess(link, SUB_GP_UPDATE_ACCOUNT_MESSAGE);
    }
}

/// A mail whose attachment is unclaimed stays.
void removeAll(Link& link, Account& account, const CMD_GP_GetAccountMessage&) {
    // Unread mails go as well, as long as they carry no open reward.
    std::erase_if(mailsOf(account), std::not_fn(hasOpenReward));
    sendSuccess(link, SUB_GP_REMOVE_ALL_MESSAGE);
}

void addMailState(const Clock& clock, Account& account, Json& userType) {
    dropExpired(account, clock);
    // An open reward outranks an unread mail: with one of each, the value is 2. With neither, the
    // field is not set at all.
    if (std::ranges::any_of(mailsOf(account), hasOpenReward)) {
        userType.set("hasEmail", 2);
    } else if (std::ranges::any_of(mailsOf(account), isUnread)) {
        userType.set("hasEmail", 1);
    }
}

} // namespace

MailService::MailService(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_USER_SERVICE;
    // `std::cref` is needed because `std::bind_front` would otherwise store a copy of the clock.
    serve<CMD_GP_GetAccountMessage>(sandbox, main, SUB_GP_GET_ACCOUNT_MESSAGE,
                                    std::bind_front(sendList, std::cref(sandbox.clock())));
    serve<CMD_GP_GetAccountMessage>(sandbox, main, SUB_GP_REMOVE_ALL_MESSAGE, removeAll);
    serve<CMD_GP_GetAccountMessageReward>(sandbox, main, SUB_GP_GET_MESSAGE_CONTENT, sendContent);
    serve<CMD_GP_UpdateAccountMessage>(sandbox, main, SUB_GP_UPDATE_ACCOUNT_MESSAGE, setStatus);
    serve<CMD_GP_GetAccountMessageReward>(sandbox, main, SUB_GP_GET_MESSAGE_REWARD,
                                          [this](Link& link, Account& account, const auto& request) {
                                              claim(link, account, SUB_GP_GET_MESSAGE_REWARD, request.dwMessageID);
                                          });
    serve<CMD_GP_GetAccountMessage>(sandbox, main, SUB_GP_GET_ALL_MESSAGE_REWARD,
                                    [this](Link& link, Account& account, const auto&) {
                                        claim(link, account, SUB_GP_GET_ALL_MESSAGE_REWARD, std::nullopt);
                                    });

    sandbox.get<LobbyService>().onUserType.connect(std::bind_front(addMailState, std::cref(sandbox.clock()))).detach();
    // Here the field holds the number of unread mails, so three of them give 3, unlike the 1 or 2
    // of `addMailState`.
    sandbox.web().extend("getuserinfo", [&sandbox](const WebCall& call, Json& reply) {
        if (const auto unread = std::ranges::count_if(mailsOf(*accountOf(sandbox, call)), isUnread); unread > 0) {
            reply.at("data").set("hasEmail", unread);
        }
    });
    sandbox.commands().add("mail HUNDREDTHS TITLE TEXT", [this](CommandLine& line) {
        // The words are read in separate statements because each read moves the line forward, and
        // the order in which function arguments are evaluated is not fixed.
        const std::int64_t reward = line.integer();
        const std::string title = line.word();
        deliver(sandbox_.accounts().playerOrNewcomer(), title, line.text(), reward);
    });
}

void MailService::deliver(Account& account, const std::string& title, const std::string& text, std::int64_t reward) {
    const Clock& clock = sandbox_.clock();
    // The counter is kept apart from the list, so removing a mail does not free its id: if mail 1
    // is removed, the next is still mail 2.
    const auto id = static_cast<std::uint32_t>(account.state["mail"]["lastId"].integer().value_or(0) + 1);
    account.state.at("mail").set("lastId", id);
    const SYSTEMTIME expiry = wireDate(clock, clock.now() + keptSeconds);
    const tagAccountMessage head{.dwMessageID = id,
                                 .dwUserID = account.userId,
                                 .szMessageTitle = title,
                                 .SendDate = wireDate(clock, clock.now()),
                                 .lRewardCount = reward,
                                 .CoinExpire = expiry,
                                 .MsgExpire = expiry};
    Json::Array& mails = mailsOf(account);
    // Inserting in front keeps the newest first, the order in which `sendList` passes the mails
    // on.
    mails.insert(mails.begin(),
                 Json::object({{"head", recordToJson(head)}, {"text", text}, {"until", clock.now() + keptSeconds}}));
    // With a user id of 0 no notice is pushed. The mail is stored all the same and appears in the
    // next list.
    if (account.userId != 0) {
        pushTo(sandbox_, account, OutPutStream(MDM_GP_USER_SERVICE, SUB_GP_NEW_MESSAGE));
    }
}

void MailService::claim(Link& link, Account& account, std::uint16_t requestSub, std::optional<std::uint32_t> mailId) {
    dropExpired(account, sandbox_.clock());
    // The mails stay unclaimed when the balance cannot hold their rewards.
    const Account before = account;
    std::int64_t total = 0;
    for (Json& mail : mailsOf(account)) {
        const tagAccountMessage head = headOf(mail);
        // Without a `mailId` each mail is compared with its own id, so all of them match. A reward
        // that would overflow the sum is passed over and its mail stays unclaimed, while later
        // ones may still fit.
        if (std::int64_t sum = 0; hasOpenReward(mail) && mailId.value_or(head.dwMessageID) == head.dwMessageID &&
                                  !__builtin_add_overflow(total, head.lRewardCount, &sum)) {
            total = sum;
            mail.at("head").set("cbIsReceive", 1).set("cbMessageStatus", 1);
        }
    }
    // An open reward is above zero, so a total of zero means that no mail was flagged and nothing
    // needs restoring. An unknown, expired or already claimed mail ends here.
    if (total == 0) {
        return sendFailure(link, requestSub, "There is nothing to claim.");
    }
    if (!sandbox_.ledger().post(account, total, "mail", total)) {
        // The flags were set before the payment, so a refused posting has to bring back the copy.
        // It was taken after the expired mails were dropped, and those stay gone.
        account = before;
        return sendFailure(link, requestSub, "That balance cannot hold so much.");
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_MESSAGE_REWARD_RESULT, CMD_GP_GetMessageReward_result{total});
}

} // namespace zandrel::sandbox
