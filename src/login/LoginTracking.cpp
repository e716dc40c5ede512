#include "login/LoginTracking.h"

#include "account/SavedLogin.h"
#include "account/UserParts.h"
#include "foundation/Servers.h"
#include "net/SessionOutcome.h"
#include "platform/EventClientTrack.h"

namespace zandrel {
namespace {

using enum ClientPoint;
using LoginType = EventClientTrack::LoginType;

void recordButton(ClientPoint button, LoginType type, int clicks, ClientPoint retry) {
    EventClientTrack::record(button);
    EventClientTrack::getInstance().loginType = type;
    if (clicks > 1) {
        EventClientTrack::record(retry);
    }
}

} // namespace

void LoginTracking::phoneButton() {
    recordButton(LOGIN_PHONE_LOGIN_BTN, LoginType::Phone, ++nClickPhoneLogin_, LOGIN_PHONE_LOGIN_RETRY);
}

void LoginTracking::guestButton() {
    recordButton(LOGIN_GUEST_LOGIN_BTN, LoginType::Guest, ++nClickGestLogin_, LOGIN_GUEST_LOGIN_RETRY);
}

void LoginTracking::automaticLogin() {
    auto& tracker = EventClientTrack::getInstance();
    tracker.loginType = LoginType::Automatic;
    tracker.loginAutoBeTime = wallClock().now();
    EventClientTrack::record(++nClickAutoLogin_ == 1 ? LOGIN_AUTO_LOGIN_FIRST : LOGIN_AUTO_LOGIN_RETRY);
}

void LoginTracking::succeeded() {
    const bool first = yl::servers().CURRENT_INDEX == 1;
    EventClientTrack::record(first ? LOGIN_SERVER_LOGON_SUCCESS_FIRST : LOGIN_SERVER_LOGON_SUCCESS_SECOND);
}

void LoginTracking::refused(const std::string& message) {
    const auto detail = fmt::format("{}|{}", SESSION_CB_FAILED, message);
    const auto type = EventClientTrack::getInstance().loginType;
    if (type == LoginType::Phone) {
        EventClientTrack::record(LOGIN_PHONE_LOGIN_FAILD, detail);
    } else if (type == LoginType::Guest) {
        EventClientTrack::record(LOGIN_GUEST_LOGIN_FAILD, detail);
    } else if (type == LoginType::Automatic && savedLogin().bAutoLogon) {
        EventClientTrack::record(LOGIN_AUTO_LOGIN_FAILD);
    }
    EventClientTrack::record(LOGIN_LOGIN_FAILD);
}

void LoginTracking::failed() {
    const auto& servers = yl::servers();
    const bool first = servers.LAST_LINK_INDEX.value_or(servers.CURRENT_INDEX) == 1;
    EventClientTrack::record(first ? LOGIN_SERVER_LOGON_FAILED_FIRST : LOGIN_SERVER_LOGON_FAILED_SECOND);
}

} // namespace zandrel
