#pragma once

#include "account/ServiceFrame.h"
#include "protocol/MailRecords.h"

namespace zandrel {

/// The mailbox's session. A refusal is reported as `SUB_GP_OPERATE_FAILURE` with the server's text, untranslated.
class MailFrame : public ServiceFrame {
public:
    enum Report {
        CB_LIST = 1, ///< std::vector<tagAccountMessage>
        CB_REWARD,   ///< CMD_GP_GetMessageReward_result; the owner adds it to the balance.
        CB_SUCCESS,  ///< Any generic success.
        CB_CONTENT,  ///< CMD_GP_GetMessageContentResult
    };

    using ServiceFrame::ServiceFrame;

    void onGetMailInfo();
    void onGetMailDetailInfo(std::uint32_t mailId);
    /// Marks it read.
    void onUpdateMail(std::uint32_t mailId);
    void onReceiveMail(std::uint32_t mailId);
    void onReceiveMailAll();
    void onDeleteMailAll();

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    bool succeed(Report code, std::any data = {});
};

} // namespace zandrel
