#pragma once

#include "protocol/ProfileRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The avatar, the phone, the profile, the referrer and the list of money movements. Its own part of an account is
/// "state.profile".
class ProfileService : public Module {
public:
    explicit ProfileService(Sandbox& sandbox);

private:
    /// Refuses the request when the code is not the phone's.
    bool checkCode(Link& link, std::uint16_t requestSub, const CMD_GP_VerifyPhone& request);
    void bindPhone(Link& link, Account& account, const CMD_GP_VerifyPhone& request);
    void changePassword(Link& link, Account& account, const CMD_GP_ModifyLogonPass& request);
    void bindSpreader(Link& link, Account& account, const CMD_GP_BindSpreader& request);
    void sendTurnover(Link& link, Account& account, const CMD_GP_QueryTurnover& request);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
