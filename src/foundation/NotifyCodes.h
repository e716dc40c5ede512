#pragma once

#include <string_view>

// The global events' names and the codes that their notices carry. A header that only names a code or an event
// includes this; the notices themselves, and how to send and hear them, are in Notify.h.

namespace zandrel {
namespace appdf {

// The client notice's event and its first code. The rest of appdf is in Definitions.h.
inline constexpr std::string_view CLIENT_NOTIFY = "__global_client_notify_event__";
inline constexpr int CLINET_MSG_BEGIN = 100;

} // namespace appdf

namespace yl {

using appdf::CLIENT_NOTIFY;
inline constexpr std::string_view VT_USERINFO_NOTIFY = "__vt_userinfo_notify__";

// Events whose values are declared by those who raise them.
inline constexpr std::string_view VT_VOICE_NOTIFY = "__vt_voice_notify__";
inline constexpr std::string_view VT_NEARUSER_NOTIFY = "__vt_nearuser_notify__";
inline constexpr std::string_view VT_PLAYERUSER_NOTIFY = "__vt_playeruser_notify__";
inline constexpr std::string_view VT_IMAGE_DOWNLOAD_NOTIFY = "__vt_image_download_notify__";

/// One range for all the events, since CLIENT_MSG_BROKEN_CLOSE travels in two of them. What each code carries is
/// the record of its notice in Notify.h.
enum NotifyCode {
    // The client notice
    CLIENT_MSG_TAKE_SCREENSHOT = appdf::CLINET_MSG_BEGIN + 2,
    CLIENT_MSG_HTTP_WEALTH,
    CLIENT_MSG_HTTP_USERINFO,
    CLIENT_MSG_PRIVATEROOM_REFRESH,
    CLIENT_MSG_IOS_OPENURL,
    CLIENT_MSG_SYSTEMINFO,
    CLIENT_MSG_GAME_STANDUP,
    CLIENT_MSG_GETUSERINFO,
    CLIENT_MSG_BROKEN_CLOSE,
    CLIENT_MSG_POP_KYC,
    CLIENT_MSG_POP_TASK,
    CLIENT_MSG_WATCH_TASK,
    CLIENT_MSG_BROKEN_PAY,
    CLIENT_MSG_GAME_REFRESH_SCORE,
    CLIENT_MSG_TOMORROW_BONUS,
    CLIENT_MSG_RECHARGE_CLOSE_BANKRUPT,
    CLIENT_MSG_ENTER_GAME,
    CLIENT_MSG_DOWNLOAD_GAME,
    CLIENT_MSG_POP_VIEW,
    CLIENT_EVENT_GUIDER,
    CLIENT_MSG_GETBONUS,
    CLIENT_MSG_GETSVIP_BONUS,
    CLIENT_MSG_GET_FIRST_CHARGE,
    CLIENT_MSG_BACKGROUND_ENTER, ///< The app is back in the foreground.
    CLIENT_MSG_BANKRUPTCY_LOTTERY,

    // The user-information event
    VT_MSG_USERWEALTH = 200,
    VT_MSG_REFRESHBTN,
    VT_MSG_USERHEAD,
    VT_MSG_USERNAME,
    VT_MSG_USERIDENTIFY,
    VT_MSG_USERRECHARGE,
    VT_CHANGE_LANGUAGE,
    NOTICE_ADD_MESSAGE_DOT,
    NOTICE_REMOVE_MESSAGE_DOT,
    VT_CULB_DELETE_NOTIFY,
    VT_CULB_DIAMOND_NOTIFY,
    VT_CULB_MEMBER_NOTIFY,
    VT_CULB_PRIROOM_CHANGETYPE,
    VT_CULB_PRIROOM_HIDE,

    // The voice event
    VT_MSG_VOICE_START = 300,
    VT_MSG_VOICE_END,
};

/// The event that answers CLIENT_MSG_GETSVIP_BONUS.
inline constexpr std::string_view SVIP_BONUS_NOTIFY = "CLIENT_MSG_GETSVIP_BONUS";

} // namespace yl
} // namespace zandrel
