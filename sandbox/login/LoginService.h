#pragma once

#include "protocol/LogonRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

class Catalog;

/// The three logins, the lists that follow them, and the heartbeat. Each login makes an account if there is none and
/// renews its credential.
class LoginService : public Module {
public:
    explicit LoginService(Sandbox& sandbox);

    /// Lets `digest` stand for a one-time code in later logins with the account's phone.
    static void trustPhoneDigest(Account& account, const std::string& digest);

    /// Lets a module put its own fields into the login reply.
    Signal<Account&, CMD_MB_LogonSuccess&> onLogon;
    /// A login link has just been made the player's, by a login on it or by a proof.
    Signal<const Account&> onProven;

    /// Whether a login or room link proven the player's closed within the last `provenLinkGraceSeconds`.
    bool lostProvenLinkLately(std::uint32_t userId) const;

private:
    void logOnGuest(Link& link, const CMD_MB_LogonVisitor& request);
    void logOnPhone(Link& link, const CMD_MB_LogonAccounts& request);
    void logOnThirdParty(Link& link, const CMD_MB_LogonOtherPlatform& request);
    void admit(Link& link, Account& account, std::uint8_t logonMode, const std::string& machineId);
    void sendLists(Link& link) const;
    void sendOnlineCounts(Link& link, const CMD_MB_GetOnline& request) const;

    Sandbox& sandbox_;
    const Catalog& catalog_;
    /// When each player's last proven link closed, on the monotonic clock.
    std::map<std::uint32_t, double> provenLinkClosed_;
};

} // namespace zandrel::sandbox
