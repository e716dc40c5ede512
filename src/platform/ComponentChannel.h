#pragma once

#include <functional>
#include <string>

/// A partner channel's kit: its money mode, share screens, customer service and events. Works on Android when the
/// build has ComponentEnable; elsewhere the screens show a toast instead.
namespace zandrel::ComponentChannel {

enum class Type {
    GOLD_TYPE = 2,
    LOGIN_TYPE = 3,
    REAL_TYPE = 4,
    RECHARGE_PAGE_TYPE = 5,
    REGISTER_TYPE = 7,
    START_GAME_TYPE = 9,
    WITHDRAW_PAGE_TYPE = 10,
};

enum class Share { Scene = 1, ReferAndEarn };

/// Whether the build has a partner, whose screens then replace the client's own share and service screens.
bool isEnabled();
bool isSupport();
/// The partner's real-money switch.
bool getMode();
/// Without a partner it answers at once: true outside review mode.
void requestMode(std::function<void(bool)> callback);
/// Tells the partner who is logged in.
void setUID();
void share(Share kind);
/// `type` is a number of the partner's share centre.
void shareByType(int type);
void customer();
void report(Type type);
std::string getCommonInfo();

} // namespace zandrel::ComponentChannel
