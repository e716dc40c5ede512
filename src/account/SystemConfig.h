#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zandrel {

class Json;

/// The switches of the login data. The values given here hold until they arrive; a key that they lack is then absent.
struct SystemConfig {
    std::optional<int> IsOpenMall = 0; ///< The shop is open at `yl::ENABLE_VALUE`.
    std::optional<int> isWebView;      ///< 1: pay pages open inside the app.
    std::optional<int> PayChannel = 0;
    std::string PayUrl;                   ///< The pay page's path under the web base.
    std::optional<int> WD3Merage1_isOpen; ///< 1: a phone must be bound before a withdrawal.

    std::string kefu;            ///< The customer-service contacts, separated by ";".
    std::string Guider;          ///< The game whose tile guides a new player.
    std::string shereClientType; ///< The channel code of share links.
    std::optional<int> FissionCenter;
    std::optional<int> RankingListType = 0; ///< Bits: 1 wealth, 2 consumption, 4 game record.

    std::optional<int> ADShowTimes = 0;         ///< Adverts a day.
    std::optional<int> SendMsgMaxTimes = 0;     ///< Customer-service messages a day.
    std::optional<int> EffectiveFriendGame = 0; ///< Rounds that make a referred friend count.
    std::optional<std::int64_t> BindSpreadPresent = 0;
    std::optional<std::int64_t> RealNameAuthentPresent = 0;

    static SystemConfig fromJson(const Json& config);
};

} // namespace zandrel
