#pragma once

#include "protocol/CommonRecords.h"
#include "sandbox/core/Sandbox.h"

// What the modules share in serving a logged-in player.
namespace zandrel::sandbox {

/// The refusal of a request whose caller is not proven.
inline constexpr const char* loginExpired = "Your login has expired. Please log in again.";

/// The generic replies to the request `requestSub`. The client ignores one without a text.
void sendSuccess(Link& link, std::uint16_t requestSub, std::string text = "Operation succeeded");
void sendFailure(Link& link, std::uint16_t requestSub, std::string text = "Operation failed", std::int32_t code = 1);

/// What a request of the login server carries that an attacker cannot know: the login's credential, or the machine
/// id of the player's last login. Null where the record has no such field.
struct Proof {
    const std::string* credential = nullptr;
    const std::string* machineId = nullptr;
};

/// The proof fields of a record: `szDynamicPass` and `szMachineID`.
template <typename Request>
Proof proofOf(const Request& request) {
    Proof proof;
    if constexpr (requires { request.szDynamicPass; }) {
        proof.credential = &request.szDynamicPass;
    }
    if constexpr (requires { request.szMachineID; }) {
        proof.machineId = &request.szMachineID;
    }
    return proof;
}

/// How long a player still holds their login once the last link proven theirs has closed: the client closes a table's
/// link as it goes back to the club or the lobby, and the login link that it reopens then is proven only by a later
/// request, if any (the club's room sends none).
inline constexpr double provenLinkGraceSeconds = 10;
/// How long a request waits for its link to be proven, and a logon of the club or chat servers for the player's login
/// link to be, as a link that the client has just reopened is by its first request with a proof.
inline constexpr double proofWaitSeconds = 5;

/// What a request without a proof gets on a link that nothing has proven yet.
enum class Unproven {
    /// It waits up to `proofWaitSeconds` for a proof on the link, and is refused if none comes.
    Waits,
    /// It is served at once for the player it names, and the link stays nobody's: for a read that the client sends on
    /// a link it reopened and proves with nothing else, such as the replays that the club's room asks for.
    Served,
};

/// Hands `handler` the account that a request names, as the link's player: the one a login on the link made it
/// serve, or the one whose proof the request carries, which then makes it that player's. A credential that is carried
/// is checked even then. A request for another player than the link's, with a wrong proof, or on a link that a login
/// elsewhere retired, is refused and changes nothing. One that carries no proof on a link that nothing has proven yet
/// (a link the client reopened has no login) is as `unproven` says, unless the player it names lost a proven link
/// within `provenLinkGraceSeconds`: then it is served at once, as the repeat of the last request that the client's
/// new link begins with, and the link stays nobody's.
void identify(Link& link, std::uint16_t requestSub, std::uint32_t userId, Proof proof,
              std::function<void(Account&)> handler, Unproven unproven = Unproven::Waits);
/// Runs `then` once the link is proven some player's, in its turn after what waits already, or at the deadline of a
/// request that waits; at once when it is proven, or when a login elsewhere retired it. For a request that has no user
/// of its own and acts for the link's.
void whenProven(Link& link, std::function<void()> then);
/// Makes the link the player's, as a login on it does, and handles what waited for it.
void prove(Link& link, const Account& account);
/// A login elsewhere took the link's player: it serves nobody from now on, and what waited is dropped.
void retire(Link& link);

/// Whether the player holds a proven login at this moment: a login link made theirs by a login or a proof, or a room
/// that took their credential, open now or closed within `provenLinkGraceSeconds`. What a logon of the club or chat
/// servers, or a web action without a credential, goes by: those carry no proof of their own.
bool holdsProvenLogin(Sandbox& sandbox, std::uint32_t userId);

/// Calls `then` with whether the player holds a proven login: at once when they do, otherwise once a login link of
/// theirs is proven within `seconds` (as a link the client reopens is, by its first request with a proof), or with
/// false when none is. Nothing is called once `waiting` has closed.
void whenHoldsProvenLogin(Sandbox& sandbox, Link& waiting, std::uint32_t userId, double seconds,
                          std::function<void(bool)> then);

/// Serves a request of the login server that names its user in `dwUserID`, as `identify` says.
template <typename Request>
void serve(Sandbox& sandbox, std::uint16_t main, std::uint16_t sub,
           std::function<void(Link&, Account&, const Request&)> handler, Unproven unproven = Unproven::Waits) {
    sandbox.login().on<Request>(
        main, sub, [sub, unproven, handler = std::move(handler)](Link& link, const Request& request) {
            identify(
                link, sub, request.dwUserID, proofOf(request),
                [&link, handler, request](Account& account) { handler(link, account, request); }, unproven);
        });
}

/// Sends `packet` on the player's login links. There is none while the player is at a table.
void pushTo(Sandbox& sandbox, const Account& account, const OutPutStream& packet);

using AccountAction = std::function<Json(Account&, const WebCall&)>;

/// Serves a web action that proves its caller with `userid` and `dypass`.
void serveWithCredential(Sandbox& sandbox, const std::string& action, AccountAction handler);
/// Serves a web action that names its caller in `userid` and carries no proof of them: it is taken only while that
/// player holds a proven login, and a `dypass` that the call carries is checked.
void serveForLoggedIn(Sandbox& sandbox, const std::string& action, AccountAction handler);
/// Serves a web action that is signed for the user in `userid`, with `time` and `sign`: the public view of a player, or
/// what a club shows its members.
void serveSignedByUser(Sandbox& sandbox, const std::string& action, AccountAction handler);
/// As `serveSignedByUser`, for an action that acts for that player or reads what is private to them: the sign key is
/// in every client's settings, so that it is taken only while that player holds a proven login.
void serveSignedForLoggedIn(Sandbox& sandbox, const std::string& action, AccountAction handler);
/// Serves a web action that is signed with `time` and `sign`, and has no user.
void serveSigned(Sandbox& sandbox, const std::string& action, WebServer::Action handler);
/// The account that a call names in `userid`, unchecked: for extensions of an action that has checked it.
Account* accountOf(Sandbox& sandbox, const WebCall& call);

/// A secret, or an id that stands for one, from the system's random source: `bytes` bytes as upper-case hexadecimal.
/// Unlike `Sandbox::random()`, no output of which tells another.
std::string secretHex(std::size_t bytes);

/// A moment, in seconds since the epoch, as the local date that records carry.
SYSTEMTIME wireDate(const Clock& clock, std::int64_t seconds);

} // namespace zandrel::sandbox
