#include "protocol/CMD_ChatServer.h"
#include "protocol/CMD_Club.h"
#include "protocol/Heartbeat.h"
#include "sandbox/login/Requests.h"
#include "tests/sandbox/LoginServer.h"

// The club's and the chat's packets share names with the login server's, so that these live apart.
namespace zandrel::sandbox {
namespace {

// The club's and the chat's logons carry no proof of their own. Each is taken only while the player holds a login
// proven theirs, or has just lost it as the client goes back from a table: not for a player who has left, nor on the
// word of a link that only a heartbeat names them on. A logon that comes as the player's client reopens its login
// link waits a moment for that link's proof.
TEST_F(LoginServer, AClubOrChatLogonIsTakenOnlyWhileThePlayersLoginIsProven) {
    const auto user = guest();
    struct Server {
        const char* name;
        std::uint16_t port;
        OutPutStream logon;
        std::uint16_t success;
        std::uint16_t failure;
    };
    const std::vector<Server> servers{
        {"club", settings().CLUBPORT,
         makePacket(MDM_GA_LOGIC_SERVICE, SUB_GA_LOGON_SERVER, SUB_GA_LogonServer{user.dwUserID, ""}),
         SUB_GA_LOGON_SUCCESS, SUB_GA_OPERATE_FAILURE},
        {"chat", settings().FRIENDPORT,
         makePacket(MDM_GC_LOGON, SUB_GC_MB_LOGON_USERID,
                    CMD_GC_MB_LogonByUserID{user.dwUserID, settings().md5Passwd, "phone"}),
         SUB_GC_LOGON_SUCCESS, SUB_GC_LOGON_FAILURE},
    };
    /// True when the logon is taken, false when it is refused, nothing when neither is said.
    const auto logsOn = [&](
                            const Server& each, const std::function<void()>& meanwhile = [] {}) {
        Caller link;
        connect(link, each.port);
        link.link.write(each.logon.build());
        listen(link);
        meanwhile();
        step(proofWaitSeconds + 1);
        link.link.dispatch(100);
        std::optional<bool> taken;
        for (const Bytes& packet : link.received) {
            const auto sub = InputStream(packet).getsub();
            taken = sub == each.success ? true : sub == each.failure ? std::optional(false) : taken;
        }
        return taken;
    };
    for (const Server& each : servers) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(logsOn(each), true) << "while the login link is the player's";
    }

    caller.link.close();
    listen(caller);
    EXPECT_EQ(logsOn(servers.front()), true) << "just after the login link closed, as the client leaves a table";
    step(provenLinkGraceSeconds);
    Caller named;
    send(named, logonHeartbeat.main, logonHeartbeat.request, CMD_GP_UserID{user.dwUserID});
    for (const Server& each : servers) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(logsOn(each), false) << "for a player who has left";
    }
    for (const Server& each : servers) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(logsOn(each,
                         [&] {
                             send(named, MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE,
                                  CMD_GP_Credentials{user.dwUserID, user.szDynamicPass});
                         }),
                  true)
            << "once the reopened link is proven";
        named.link.close();
        listen(named);
        step(provenLinkGraceSeconds);
        send(named, logonHeartbeat.main, logonHeartbeat.request, CMD_GP_UserID{user.dwUserID});
    }
}

} // namespace
} // namespace zandrel::sandbox
