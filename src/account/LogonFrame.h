#pragma once

#include "account/LogonLists.h"
#include "account/SavedLogin.h"
#include "net/ReportingSession.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel {

/// The stored game id of the player who referred this install.
inline constexpr const char* spreaderIdKey = "SpreaderID";

/// The login has succeeded and the user record is filled.
using LoggedOn = Done<SUB_MB_LIST_FINISH>;
/// `onlineInfo()` is up to date.
using OnlineCounted = Done<SUB_MB_SERVER_ONLINE>;
/// `dwLockServerID` and `m_enterServerInfo` are up to date.
using OfflineInfo = Done<10>;
/// Comes just before the failure that asks for a bound account, with the same text.
struct MustBind {
    static constexpr int code = LOGON_MUST_BIND_ACCOUNT;
    std::string text;
};

/// A `SessionFailed` carries a translated text, and the connection has been closed. `SessionConnected` comes each
/// time the login connection comes up.
using LogonOutcome =
    std::variant<SessionClosed, SessionFailed, SessionConnected, LoggedOn, OnlineCounted, OfflineInfo, MustBind>;

/// Logs in and reads the lists that follow, connecting when it must. Of two operations begun before the connection
/// is up, only the later is sent.
class LogonFrame : public ReportingSession<LogonOutcome> {
public:
    static constexpr int OP_OTHERLOGIN = SUB_MB_LOGON_OTHERPLATFORM;
    static constexpr int OP_GETONLINE = SUB_MB_GET_ONLINE;
    static constexpr int OP_GETOFFLINE = SUB_MB_PERSONAL_GET_OFFLINE_INFO;
    static constexpr int OP_LOGON_VISITOR = SUB_MB_LOGON_VISITOR;
    static constexpr int OP_REGISTER_PHONE = SUB_MB_REGISTER_ACCOUNTS;
    static constexpr int OP_LOGON_PHONE = SUB_MB_LOGON_PHONE;

    static constexpr int CB_MUST_BIND = MustBind::code;
    static constexpr int CB_OFFLINE_INFO = OfflineInfo::code;

    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit LogonFrame(SessionManager& manager) : LogonFrame(manager, loginState()) {}
    LogonFrame(SessionManager& manager, LoginState& login);

    void onLogonByVisitor(const std::string& szPassword);
    /// `szAccount` is "91" and ten digits; `szVerif` is empty in an automatic login. The password is not sent: the
    /// device's secret for that phone takes its place, and is made if there is none.
    void onLogonByAccount(const std::string& szAccount, const std::string& szPassword, const std::string& szVerif);
    void onLoginByThirdParty(const std::string& szAccount, const std::string& szNick, std::uint8_t cbGender,
                             std::uint8_t platform, const std::string& szHeadUrl);
    /// Connects, but sends nothing: the server registers a phone at its first login.
    void onRegisterPhone(const std::string& szAccount, const std::string& szPassword, const std::string& szVerif);
    /// Asks how many play in each room of a game.
    void onGetOnline(std::uint16_t wKindID);
    /// Asks which room still holds the player.
    void onGetOffLineInfo();

    /// The last operation's code.
    [[nodiscard]] std::optional<int> logonMode() const { return logonMode_; }
    [[nodiscard]] const std::vector<OnlineInfo>& onlineInfo() const { return lists_.onlineInfo(); }
    [[nodiscard]] const std::map<int, int>& agentSortIds() const { return lists_.agentSortIds(); }

    void onConnectCompeleted() override;
    void onConnectSucc() override { report(SessionConnected{}); }
    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    void begin(int mode);
    void fail(const std::string& text);
    /// A send that the base refuses is a failure that the owner hears of.
    void send(const OutPutStream& packet);

    template <typename Request>
    Request newLogonRequest();
    void sendVisitorLogon();
    void sendPhoneLogon();
    void sendThirdPartyLogon();

    bool onLogonEvent(std::uint16_t sub, InputStream& body);
    bool onServerListEvent(std::uint16_t sub, InputStream& body);
    void onLogonSuccess(InputStream& body);
    void onLogonFailure(const CMD_MB_LogonFailure& failure);
    void onOffLineInfo(const CMD_GP_GetOffLineInfoResult& info);

    std::optional<int> logonMode_;
    std::string machine_;
    std::string deviceToken_;
    std::string passwordDigest_;
    std::string mobilePhone_;
    std::string verifyCode_;
    ThirdPartyData identity_;
    std::uint16_t onlineKind_ = 0;
    /// The account that a login fills, and the lists that follow it.
    LoginState& login_;
    LogonLists lists_{login_};
};

} // namespace zandrel
