#pragma once

#include "foundation/MoneyType.h"
#include "protocol/LogonRecords.h"

namespace zandrel {

class Json;

inline constexpr int CONFIG_SIGN_ID = 1;
inline constexpr int CONFIG_VIP_ID = 2;

/// What one day of the seven-day sign-in may pay.
struct SignInDay {
    Money min = 0;
    Money max = 0;
};

struct VipLevel {
    int VIPLevel = 0;
    std::int64_t MinAddCash = 0;              ///< Total payments in whole rupees, included.
    std::optional<std::int64_t> MaxAddCash{}; ///< Excluded. The top level has none.
    int WDTimes = 0;                          ///< Withdrawals a day.
    Money WDAmounts = 0;                      ///< The most that may be withdrawn in a day.
    Money DailyBonus = 0;
    Money WeekBonus = 0;
    Money MoonthBonus = 0;
};

/// The configurations that follow a login. Each is empty until it has arrived.
struct LoginConfigs {
    std::vector<SignInDay> arrDay;    ///< Of `CONFIG_SIGN_ID`.
    std::vector<VipLevel> VIP2Config; ///< Of `CONFIG_VIP_ID`.

    /// Replaces the configuration that `config` names in its "ConfigID". False when it names none.
    bool store(const Json& config);
};

/// The login reply, and what the client learns about the account afterwards.
struct AccountInfo : CMD_MB_LogonSuccess {
    LoginConfigs configs;
    std::string szThirdPartyUrl; ///< The avatar's address after a Facebook login.
    bool bThirdPartyLogin = false;
    bool bFirestPopSign = false; ///< The lobby has run its first sign-in pop-up.
    bool bRechargeFlag = false;  ///< A deposit arrived during this login.
    std::int32_t nAwardsTickets = 0;

    /// Until this holds, no other member means anything.
    [[nodiscard]] bool isLoggedIn() const { return dwUserID != yl::INVALID_USERID; }
    /// The winnings.
    [[nodiscard]] Money withdrawable() const { return lUserScore - lUserBoundScore; }
};

inline constexpr const char* defaultSignature = "此人很懒，没有签名";

/// The rest of the profile.
struct PlusInfo {
    bool bQueryInfo = false; ///< It has been fetched.
    std::uint8_t cbMemberOrder = 0;
    std::string szSign = defaultSignature;
    std::string szQQNumber;
    std::string szEmailAddress;
    std::string szSeatPhone;
    std::string szMobilePhone;
    std::string szTrueName;
    std::string szAddress;
    std::string szPassportID;
    std::string szSpreaderAccount; ///< Empty while no referrer is bound.
};

} // namespace zandrel
