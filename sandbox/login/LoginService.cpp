/*
 * Logs players in over the login server's packets and remembers how their links ended. Guest,
 * phone and third-party requests find or create an account by a key of their own and then share
 * one admission step, which retires the player's older links, binds the new one, renews the
 * credential and sends the reply and the lists. Meanwhile, packet and close listeners keep the
 * last request of a closed link by user id, so that a link opened soon afterwards can be
 * recognised when it repeats that request. Room lists and online counts come from the catalog as
 * it stands at that moment.
 */
#include "sandbox/login/LoginService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/Heartbeat.h"
#include "protocol/LobbyRecords.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/login/Requests.h"
#include "sandbox/private/PrivateRooms.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int32_t logonRefused = 1;
/// 32 hexadecimal digits, as the credential has always had.
constexpr std::size_t credentialBytes = 16;

void refuseLogon(Link& link, std::string reason) {
    link.send(MDM_MB_LOGON, SUB_MB_LOGON_FAILURE, CMD_MB_LogonFailure{logonRefused, std::move(reason)});
}

// Picks the form of the refusal by what was asked: a login gets the logon failure, other requests
// a failure under their own sub-command. A heartbeat still gets its usual reply, without the
// reason.
void refuse(Link& link, InputStream& request, const std::string& reason) {
    if (request.getmain() == MDM_MB_LOGON) {
        refuseLogon(link, reason);
    } else if (request.getsub() != logonHeartbeat.request) {
        sendFailure(link, request.getsub(), reason);
    } else {
        link.send(logonHeartbeat.main, logonHeartbeat.reply);
    }
}

/// A reopened link has no login, and its heartbeats name a user that anyone may name: they make it nobody's. Its
/// first request with a proof does (see `identify`).
void answerHeartbeat(Link& link, const CMD_GP_UserID&) {
    link.send(logonHeartbeat.main, logonHeartbeat.reply);
}

// A created account does not match yet: the caller must store the phone, machine id or identity it
// searched for, or the next login would create another account.
Account& findOrCreate(Accounts& accounts, const std::function<bool(const Account&)>& matches) {
    Account* account = accounts.findIf(matches);
    return account ? *account : accounts.create();
}

CMD_MB_LogonSuccess logonRecord(const Account& account, const Clock& clock) {
    CMD_MB_LogonSuccess record{.dwUserID = account.userId,
                               .dwGameID = account.gameId,
                               .szDynamicPass = account.dynamicPass,
                               .szNickName = account.nickName,
                               .szAccount = account.phone.empty() ? account.nickName : account.phone,
                               .szRegisterMobile = account.phone,
                               .wFaceID = account.faceId,
                               .cbGender = account.gender,
                               .lUserScore = account.score,
                               .lUserBoundScore = account.boundScore,
                               .lUserInsure = account.insure,
                               .lPayTotalMoney = account.payTotal,
                               .lDiamond = PrivateRooms::diamondsOf(account),
                               .dwLockKindID = account.lockKindId,
                               .dwLockServerID = account.lockServerId,
                               .RegisterDate = wireDate(clock, account.registeredAt)};
    // An account without a machineLock entry reports 0.
    record.cbMoorMachine = static_cast<std::uint8_t>(account.state["machineLock"]["locked"].integer().value_or(0));
    return record;
}

} // namespace

