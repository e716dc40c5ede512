#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The older daily sign-in with its wheel. In the account's "state.dailyWheel": "series", the days signed in one
/// after another; "last", the local day of the last check-in; "got", the day counts of the gifts claimed. Today's
/// tile is the series' place on the wheel, so the first check-in wins the first tile. `wheel series DAYS` sets a
/// series that ended yesterday.
class DailyWheel : public Module {
public:
    explicit DailyWheel(Sandbox& sandbox);

private:
    /// The series as it stands today: it lapses after a day without a check-in.
    std::int64_t series(const Account& account) const;
    bool checkedToday(const Account& account) const;
    void sendInfo(Link& link, Account& account) const;
    void checkIn(Link& link, Account& account);
    void claimGift(Link& link, Account& account, std::uint32_t giftId);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
