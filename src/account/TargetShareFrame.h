#pragma once

#include "account/ServiceFrame.h"
#include "protocol/ReferralRecords.h"

namespace zandrel {

/// The session of the milestones for referred friends. It shows a refusal as a toast and does not report it.
class TargetShareFrame : public ServiceFrame {
public:
    enum Report {
        CB_SHARE_INFO = 1, ///< CMD_GP_ShareResult
        CB_PACKAGE,        ///< Money, already added to the balance and to its bound part.
    };

    using ServiceFrame::ServiceFrame;

    void onGetShareInfo();
    /// Claims a milestone, counted from 1.
    void onGetPackage(std::uint32_t packID);

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    bool onPackageResult(const CMD_GP_GetSharePackageResult& result);
};

} // namespace zandrel
