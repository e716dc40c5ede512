#pragma once

#include "account/ModifyFrame.h"
#include "net/SessionManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zandrel {

/// A pop-up's own session on the login connection, which takes the `claimed` replies and ends with `owner`.
template <typename Frame>
std::shared_ptr<Frame> openPopupSession(Anchor& owner, typename Frame::Callback callback,
                                        std::vector<std::uint16_t> claimed = {}) {
    auto session = SessionManager::getInstance().createLoginSession<Frame>(std::move(callback), &owner);
    session->claimReplies(std::move(claimed));
    return session;
}

/// Ends the session ahead of its owner, and with it a connection that it had to open for itself.
void closePopupSession(Session& session);

/// Tells the player of a profile request that could not be sent, or of the server's answer in words.
void toastProfileReport(const ProfileOutcome& outcome);

} // namespace zandrel
