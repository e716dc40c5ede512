#pragma once

#include "account/ServiceFrame.h"
#include "account/UserParts.h"
#include "foundation/MoneyType.h"
#include "protocol/BankRecords.h"

namespace zandrel {

enum class BankOperation {
    OP_SAVE_SCORE = 1,
    OP_TAKE_SCORE,
    OP_SEND_SCORE,
    OP_ENABLE_BANK,
    OP_GET_BANKINFO,
    OP_QUERY_USER,
    OP_ENABLE_BANK_GAME, ///< As `OP_ENABLE_BANK`, from a game server.
    OP_EDIT_PASSWORD,
    OP_TRANSFER,
};

/// Every deposit, take and transfer that succeeded.
struct BankMoved {
    static constexpr BankOperation code = BankOperation::OP_SAVE_SCORE;
    std::string text;
};
/// `cbInsureEnabled` tells how it ended. `code` is `OP_ENABLE_BANK` or `OP_ENABLE_BANK_GAME`.
struct BankEnabled {
    BankOperation code = BankOperation::OP_ENABLE_BANK;
    std::string text;
};
using BankInfo = Reply<BankOperation::OP_GET_BANKINFO, CMD_GP_UserInsureInfo>;
/// The password has been changed.
using BankPasswordChanged = Done<BankOperation::OP_EDIT_PASSWORD>;
/// The receiver, for the player to confirm.
using BankTransferTarget = Reply<BankOperation::OP_TRANSFER, CMD_GP_UserTransferUserInfo>;

using BankOutcome = std::variant<SessionClosed, SessionFailed, BankMoved, BankEnabled, BankInfo, BankPasswordChanged,
                                 BankTransferTarget>;

/// The session of the safe box. It keeps both balances of the user record up to date, and shows every generic result
/// as a toast. Its texts are translated. A refusal is reported as `SessionFailed`.
///
/// Balances below zero and an enabled flag other than 0 or 1 are refused as failures, and change nothing.
///
/// The password of an enable, a take or a transfer becomes the remembered `strBankPass` only once the server has
/// accepted it; a changed password forgets the remembered one.
class BankFrame : public ServiceSession<BankOutcome> {
public:
    using Operation = BankOperation;
    using enum BankOperation;
    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit BankFrame(SessionManager& manager) : BankFrame(manager, loginState()) {}
    BankFrame(SessionManager& manager, LoginState& login) : ServiceSession(manager), login_(login) {}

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
    /// No account holds less than nothing, in hand or in the safe box: such an answer is logged and reported as a
    /// failure, and the user record keeps its balances.
    bool refusesBalances(Money score, Money insure, std::string_view reply);
    void onFailure(const CMD_GP_UserInsureFailure& failure);
    void onEnableResult(Operation code, const CMD_GP_UserInsureEnableResult& result);
    void sendRoomTransfer(const std::string& targetAccount);
    /// Holds the password until the server's answer, and gives the digest that goes on the wire.
    std::string usePassword(const std::string& password);
    void acceptPassword();
    static void forgetPassword();

    /// The account: its balances, the safe box's state and the dynamic password.
    LoginState& login_;
    Transfer transfer_;
    std::optional<std::string> pendingPassword_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
