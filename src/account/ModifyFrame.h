#pragma once

#include "account/ServiceFrame.h"
#include "account/UserParts.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/ProfileRecords.h"

namespace zandrel {

/// A generic success or failure, with the server's text untranslated. `code` is the server's result code.
struct OperateOutcome {
    int code = 0;
    std::string text;
    bool succeeded = false;
    int nMessageID = 0; ///< The sub command of the request that it answers.
};
/// `tabPlusInfo` is up to date.
using ProfileRead = Done<SUB_GP_QUERY_INDIVIDUAL>;
/// The new avatar is in `tabAccountInfo`.
using FaceChanged = Done<SUB_GP_USER_FACE_INFO>;
using PhoneVerified = Reply<SUB_GP_VERIFY_PHONE_RESULT, CMD_GP_VerifyPhoneResult>;
/// Under the code of the latest operation, `OP_REALAUTH` if none.
struct RealAuthResult {
    int code = 0;
    CMD_GP_IndividuaResult record;
};
/// The referrer is bound. Under the code of the latest operation, `INPUT_SPREADER` if none.
struct SpreaderBound {
    int code = 0;
    std::string text;
};
// These two come only when the owner has claimed the reply's sub command.
using TurnoverRead = Reply<SUB_GP_QUERY_TURNOVER_RESULT_NEW, CMD_GP_QueryTurnoverResult>;
using ShortMessages = Reply<0, CMD_GP_GetShortMessageResult>;
using ChatSent = Reply<0, CMD_GP_SendKefuChatResult>;

/// The device lock was set as asked: `cbBind` 1 locked the account to this device, 0 unlocked it.
struct MachineBound {
    static constexpr int code = SUB_GP_MODIFY_MACHINE;
    std::uint8_t cbBind = 0;
    std::string text; ///< the server's, untranslated
};

using ProfileOutcome =
    std::variant<SessionClosed, SessionFailed, OperateOutcome, ProfileRead, FaceChanged, PhoneVerified, RealAuthResult,
                 SpreaderBound, TurnoverRead, ShortMessages, ChatSent, MachineBound>;

/// Reads and changes the player's own account data.
class ModifyFrame : public ServiceSession<ProfileOutcome> {
public:
    static constexpr int QUERY_USERINFO = ProfileRead::code;
    static constexpr int INPUT_SPREADER = 12;
    static constexpr int OP_REALAUTH = SUB_GP_REAL_AUTH_QUERY;
    static constexpr int OP_GETTURNOVER = SUB_GP_GET_TURNOVER;
    static constexpr int BIND_MACHINE = MachineBound::code;

    /// What a line to customer service is about.
    enum ChatType : std::uint8_t { CHAT_WITHDRAWAL = 1, CHAT_ADD_CASH, CHAT_GAME, CHAT_OTHER };

    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit ModifyFrame(SessionManager& manager) : ModifyFrame(manager, loginState()) {}
    ModifyFrame(SessionManager& manager, LoginState& login) : ServiceSession(manager), login_(login) {}

    /// Without a nickname the current one is kept.
    void onModifyUserInfo(std::uint8_t cbGender, std::optional<std::string> szNickname, std::string szSign);
    void onModifySystemHead(std::uint16_t wFaceId);
    /// Phones are "91" and ten digits. Mind the order: these two differ in it.
    void onVerifyPhone(std::string strPhone, std::string szNewPass, const std::string& strCode);
    void onModifyLoginPass(std::string strPhone, const std::string& strCode, std::string szNewPass);
    void onQueryUserInfo();
    /// By the referrer's game id.
    void onBindSpreader(std::uint32_t nSpreaderID);
    void onRealAuth(std::string szName, std::string szIdcard);
    /// The server sends every movement at once; paging and filtering are the screen's.
    void onQueryTurnover();
    /// `type` is a `yl::enModify_` value.
    void onModifyWithdrawInfo(std::uint8_t type, const std::string& content);
    /// Pages count from 1.
    void onGetShortMessage(int curPage, int pageCapacity);
    void onReadShortMessage(std::uint32_t messageId);
    void onSendKefuChat(const std::string& msg, std::uint8_t msgType = CHAT_OTHER);
    /// `bind` 1 locks the account to this device, 0 unlocks it; `password` is as typed and is sent as its digest.
    void onBindingMachine(std::uint8_t bind, const std::string& password);

    static OutPutStream getSendQueryUserInfoBuffer();

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    /// What was asked for, kept until the server has agreed.
    struct Requested {
        std::uint8_t gender = 0;
        std::string nickname;
        std::string signature;
        std::string phone;
        std::string password;
        std::uint32_t spreaderId = 0;
        std::string trueName;
        std::string passportId;
        std::uint8_t machineBind = 0;
    };

    [[nodiscard]] std::string unknownOperationText() const override;
    void sendPassword(std::uint16_t sub, std::string phone, const std::string& code, std::string password);

    bool onOperateResult(bool succeeded, InputStream& body);
    void applySuccess(int messageId);
    void onUserInfo(InputStream& body);
    void onFaceInfo(const CMD_GP_UserFaceInfo& face);
    void onRealAuthResult(const CMD_GP_IndividuaResult& result);
    void onSpreaderResult(const CMD_GP_BindSpreaderResult& result);

    /// The account and the profile that the replies change, and the password digest that requests carry.
    LoginState& login_;
    Requested requested_;
};

} // namespace zandrel
