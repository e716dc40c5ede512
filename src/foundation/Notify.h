#pragma once

#include "engine/core/Subscription.h"
#include "engine/io/Json.h"
#include "foundation/ConstantTypes.h"
#include "foundation/Definitions.h"
#include "foundation/Money.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

// The two global events through which screens talk to the lobby and to each other. Both are delivered at once: a
// pop-up that was requested exists when the request returns.

namespace zandrel {
namespace yl {

using appdf::CLIENT_NOTIFY;
inline constexpr std::string_view VT_USERINFO_NOTIFY = "__vt_userinfo_notify__";

// Events whose values are declared by those who raise them.
inline constexpr std::string_view VT_VOICE_NOTIFY = "__vt_voice_notify__";
inline constexpr std::string_view VT_NEARUSER_NOTIFY = "__vt_nearuser_notify__";
inline constexpr std::string_view VT_PLAYERUSER_NOTIFY = "__vt_playeruser_notify__";
inline constexpr std::string_view VT_IMAGE_DOWNLOAD_NOTIFY = "__vt_image_download_notify__";

/// One range for all the events, since CLIENT_MSG_BROKEN_CLOSE travels in two of them.
enum NotifyCode {
    // ClientNotify::what
    CLIENT_MSG_TAKE_SCREENSHOT = appdf::CLINET_MSG_BEGIN + 2,
    CLIENT_MSG_HTTP_WEALTH,   ///< jstable, queryCallBack
    CLIENT_MSG_HTTP_USERINFO, ///< jstable
    CLIENT_MSG_PRIVATEROOM_REFRESH,
    CLIENT_MSG_IOS_OPENURL,
    CLIENT_MSG_SYSTEMINFO,   ///< msg
    CLIENT_MSG_GAME_STANDUP, ///< Opens a pop-up: popup
    CLIENT_MSG_GETUSERINFO,
    CLIENT_MSG_BROKEN_CLOSE,
    CLIENT_MSG_POP_KYC,
    CLIENT_MSG_POP_TASK,
    CLIENT_MSG_WATCH_TASK, ///< TaskID
    CLIENT_MSG_BROKEN_PAY,
    CLIENT_MSG_GAME_REFRESH_SCORE,
    CLIENT_MSG_TOMORROW_BONUS,
    CLIENT_MSG_RECHARGE_CLOSE_BANKRUPT,
    CLIENT_MSG_ENTER_GAME,    ///< nKindID, teenpattiMode
    CLIENT_MSG_DOWNLOAD_GAME, ///< nKindID, teenpattiMode
    CLIENT_MSG_POP_VIEW,      ///< param
    CLIENT_EVENT_GUIDER,
    CLIENT_MSG_GETBONUS,      ///< BonusID, GoldType
    CLIENT_MSG_GETSVIP_BONUS, ///< SVIP
    CLIENT_MSG_GET_FIRST_CHARGE,
    CLIENT_MSG_BACKGROUND_ENTER,   ///< The app is back in the foreground.
    CLIENT_MSG_BANKRUPTCY_LOTTERY, ///< score

    // UserInfoNotify::obj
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

/// What the bankruptcy lottery wheel offers.
struct BankruptcyLotteryOffer {
    Money lLoseScore = 0;         ///< Negative.
    std::int64_t lOrderScore = 0; ///< The price, in whole rupees.
    std::array<int, 4> wPresentMultiple{};
    int discountID = 0;
    int kindid = 0;
};

/// A pop-up's id and whatever that pop-up needs.
struct PopLayerRequest {
    yl::POP_LAYER popLayer{};
    std::optional<std::int64_t> preferredPrice; ///< whole rupees
    std::function<void()> afterCloseCb;
    std::optional<yl::Guid_Type> GuidType;
    std::optional<int> index;
    std::optional<int> itype;
    bool force = false;
    std::optional<BankruptcyLotteryOffer> date;
};

/// A request to the lobby scene. Each code names the members that it uses.
struct ClientNotify {
    yl::NotifyCode what{};
    std::string msg;
    PopLayerRequest popup;
    Json jstable;
    std::function<void()> queryCallBack;
    int TaskID = 0;
    int nKindID = 0;
    std::optional<int> teenpattiMode;
    std::string param;
    std::int64_t BonusID = 0;
    int GoldType = 0;
    int SVIP = 0;
    Money score = 0;
};

/// Says that something in the user record has changed.
struct UserInfoNotify {
    yl::NotifyCode obj{};
    std::string msg; ///< What some codes carry, such as the game kind of `VT_CULB_PRIROOM_CHANGETYPE`.
};

void sendClientNotify(const ClientNotify& notice);
void sendClientNotify(yl::NotifyCode what);
Subscription listenClientNotify(std::function<void(const ClientNotify&)> listener);
Subscription listenClientNotify(yl::NotifyCode what, std::function<void(const ClientNotify&)> listener);

/// Asks the lobby scene to open a pop-up.
void requestPopLayer(const PopLayerRequest& request);
void requestPopLayer(yl::POP_LAYER popLayer);

void sendUserInfo(yl::NotifyCode obj);
void sendUserInfo(const UserInfoNotify& notice);
Subscription listenUserInfo(std::function<void(yl::NotifyCode)> listener);
Subscription listenUserInfoNotice(std::function<void(const UserInfoNotify&)> listener);
Subscription listenUserInfo(yl::NotifyCode obj, std::function<void()> listener);

} // namespace zandrel
