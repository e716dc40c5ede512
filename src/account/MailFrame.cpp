#include "account/MailFrame.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel {
namespace {

constexpr std::uint8_t statusRead = 1;

CMD_GP_GetAccountMessageReward mailRequest(std::uint32_t mailId) {
    const auto [id, pass] = currentCredentials();
    return {id, pass, mailId};
}

} // namespace

void MailFrame::onGetMailInfo() {
    ask(SUB_GP_GET_ACCOUNT_MESSAGE, currentCredentials());
}

void MailFrame::onGetMailDetailInfo(std::uint32_t mailId) {
    ask(SUB_GP_GET_MESSAGE_CONTENT, mailRequest(mailId));
}

void MailFrame::onUpdateMail(std::uint32_t mailId) {
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_UPDATE_ACCOUNT_MESSAGE, CMD_GP_UpdateAccountMessage{id, pass, mailId, statusRead});
}

void MailFrame::onReceiveMail(std::uint32_t mailId) {
    ask(SUB_GP_GET_MESSAGE_REWARD, mailRequest(mailId));
}

void MailFrame::onReceiveMailAll() {
    ask(SUB_GP_GET_ALL_MESSAGE_REWARD, currentCredentials());
}

void MailFrame::onDeleteMailAll() {
    ask(SUB_GP_REMOVE_ALL_MESSAGE, currentCredentials());
}

bool MailFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_GP_GET_ACCOUNT_MESSAGE_RESULT: report(MailListed{readRecords<tagAccountMessage>(body)}); return true;
    case SUB_GP_GET_MESSAGE_REWARD_RESULT: return deliver<MailRewarded>(body);
    case SUB_GP_GET_MESSAGE_CONTENT_RESULT: return deliver<MailContent>(body);
    case SUB_GP_OPERATE_SUCCESS: report(MailDone{}); return true;
    case SUB_GP_OPERATE_FAILURE:
        if (const auto failure = readOperateResult(body)) {
            report(MailRefused{failure->szDescribe});
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace zandrel
