#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The mailbox, kept in the account's "state.mail". The command `mail` delivers one.
class MailService : public Module {
public:
    explicit MailService(Sandbox& sandbox);

    /// Also tells the player's lobby. `reward` is in hundredths of a rupee, or 0.
    void deliver(Account& account, const std::string& title, const std::string& text, std::int64_t reward);

private:
    /// Pays the attachments of one mail, or of all.
    void claim(Link& link, Account& account, std::uint16_t requestSub, std::optional<std::uint32_t> mailId);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
