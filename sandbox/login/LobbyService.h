#pragma once

#include "protocol/LobbyRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

class Catalog;

/// What the login screen and the lobby ask of the login server and the web API. Offers are answered as if there were
/// nothing to claim; the module of each offer replaces that handler.
///
/// The user type is the catalog's "userType", then what `onUserType` adds, then the account's "state.userType".
/// The reply to "getuserinfo" is the catalog's "userInfo", then the account's "state.userInfo", then any extensions.
class LobbyService : public Module {
public:
    explicit LobbyService(Sandbox& sandbox);

    /// Lets a module put its own keys into the user type.
    Signal<Account&, Json&> onUserType;

private:
    void serveAccountQueries();
    void serveEmptyOffers();
    void serveWebActions();
    void sendUserType(Link& link, Account& account);
    void sendRoom(Link& link, const CMD_GP_QueryUserRoomData& request) const;
    Json userInfo(const Account& account) const;

    Sandbox& sandbox_;
    const Catalog& catalog_;
};

/// Tells the player's lobby or table the balance. `refreshType` is `REFRESH_TYPE_RECHARGE` when a deposit changed it,
/// else `REFRESH_TYPE_SETTLED`.
void pushBalance(Sandbox& sandbox, const Account& account, std::uint16_t refreshType);

} // namespace zandrel::sandbox
