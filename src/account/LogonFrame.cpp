/*
 * Talks to the logon server for logins, online counts and offline information. A public call notes
 * its data and a mode and then connects; onConnectCompeleted picks the packet by that mode, and
 * onSocketEvent sorts the replies by main and sub command. A login is not complete with its
 * success reply: onLogonSuccess fills the user record and starts the lists, further events fill
 * these, and SUB_MB_LIST_FINISH reports LoggedOn.
 */
#include "account/LogonFrame.h"

#include "account/GlobalUserItem.h"
#include "account/LoginDataManager.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Digest.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "foundation/Generators.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "platform/EventTrack.h"
#include "platform/MultiPlatform.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "protocol/ExtensionBlock.h"

namespace zandrel {
namespace {

constexpr std::size_t phoneSecretLength = 32;
/// What a third-party login sends for a phone.
constexpr const char* placeholderPhone = "0123456789";

// The first login with a phone number makes a random secret and stores it; later logins on this
// device find it and so send the same digest. If the stored value is lost, the server is sent a
// different one.
std::string obtainPhoneSecret(const std::string& phone) {
    if (auto secret = SavedLogin::phoneSecret(phone)) {
        return *secret;
    }
    std::string secret = ExternalFun::random_alphabet(phoneSecretLength);
    SavedLogin::setPhoneSecret(phone, secret);
    return secret;
}

// Reads tagged blocks until no further header comes. Each case has to consume its own block, since
// the next header is read from where the last one stopped.
void readLogonBlocks(InputStream& body, PlusInfo& profile) {
    while (const auto block = readBlockHeader(body)) {
        switch (block->type) {
        case DTP_GP_MEMBER_INFO:
            // Its size is fixed, whatever its header says.
            if (const auto data = body.readbytes(wireSize<tagMemberInfo>); !data.empty()) {
                profile.cbMemberOrder = data.front();
            }
            break;
        case DTP_GP_UNDER_WRITE: profile.szSign = readBlockText(body, *block).value_or(defaultSignature); break;
        case DTP_GP_UI_SPREADER: profile.szSpreaderAccount = readBlockText(body, *block).value_or(""); break;
        // Skipping by the declared size keeps an unknown block from shifting those behind it.
        default: body.readbytes(block->size);
        }
    }
}

void announceToPartners(const AccountInfo& account) {
    const MultiPlatform& platform = MultiPlatform::getInstance();
    if (account.lPayTotalMoney > 0 && yl::isNormal()) {
        platform.reqChargeAndSendAfEvent();
    }
    // The answer only reaches the log, so a refused binding does not hold up the login. Text that
    // cannot be parsed is logged as not bound.
    platform.sdkUserBind(account.dwUserID, account.dwGameID, [](const std::string& answer) {
        const bool bound = Json::parse(answer).value_or(Json())["code"].integer() == 0;
        log::info("the partner channel {} the user", bound ? "bound" : "did not bind");
    });
}

} // namespace

LogonFrame::LogonFrame(SessionManager& manager, LoginState& login)
    : ReportingSession(manager), machine_(MultiPlatform::getInstance().getMachineId()),
      deviceToken_(MultiPlatform::getInstance().getDeviceToken()), login_(login) {}

void LogonFrame::onLogonByVisitor(const std::string& szPassword) {
    passwordDigest_ = md5Hex(szPassword);
    begin(OP_LOGON_VISITOR);
}

// The password is ignored: sendPhoneLogon sends a digest of the secret stored for the phone
// number, along with the verification code.
void LogonFrame::onLogonByAccount(const std::string& szAccount, const std::string& /*szPassword*/,
                                  const std::string& szVerif) {
    mobilePhone_ = szAccount;
    verifyCode_ = szVerif;
    begin(OP_LOGON_PHONE);
}

void LogonFrame::onLoginByThirdParty(const std::string& szAccount, const std::string& szNick, std::uint8_t cbGender,
                                     std::uint8_t platform, const std::string& szHeadUrl) {
    identity_ = {szAccount, szNick, cbGender, szHeadUrl, platform};
    mobilePhone_ = placeholderPhone;
    begin(OP_OTHERLOGIN);
}

void LogonFrame::onRegisterPhone(const std::string& szAccount, const std::string& szPassword,
                                 const std::string& szVerif) {
    mobilePhone_ = szAccount;
    passwordDigest_ = md5Hex(szPassword);
    verifyCode_ = szVerif;
    begin(OP_REGISTER_PHONE);
}

void LogonFrame::onGetOnline(std::uint16_t wKindID) {
    onlineKind_ = wKindID;
    begin(OP_GETONLINE);
}

void LogonFrame::onGetOffLineInfo() {
    begin(OP_GETOFFLINE);
}

// Callers fill in their fields first, because onConnectCompeleted builds the packet from them and
// from the mode.
void LogonFrame::begin(int mode) {
    logonMode_ = mode;
    connectIfNeeded();
}

// Closes before it reports. The other way round, a handler that starts a new attempt at once would
// have its connection closed behind it.
void LogonFrame::fail(const std::string& text) {
    onCloseSocket();
    report(SessionFailed{text});
}

// A packet that could not be sent is reported as a failed session, but unlike fail this does not
// close the socket.
void LogonFrame::send(const OutPutStream& packet) {
    if (!sendSocketData(packet)) {
        report(SessionFailed{tr("game_info_tip4")});
    }
}

void LogonFrame::onConnectCompeleted() {
    switch (logonMode_.value_or(0)) {
    case OP_LOGON_VISITOR: sendVisitorLogon(); break;
    case OP_LOGON_PHONE: sendPhoneLogon(); break;
    case OP_OTHERLOGIN: sendThirdPartyLogon(); break;
    case OP_REGISTER_PHONE: break;
    case OP_GETONLINE:
        send(makePacket(MDM_MB_SERVER_LIST, SUB_MB_GET_ONLINE, CMD_MB_GetOnline{.wKindID = onlineKind_}));
        break;
    case OP_GETOFFLINE:
        // The body is the bare user id from the login state, so a login must have filled that in
        // before.
        send(makePacket(MDM_MB_PERSONAL_SERVICE, SUB_MB_PERSONAL_GET_OFFLINE_INFO, login_.tabAccountInfo.dwUserID));
        break;
    default: fail(tr("game_info_tip1"));
    }
}

/// With the fields that all three logins have.
template <typename Request>
Request LogonFrame::newLogonRequest() {
    const MultiPlatform& platform = MultiPlatform::getInstance();
    // Read anew for each login and kept, since onLogonSuccess writes the id that was sent here
    // into the user record.
    machine_ = platform.getMachineId();

    Request request;
    request.wModuleID = yl::INVALID_WORD;
    request.dwPlazaVersion = appdf::VersionValue(6, 7, 0, 1);
    request.cbDeviceType = yl::deviceType();
    request.wClientType = static_cast<std::uint16_t>(ExternalFun::getClientPackageNum());
    request.dwSpreaderID = static_cast<std::uint32_t>(store().getInteger(spreaderIdKey));
    request.szMachineID = machine_;
    request.szBrand = platform.getDeviceBrand();
    request.szModel = platform.getSystemModel();
    request.szAFUuid = processState().AFUuid;
    return request;
}

void LogonFrame::sendVisitorLogon() {
    // Has to come before the request is built, which copies AFUuid. An id that arrives later by
    // callback is not waited for; the login then goes out with the value at hand.
    user().GetAFUuid();
    auto request = newLogonRequest<CMD_MB_LogonVisitor>();
    request.szMobilePhone = mobilePhone_;
    request.szPassword = passwordDigest_;
    send(makePacket(MDM_MB_LOGON, SUB_MB_LOGON_VISITOR, request));
}

void LogonFrame::sendPhoneLogon() {
    user().GetAFUuid();
    auto request = newLogonRequest<CMD_MB_LogonAccounts>();
    request.szAccounts = mobilePhone_;
    request.szPassword = md5HexUpper(obtainPhoneSecret(mobilePhone_));
    request.szVerifyCode = verifyCode_;
    request.szGaid = processState().Gaid;
    send(makePacket(MDM_MB_LOGON, SUB_MB_LOGON_ACCOUNTS, request));
}

void LogonFrame::sendThirdPartyLogon() {
    // Does not ask for AFUuid as the other two logins do, and sends whatever the process state
    // already holds.
    auto request = newLogonRequest<CMD_MB_LogonOtherPlatform>();
    // A gender or platform that was not given goes out as 0.
    request.cbGender = identity_.cbGender.value_or(0);
    request.cbPlatformID = identity_.platform.value_or(0);
    request.szUserUin = identity_.szAccount;
    request.szNickName = identity_.szNick;
    request.szCompellation = identity_.szNick;
    request.szMobilePhone = mobilePhone_;
    request.szDeviceToken = deviceToken_;
    request.szFaceUrl = identity_.szHeadUrl;
    request.szGaid = processState().Gaid;
    send(makePacket(MDM_MB_LOGON, SUB_MB_LOGON_OTHERPLATFORM, request));
    // Recorded right after the sending step, without waiting for the server's answer.
    EventTrack::record(TrackExternal::FACEBOOK_LOGIN_PROTOCOL_OVER);
}

// The result is false for commands not handled here, and also when one of the list readers returns
// false.
bool LogonFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    switch (main) {
    case MDM_MB_LOGON: return onLogonEvent(sub, body);
    case MDM_MB_SERVER_LIST: return onServerListEvent(sub, body);
    // The sub command is tested first, so any other property packet leaves the body unread.
    case MDM_GP_PROPERTY_LIST: return sub == SUB_GP_QUERY_PROPERTY_LIST_RESULT && lists_.readProperties(body);
    case MDM_MB_PERSONAL_SERVICE:
        if (sub != SUB_MB_PERSONAL_GET_OFFLINE_INFO_RESULT) {
            return false;
        }
        onOffLineInfo(read_netdata<CMD_GP_GetOffLineInfoResult>(body));
        return true;
    default: return false;
    }
}

