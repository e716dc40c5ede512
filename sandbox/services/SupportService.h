#pragma once

#include "protocol/ProfileRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The chat with customer service, kept in the account's "state.support". The command `support` answers in it.
class SupportService : public Module {
public:
    explicit SupportService(Sandbox& sandbox);

private:
    void append(Account& account, tagShortMessage message);
    void takeLine(Link& link, Account& account, const CMD_GP_SendKefuChat& request);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
