#pragma once

#include "net/ReportingSession.h"
#include "protocol/Codec.h"
#include "protocol/CommonRecords.h"
#include "protocol/LogonMainCommands.h"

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
///
/// A generic refusal (`SUB_GP_OPERATE_FAILURE` with a text) names the request that it answers. One that names a
/// request which this session sent, and that the class above lets pass, is this session's all the same: the base
/// reports it as a failure, with the server's text translated, so an owner that waits only for its reply still hears
/// the end of its wait, and the refusal goes to no older session.
class ServiceFrame : public Session {
public:
    using Session::Session;

    /// Names the replies that this session's owner wants, of those which the session takes only when claimed.
    /// An unclaimed one passes on to the sessions of the screens below, unless it is the refusal of this one's request.
    void claimReplies(std::vector<std::uint16_t> subs) { claimed_ = std::move(subs); }

    /// Sends the latest operation's request. When it has none, that is reported as a failure.
    void onConnectCompeleted() override;
    bool onSocketEventPassed(std::uint16_t main, std::uint16_t sub, InputStream& body) final;

protected:
    /// Makes `request` the latest operation, without sending it.
    void prepare(int code, std::optional<OutPutStream> request);
    void perform(int code, std::optional<OutPutStream> request);
    /// For a session whose operations are named by an enumeration of its own.
    template <typename Operation>
    requires std::is_enum_v<Operation>
    void prepare(Operation code, std::optional<OutPutStream> request) {
        prepare(static_cast<int>(code), std::move(request));
    }
    template <typename Operation>
    requires std::is_enum_v<Operation>
    void perform(Operation code, std::optional<OutPutStream> request) {
        perform(static_cast<int>(code), std::move(request));
    }
    /// Sends a request of the login connection outside the latest operation, such as a refresh after a change.
    void sendRequest(const OutPutStream& request);
    /// Performs a request of the user service whose operation code is its sub command.
    template <typename... Parts>
    void ask(std::uint16_t sub, const Parts&... parts) {
        perform(sub, userServiceRequest(sub, parts...));
    }
    /// Tells the owner that the latest operation failed.
    virtual void reportFailed(std::string text) = 0;
    [[nodiscard]] std::optional<int> operateCode() const { return code_; }
    [[nodiscard]] bool isClaimed(std::uint16_t sub) const;
    [[nodiscard]] virtual std::string unknownOperationText() const;

private:
    std::optional<int> code_;
    std::optional<OutPutStream> request_;
    std::vector<std::uint16_t> claimed_;
    /// The sub commands of the requests that this session has sent, each once.
    std::vector<std::uint16_t> sent_;
};

/// The base of a service session whose outcomes are `Outcomes`, which hold `SessionFailed`.
template <SessionOutcome Outcomes>
class ServiceSession : public ReportingSession<Outcomes, ServiceFrame> {
    static_assert(canReport<Outcomes, SessionFailed>, "a service session reports an operation it cannot send");

public:
    using ReportingSession<Outcomes, ServiceFrame>::ReportingSession;

protected:
    void reportFailed(std::string text) final { this->report(SessionFailed{std::move(text)}); }
};

} // namespace zandrel
