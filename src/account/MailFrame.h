#pragma once

#include "account/ServiceFrame.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/MailRecords.h"

namespace zandrel {

enum class MailReport { CB_LIST = 1, CB_REWARD, CB_SUCCESS, CB_CONTENT };

using MailListed = Reply<MailReport::CB_LIST, std::vector<tagAccountMessage>>;
/// The owner adds it to the balance.
using MailRewarded = Reply<MailReport::CB_REWARD, CMD_GP_GetMessageReward_result>;
/// Any generic success.
using MailDone = Done<MailReport::CB_SUCCESS>;
using MailContent = Reply<MailReport::CB_CONTENT, CMD_GP_GetMessageContentResult>;
/// A refusal, with the server's text untranslated.
struct MailRefused {
    static constexpr int code = SUB_GP_OPERATE_FAILURE;
    std::string text;
};

using MailOutcome =
    std::variant<SessionClosed, SessionFailed, MailListed, MailRewarded, MailDone, MailContent, MailRefused>;

/// The mailbox's session.
class MailFrame : public ServiceSession<MailOutcome> {
public:
    using enum MailReport;
    using ServiceSession::ServiceSession;

    void onGetMailInfo();
    void onGetMailDetailInfo(std::uint32_t mailId);
    /// Marks it read.
    void onUpdateMail(std::uint32_t mailId);
    void onReceiveMail(std::uint32_t mailId);
    void onReceiveMailAll();
    void onDeleteMailAll();

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;
};

} // namespace zandrel