LoginService::LoginService(Sandbox& sandbox) : sandbox_(sandbox), catalog_(sandbox.get<Catalog>()) {
    PacketServer& server = sandbox.login();
    server.onRefuse(refuse);
    server.on<CMD_GP_UserID>(logonHeartbeat.main, logonHeartbeat.request, answerHeartbeat);
    server.on<CMD_MB_LogonVisitor>(MDM_MB_LOGON, SUB_MB_LOGON_VISITOR,
                                   std::bind_front(&LoginService::logOnGuest, this));
    server.on<CMD_MB_LogonAccounts>(MDM_MB_LOGON, SUB_MB_LOGON_ACCOUNTS,
                                    std::bind_front(&LoginService::logOnPhone, this));
    server.on<CMD_MB_LogonOtherPlatform>(MDM_MB_LOGON, SUB_MB_LOGON_OTHERPLATFORM,
                                         std::bind_front(&LoginService::logOnThirdParty, this));
    server.on<CMD_MB_GetOnline>(MDM_MB_SERVER_LIST, SUB_MB_GET_ONLINE,
                                std::bind_front(&LoginService::sendOnlineCounts, this));
    // Connected to the login server at once and to other servers through onListen. Names other
    // than "login" and "game" are ignored.
    const auto watchClosing = [this](PacketServer& each) {
        if (each.name() == "login" || each.name() == "game") {
            each.onClosed
                .connect([this](Link& link) {
                    // A link that nobody logged in on has user id 0 and leaves no trace. For the
                    // others, a later closing replaces the player's earlier entry.
                    if (link.userId != 0) {
                        provenLinkClosed_[link.userId] = {sandbox_.clock().monotonic(), link.lastRequest};
                    }
                })
                .detach();
        }
    };
    watchClosing(server);
    server.onPacket
        .connect([](Link& link, InputStream packet) {
            // Heartbeats must not overwrite lastRequest, or a link that closes after one would be
            // remembered by the heartbeat instead of its last real request.
            if (packet.getmain() == logonHeartbeat.main && packet.getsub() == logonHeartbeat.request) {
                return;
            }
            const auto main = packet.getmain();
            const auto sub = packet.getsub();
            const auto body = packet.readbytes(packet.remaining());
            // The commands go in front of the body, low byte first: main 258 and sub 3 give the
            // bytes 2, 1, 3, 0. Two requests with equal bodies but different commands therefore
            // compare as different.
            link.lastRequest.assign({static_cast<std::uint8_t>(main), static_cast<std::uint8_t>(main >> 8),
                                     static_cast<std::uint8_t>(sub), static_cast<std::uint8_t>(sub >> 8)});
            link.lastRequest.insert(link.lastRequest.end(), body.begin(), body.end());
        })
        .detach();
    sandbox.onListen.connect(watchClosing).detach();
    serve<CMD_GP_UserID>(sandbox, MDM_MB_PERSONAL_SERVICE, SUB_MB_PERSONAL_GET_OFFLINE_INFO,
                         [this](Link& link, Account& account, const auto&) {
                             // With no room of that id in the catalog, the reply carries a default
                             // record and that record's own id.
                             const auto room = catalog_.room(account.lockServerId).value_or(tagGameServer{});
                             link.send(MDM_MB_PERSONAL_SERVICE, SUB_MB_PERSONAL_GET_OFFLINE_INFO_RESULT,
                                       CMD_GP_GetOffLineInfoResult{room.wServerID, room});
                         });
}

bool LoginService::lostProvenLinkLately(std::uint32_t userId) const {
    const auto closed = provenLinkClosed_.find(userId);
    // The limit is inclusive: a link closed exactly provenLinkGraceSeconds ago still counts.
    return closed != provenLinkClosed_.end() &&
           sandbox_.clock().monotonic() - closed->second.closedAt <= provenLinkGraceSeconds;
}

bool LoginService::repeatsLostRequest(std::uint32_t userId, const Link& link) const {
    // Another link that merely names the player, at the moment their link is lost, cannot know what that link asked.
    return lostProvenLinkLately(userId) && !link.lastRequest.empty() &&
           provenLinkClosed_.at(userId).lastRequest == link.lastRequest;
}

void LoginService::trustPhoneDigest(Account& account, const std::string& digest) {
    // Digests are keys of an object, so several can be trusted side by side, and trusting one
    // again changes nothing.
    account.state.at("login").at("phoneDigests").set(digest, true);
}

void LoginService::logOnGuest(Link& link, const CMD_MB_LogonVisitor& request) {
    if (request.szMachineID.empty()) {
        return refuseLogon(link, "This device has no id.");
    }
    // A guest's password changes at every start, so the machine is all there is to go by.
    Account& account =
        findOrCreate(sandbox_.accounts(), [&](const Account& each) { return each.machineId == request.szMachineID; });
    // Needed for an account just created; one that was found has this value already.
    account.machineId = request.szMachineID;
    // A machine whose account has gained a phone is reported as a phone login, although it came in
    // as a guest.
    admit(link, account, account.phone.empty() ? yl::enLogonMode_visitor : yl::enLogonMode_phone, request.szMachineID);
}

void LoginService::logOnPhone(Link& link, const CMD_MB_LogonAccounts& request) {
    // The test for an empty phone keeps a request with empty szAccounts from matching an account
    // that has no phone.
    const auto hasPhone = [&](const Account& each) { return !each.phone.empty() && each.phone == request.szAccounts; };
    // Without a code, the account must exist and already trust this digest, so this branch never
    // leads to a new account. With a code, the check decides, and its outcome picks the text of
    // the refusal.
    if (request.szVerifyCode.empty()) {
        const Account* known = sandbox_.accounts().findIf(hasPhone);
        if (!known || !known->state["login"]["phoneDigests"].has(request.szPassword)) {
            return refuseLogon(link, "Please log in with a verification code.");
        }
    } else if (const auto outcome = sandbox_.get<OneTimeCodes>().check(request.szAccounts, request.szVerifyCode);
               outcome != OneTimeCodes::Check::Accepted) {
        return refuseLogon(link, OneTimeCodes::refusal(outcome));
    }
    Account& account = findOrCreate(sandbox_.accounts(), hasPhone);
    account.phone = request.szAccounts;
    // After one login with a code, the same digest is enough the next time.
    trustPhoneDigest(account, request.szPassword);
    admit(link, account, yl::enLogonMode_phone, request.szMachineID);
}

