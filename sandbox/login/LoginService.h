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
    /// Whether the request in hand on `link` is the last one of a login link proven the player's that closed within
    /// that time: what the client's new link repeats, before anything proves it.
    bool repeatsLostRequest(std::uint32_t userId, const Link& link) const;

private:
    void logOnGuest(Link& link, const CMD_MB_LogonVisitor& request);
    void logOnPhone(Link& link, const CMD_MB_LogonAccounts& request);
    void logOnThirdParty(Link& link, const CMD_MB_LogonOtherPlatform& request);
    void admit(Link& link, Account& account, std::uint8_t logonMode, const std::string& machineId);
    void sendLists(Link& link) const;
    void sendOnlineCounts(Link& link, const CMD_MB_GetOnline& request) const;

    Sandbox& sandbox_;
    const Catalog& catalog_;
    struct LostLink {
        /// On the monotonic clock.
        double closedAt = 0;
        /// Its `Link::lastRequest`; empty for a room's link.
        Bytes lastRequest;
    };
    /// Each player's last proven link that closed.
    std::map<std::uint32_t, LostLink> provenLinkClosed_;
};

} // namespace zandrel::sandbox
