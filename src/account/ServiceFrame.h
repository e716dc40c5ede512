#pragma once

#include "net/Session.h"
#include "protocol/Codec.h"
#include "protocol/CommonRecords.h"

namespace zandrel {

std::uint32_t currentUserId();
/// The user id and the session credential of the player who is logged in.
CMD_GP_Credentials currentCredentials();
/// `curPage` counts from 1. A page holds at most 255 entries.
CMD_GP_PageRequest pageRequest(int curPage, int pageCapacity);

template <typename... Parts>
OutPutStream userServiceRequest(std::uint16_t sub, const Parts&... parts) {
    return makePacket(MDM_GP_USER_SERVICE, sub, parts...);
}

/// The body of a generic success or failure. None when it has no text: such a reply is not for any session.
std::optional<CMD_GP_OperateResult> readOperateResult(InputStream& body);
/// Shows a server's text, translated, on the running scene. False when no scene is running.
bool toastServerText(const std::string& text);

/// The base of the sessions that a pop-up opens for one feature. They send at once and leave a link that is down to
/// the manager. Replies carry no request id: each goes to the newest session that takes its command.
class ServiceFrame : public Session {
public:
    using Session::Session;

    /// Names the replies that this session's owner wants, of those which the session takes only when claimed.
    /// An unclaimed one passes on to the sessions of the screens below.
    void claimReplies(std::vector<std::uint16_t> subs) { claimed_ = std::move(subs); }

    /// Sends the latest operation's request. When it has none, that is reported as a failure.
    void onConnectCompeleted() override;

protected:
    /// Makes `request` the latest operation, without sending it.
    void prepare(int code, std::optional<OutPutStream> request);
    void perform(int code, std::optional<OutPutStream> request);
    /// Performs a request of the user service whose operation code is its sub command.
    template <typename... Parts>
    void ask(std::uint16_t sub, const Parts&... parts) {
        perform(sub, userServiceRequest(sub, parts...));
    }
    /// Reports the record that `body` holds, which consumes the packet.
    template <WireRecord Record>
    bool deliver(int code, InputStream& body) {
        report(code, {}, read_netdata<Record>(body));
        return true;
    }
    [[nodiscard]] std::optional<int> operateCode() const { return code_; }
    [[nodiscard]] bool isClaimed(std::uint16_t sub) const;
    [[nodiscard]] virtual std::string unknownOperationText() const;

private:
    std::optional<int> code_;
    std::optional<OutPutStream> request_;
    std::vector<std::uint16_t> claimed_;
};

} // namespace zandrel