void LoginService::logOnThirdParty(Link& link, const CMD_MB_LogonOtherPlatform& request) {
    if (request.szUserUin.empty()) {
        return refuseLogon(link, "That account could not be identified.");
    }
    // The platform is part of the key, so that equal ids from two platforms stay apart: platform 3
    // with id 77 gives "3:77".
    const Json identity = fmt::format("{}:{}", request.cbPlatformID, request.szUserUin);
    const auto hasIdentity = [&](const Account& each) { return each.state["login"]["thirdParty"] == identity; };
    Account& account = findOrCreate(sandbox_.accounts(), hasIdentity);
    // True only for an account just created. Later logins thus leave the stored name and gender
    // alone, even if the platform sends others.
    if (!hasIdentity(account)) {
        account.state.at("login").set("thirdParty", identity);
        account.nickName = request.szNickName.empty() ? account.nickName : request.szNickName;
        account.gender = request.cbGender;
    }
    admit(link, account, yl::enLogonMode_facebook, request.szMachineID);
}

// The common end of the three logins. The order matters: older links are dealt with while the new
// one may still belong to nobody, and the reply is built after the credential it carries.
void LoginService::admit(Link& link, Account& account, std::uint8_t logonMode, const std::string& machineId) {
    // The links that served the player before serve nobody from the push on.
    for (Link* earlier : sandbox_.login().linksOf(account.userId)) {
        // A second login on the same link finds that link in the list too, and it must not retire
        // itself.
        if (earlier != &link) {
            earlier->send(makePacket(MDM_GP_USER_SERVICE, SUB_GC_PAOMADENG_SYSTEM_MESSAGE,
                                     CMD_GR_SendMessage{.cbSendMessageType = MESSAGE_TYPE_LOGIN_ELSEWHERE}));
            // The notice goes out first, while the link still serves the player.
            retire(*earlier);
        }
    }
    // A link that an earlier login elsewhere retired comes back into use by logging in again.
    link.retired = false;
    link.userId = account.userId;
    sandbox_.accounts().setPlayer(account);
    account.dynamicPass = secretHex(credentialBytes);
    // The seeded generator still takes the draws that the credential once did, so that a seed repeats the deals and
    // ids that it always has.
    sandbox_.random().next();
    sandbox_.random().next();
    // What a request on a link that the client reopened may prove the player with, beside the credential.
    account.state.at("login").set("machine", machineId);

    // Built only now, because the record copies dynamicPass, which has just been renewed.
    auto reply = logonRecord(account, sandbox_.clock());
    reply.cbRegister = account.claim("first login");
    reply.cbLogonMode = logonMode;
    // Listeners run after the fields set here and before sending, so what they change is what the
    // client receives.
    onLogon.emit(account, reply);
    link.send(MDM_MB_LOGON, SUB_MB_LOGON_SUCCESS, reply);
    sendLists(link);
    // Comes last, so that whatever the proof sets off follows the login reply and the lists.
    prove(link, account);
}

void LoginService::sendLists(Link& link) const {
    link.send(MDM_MB_SERVER_LIST, SUB_MB_LIST_SERVER, catalog_.rooms());
    link.send(MDM_MB_SERVER_LIST, SUB_MB_LIST_GAME_ITEM, recordFromJson<std::vector<tagGameItem>>(catalog_["games"]));
    for (auto [id, config] : catalog_["configs"].members()) {
        // Entries that are not objects, such as one set to null by the catalog command, are left
        // out.
        if (config.isObject()) {
            OutPutStream packet(MDM_MB_SERVER_LIST, SUB_MB_LIST_CONFIG);
            // ConfigID comes from the member's key, read as an integer, so the catalog need not
            // repeat it inside the entry.
            packet.pushByteText(config.set("ConfigID", Json(id).integer()).dump());
            link.send(packet);
        }
    }
    link.send(MDM_GP_PROPERTY_LIST, SUB_GP_QUERY_PROPERTY_LIST_RESULT,
              recordFromJson<std::vector<tagPropertyInfo>>(catalog_["props"]));
    // Closes the sequence, so lists added to the login belong above it.
    link.send(MDM_MB_SERVER_LIST, SUB_MB_LIST_FINISH);
}

void LoginService::sendOnlineCounts(Link& link, const CMD_MB_GetOnline& request) const {
    CMD_MB_KindOnline reply{.wKindID = request.wKindID};
    for (const tagGameServer& room : catalog_.rooms()) {
        if (room.wKindID == request.wKindID) {
            reply.OnlineInfo.push_back({room.wServerLevel, room.wServerType, room.dwOnLineCount, room.dwAndroidCount,
                                        room.dwSetPlayerCount, room.lJackpotScore});
            // Keeps wCount equal to the number of entries. A kind without rooms is still answered,
            // with a count of its default value and no entries.
            ++reply.wCount;
        }
    }
    link.send(MDM_MB_SERVER_LIST, SUB_MB_KIND_ONLINE, reply);
}

} // namespace zandrel::sandbox
