#pragma once

#include "account/ServiceFrame.h"
#include "foundation/MoneyType.h"
#include "protocol/ReferralRecords.h"

namespace zandrel {

enum class ShareReport { CB_SHARE_INFO = 1, CB_PACKAGE };

using ShareInfo = Reply<ShareReport::CB_SHARE_INFO, CMD_GP_ShareResult>;
/// The milestone's prize, already added to the balance and to its bound part.
using SharePackage = Reply<ShareReport::CB_PACKAGE, Money>;

using ShareOutcome = std::variant<SessionClosed, SessionFailed, ShareInfo, SharePackage>;

/// The session of the milestones for referred friends. It shows a refusal as a toast and does not report it.
class TargetShareFrame : public ServiceSession<ShareOutcome> {
public:
    using enum ShareReport;
    using ServiceSession::ServiceSession;

    void onGetShareInfo();
    /// Claims a milestone, counted from 1.
    void onGetPackage(std::uint32_t packID);

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    bool onPackageResult(const CMD_GP_GetSharePackageResult& result);
};

} // namespace zandrel
