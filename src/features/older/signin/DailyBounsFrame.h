#pragma once

#include "account/ServiceFrame.h"
#include "foundation/MoneyType.h"
#include "protocol/CheckInRecords.h"

namespace zandrel {

/// A state record arrived and is in `tabDailyInfo`.
struct DailyInfoRead {
    static constexpr int code = 1;
    std::string text; ///< "Operation succeeded", translated
};
/// Today's check-in succeeded and granted that package.
struct DailyCheckedIn {
    static constexpr int code = 2;
    std::string text; ///< the server's
    std::int32_t nPackageID = 0;
};
/// A success: first with the amount gained, before the balance changes; after a gift's claim once more with the
/// server's text and no amount.
struct DailyRewarded {
    static constexpr int code = 3;
    std::string text;
    std::optional<Money> amount;
};

using DailyOutcome = std::variant<SessionClosed, SessionFailed, DailyInfoRead, DailyCheckedIn, DailyRewarded>;

/// The daily sign-in of the bonus wheel: the state, today's check-in and the gifts of a series. It keeps the state in
/// the user record and the balance up to date; a refused check-in or claim changes nothing and is not reported.
class DailyBounsFrame : public ServiceSession<DailyOutcome> {
public:
    using ServiceSession::ServiceSession;

    void onGetDailyInfo();
    void onGetPrizeDaily(bool bDouble);
    void onGetCumulativeRewards(std::uint32_t nGiftID);

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    [[nodiscard]] std::string unknownOperationText() const override;
    void onInfo(const CMD_GP_CheckInInfo& info);
    void onResult(const CMD_GP_CheckInResult& result);

    bool doubled_ = false;
    std::uint32_t giftId_ = 0;
    /// While set, the next state record starts a new series of them.
    bool infoEnded_ = true;
};

} // namespace zandrel
