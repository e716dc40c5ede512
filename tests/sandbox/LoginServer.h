/*
 * A fixture for tests that speak to the sandbox's login server in single packets and web calls. A
 * request opens the link if needed, writes one packet, steps the clock and collects what came
 * back, and the answer is then looked up by its sub command. The logon helpers build on this, and
 * a phone logon can first fetch its code through the web call and the sandbox's console.
 */
#pragma once

#include "engine/io/Digest.h"
#include "engine/io/HttpClient.h"
#include "engine/io/TcpClient.h"
#include "foundation/Servers.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/LogonRecords.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {

inline const std::string phone = "919876543210";

/// Talks to the sandbox with bare packets, so that it can say what the client's sessions would not.
class LoginServer : public WithSandbox<RuntimeTest> {
protected:
    // Must stay in place while its link is open, because the handler set by connect() holds a
    // reference to it.
    struct Caller {
        TcpClient link;
        std::vector<Bytes> received;

        template <typename Record>
        std::optional<Record> find(std::uint16_t sub) const {
            // Gives the first match and compares the sub command alone, not the main one. Only
            // packets received since the last listen() are there to be found.
            for (const Bytes& packet : received) {
                if (InputStream in(packet); in.getsub() == sub) {
                    return read_netdata<Record>(in);
                }
            }
            return std::nullopt;
        }
    };

    void connect(Caller& who, std::uint16_t port = settings().LOGONPORT) {
        who.link.open("127.0.0.1", port, [&who](const TcpEvent& event) {
            // The cipher starts with the connect answer, which the listen() below waits for, so it
            // is in place before the first request is written.
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                who.link.startCipher(
                    makeChannelCipher(toCipherBlock(settings().channelKey), toCipherBlock(settings().channelVector)));
            } else if (event.kind == TcpEvent::Kind::Packet) {
                who.received.push_back(event.packet);
            }
        });
        listen(who);
    }
    void listen(Caller& who) {
        // Cleared before new packets are handed out, so an old answer is never taken for a new
        // one. One that needs more than 0.1 seconds shows up at a later listen().
        who.received.clear();
        step(0.1);
        who.link.dispatch(100);
    }
    template <typename Request>
    const Caller& ask(std::uint16_t main, std::uint16_t sub, const Request& request) {
        // A closed link is replaced by a fresh one, which the server has not yet seen log on.
        if (!caller.link.isOpen()) {
            connect(caller);
        }
        caller.link.write(makePacket(main, sub, request).build());
        listen(caller);
        return caller;
    }
    /// Sends on a link of its own, which is opened on the login port if it is closed.
    template <typename Request>
    const Caller& send(Caller& who, std::uint16_t main, std::uint16_t sub, const Request& request) {
        if (!who.link.isOpen()) {
            connect(who);
        }
        who.link.write(makePacket(main, sub, request).build());
        listen(who);
        return who;
    }
    // Gives nothing when the logon is refused.
    template <typename Request>
    std::optional<CMD_MB_LogonSuccess> logOn(std::uint16_t sub, const Request& request) {
        const auto reply = ask(MDM_MB_LOGON, sub, request).template find<CMD_MB_LogonSuccess>(SUB_MB_LOGON_SUCCESS);
        // Exactly one of success and failure must have come. Both, or no answer at all, fails the
        // test.
        EXPECT_NE(reply.has_value(), caller.find<CMD_MB_LogonFailure>(SUB_MB_LOGON_FAILURE).has_value());
        return reply;
    }
    // For tests that need a player to begin with: a refused logon throws here.
    CMD_MB_LogonSuccess guest(std::string machine = "machine") {
        return logOn(SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = std::move(machine)}).value();
    }
    // The digest is sent as given, so the caller has to hash the password first.
    std::optional<CMD_MB_LogonSuccess> byPhone(std::string digest, std::string code) {
        return logOn(SUB_MB_LOGON_ACCOUNTS,
                     CMD_MB_LogonAccounts{.szAccounts = phone, .szPassword = digest, .szVerifyCode = code});
    }
    /// The code that the sandbox prints for the phone, once asked for.
    std::string askForCode(const std::string& number = phone) {
        std::string printed;
        // The connection is held in a variable so that it lasts through the call below, during
        // which the code is printed.
        const auto console = server.console.connect([&](const std::string& line) { printed = line; });
        // The signature is the MD5 of the number followed directly by the key, so both places must
        // use the same number.
        call("GetCode_New&Mobile=" + number + "&Sign=" + md5Hex(number + settings().SmsSignKey));
        // The code is the last six characters of the last line printed. If nothing was printed,
        // the position wraps around and substr throws.
        return printed.substr(printed.size() - 6);
    }
    // The query begins with the action's name and goes into the address as it is, so its values
    // must already be escaped. An answer that is not JSON throws.
    Json call(const std::string& query) {
        Json reply;
        http().send({.url = yl::webApiUrl() + "?action=" + query},
                    [&](const HttpResponse& response) { reply = Json::parse(response.body).value(); });
        step(0.1);
        return reply;
    }

    Caller caller;
};

} // namespace zandrel::sandbox