bool LogonFrame::onLogonEvent(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_MB_LOGON_SUCCESS: onLogonSuccess(body); return true;
    case SUB_MB_LOGON_FAILURE: onLogonFailure(read_netdata<CMD_MB_LogonFailure>(body)); return true;
    case SUB_MB_UPDATE_NOTIFY: fail(tr("game_info_tip2")); return true;
    default: return false;
    }
}

bool LogonFrame::onServerListEvent(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_MB_LIST_SERVER: return lists_.readRooms(body);
    case SUB_MB_AGENT_KIND: return lists_.readAgentKinds(body);
    case SUB_MB_LIST_GAME_ITEM: lists_.readGames(body); return true;
    case SUB_MB_LIST_CONFIG: lists_.readConfig(body); return true;
    // Accepted without being read, so a match list does not count as an unknown command.
    case SUB_MB_LIST_MATCH: return true;
    case SUB_MB_LIST_FINISH:
        // The mode still tells which login these lists belong to. A third-party user is marked as
        // no visitor before LoggedOn goes out; the other logins leave bVistor alone here.
        if (logonMode_ == OP_OTHERLOGIN) {
            login_.bVistor = false;
        }
        // Comes before the report, so that whoever hears LoggedOn finds the lists finished.
        lists_.finish();
        report(LoggedOn{});
        return true;
    case SUB_MB_KIND_ONLINE:
        lists_.readOnlineInfo(body);
        report(OnlineCounted{});
        return true;
    default: return false;
    }
}

