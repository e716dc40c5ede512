#pragma once

#include "account/ServiceFrame.h"
#include "foundation/Money.h"
#include "protocol/BankRecords.h"

namespace zandrel {

/// The session of the safe box. It keeps both balances of the user record up to date, and shows every generic result
/// as a toast. Its texts are translated. A refusal is reported as `SESSION_CB_FAILED`.
class BankFrame : public ServiceFrame {
public:
    enum Operation {
        OP_SAVE_SCORE = 1, ///< Reported, with a text, for every deposit, take and transfer that succeeded.
        OP_TAKE_SCORE,
        OP_SEND_SCORE,
        OP_ENABLE_BANK,  ///< Reported with a text; `cbInsureEnabled` tells the outcome.
        OP_GET_BANKINFO, ///< Reported with a CMD_GP_UserInsureInfo.
        OP_QUERY_USER,
        OP_ENABLE_BANK_GAME, ///< As `OP_ENABLE_BANK`, from a game server.
        OP_EDIT_PASSWORD,    ///< Reported when the password has been changed.
        OP_TRANSFER,         ///< Reported with the CMD_GP_UserTransferUserInfo that the player is to confirm.
    };

    using ServiceFrame::ServiceFrame;

    void onEnableBank(const std::string& szPassword);
    void onSaveScore(Money lScore);
    void onTakeScore(Money lScore, const std::string& szPassword);
    /// Only looks up `target`, a game id as typed. Once the player has confirmed, `sendTransferScore` moves the money.
    void onTransferScore(Money lScore, const std::string& target, const std::string& szPassword, std::string szRemark);
    void sendTransferScore();
    void onGetBankInfo();
    /// As `onGetBankInfo`, without becoming the latest operation.
    void sendGetBankInfo();
    void onEditPassWord(const std::string& szMobile, const std::string& szCode, const std::string& newPassWord);

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

    /// Inside a room, whoever holds the game session gives it here and forwards its safe-box packets.
    void setGameSession(std::weak_ptr<Session> session) { gameSession_ = std::move(session); }
    void onGameSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body);

private:
    struct Transfer {
        Money amount = 0;
        std::string passwordDigest;
        std::string remark;
        std::uint32_t targetGameId = 0;
    };

    bool onOperateResult(bool succeeded, InputStream& body);
    void onBankInfo(const CMD_GP_UserInsureInfo& info);
    void onSuccess(const CMD_GP_UserInsureSuccess& success);
    void onFailure(const CMD_GP_UserInsureFailure& failure);
    void onEnableResult(Operation code, const CMD_GP_UserInsureEnableResult& result);
    void sendRoomTransfer(const std::string& targetAccount);

    Transfer transfer_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
