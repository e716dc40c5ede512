/*
 * Copies the switches of the login data from JSON into a fresh SystemConfig, key by key under the
 * members' own names.
 */
#include "account/SystemConfig.h"

#include "account/JsonFields.h"

namespace zandrel {

// Every member is set here, so the defaults in the struct do not survive: a missing IsOpenMall
// ends up absent, not 0. Designated initializers must follow the order in which the members are
// declared.
SystemConfig SystemConfig::fromJson(const Json& config) {
    using json_fields::textOf;
    return {
        .IsOpenMall = config["IsOpenMall"].smallInteger(),
        .isWebView = config["isWebView"].smallInteger(),
        .PayChannel = config["PayChannel"].smallInteger(),
        .PayUrl = textOf(config["PayUrl"]),
        .WD3Merage1_isOpen = config["WD3Merage1_isOpen"].smallInteger(),
        .kefu = textOf(config["kefu"]),
        .Guider = textOf(config["Guider"]),
        .shereClientType = textOf(config["shereClientType"]),
        .FissionCenter = config["FissionCenter"].smallInteger(),
        .RankingListType = config["RankingListType"].smallInteger(),
        .ADShowTimes = config["ADShowTimes"].smallInteger(),
        .SendMsgMaxTimes = config["SendMsgMaxTimes"].smallInteger(),
        .EffectiveFriendGame = config["EffectiveFriendGame"].smallInteger(),
        .BindSpreadPresent = config["BindSpreadPresent"].integer(),
        .RealNameAuthentPresent = config["RealNameAuthentPresent"].integer(),
    };
}

} // namespace zandrel