void LogonFrame::onLogonSuccess(InputStream& body) {
    // Starts from a fresh record and fills just the part that the packet carries. Nothing of an
    // account logged in earlier is left in the other fields.
    AccountInfo account;
    static_cast<CMD_MB_LogonSuccess&>(account) = read_netdata<CMD_MB_LogonSuccess>(body);

    GlobalUserItem& record = user();
    record.tabAccountInfo = account;
    // LoginDataManager adds this id to its next query.
    store().setInteger(lastUserIdKey, account.dwUserID);
    announceToPartners(account);
    // Zero means no such kind, and the current game kind then stays as it was.
    if (account.dwLockKindID != 0) {
        record.nCurGameKind = static_cast<int>(account.dwLockKindID);
    }
    // The blocks follow the fixed part in the same body, so they can be read only after
    // read_netdata has consumed that part.
    readLogonBlocks(body, record.tabPlusInfo);
    record.szMachine = machine_;
    lists_.start();
}

// A result that demands binding leads to two reports: MustBind first, then, once fail has closed
// the socket, SessionFailed with the same text. Whoever handles the first must expect the second.
void LogonFrame::onLogonFailure(const CMD_MB_LogonFailure& failure) {
    const std::string text = ExternalFun::getGameLanguage(failure.szDescribeString);
    if (failure.lResultCode == LOGON_MUST_BIND_ACCOUNT) {
        SavedLogin::setBindingAccount();
        report(MustBind{text});
    }
    fail(text);
}

// OfflineInfo carries no data itself. Both fields are therefore stored before the report, and its
// receivers read them from the login state.
void LogonFrame::onOffLineInfo(const CMD_GP_GetOffLineInfoResult& info) {
    login_.tabAccountInfo.dwLockServerID = info.dwServerId;
    login_.m_enterServerInfo = GameRoom{info.gameServer};
    report(OfflineInfo{});
}

} // namespace zandrel
