#pragma once

#include "foundation/Definitions.h"
#include "protocol/Limits.h"

#include <cstdint>
#include <limits>
#include <string_view>

/// The client's constants. Those that a server must share are in protocol/Limits.h, addresses in Servers.h, the
/// codes of the global events in Notify.h and the names of resources in ResourceNames.h.
namespace zandrel::yl {

using appdf::HEIGHT;
using appdf::WIDTH;

/// The ids by which a pop-up is requested, and the keys of the pop-up chain.
enum class POP_LAYER {
    ADDCASH = 1,
    SURPRISE,
    VIP,
    MASTERPATH,
    SIGN,
    GUIDE_TO_TASK,
    GUIDE_TO_WATCH,
    ACIVITY,
    COUPON,
    INTRODUCTION,
    SETTING,
    SHARE,
    WITHDRAW,
    BINDING,
    BANKRUPTCY,
    SHOW_VIP_GIFT,
    BANK_RUPTCY,
    RECHARGE_ACTIVITY,
    MAIL,
    BASE_ENSURE,
    BONUS_TRANSEER,
    BANKRUPTCY_LOTTERY,
    TG_LINK,
};

/// The flow that raised a pop-up; the pop-up chain picks its next step by it.
enum class Guid_Type { Bankruptcy = 1, ExitToLobby, Logon };

/// The `GoldType` of a bonus record.
namespace BonusType {
inline constexpr int Bonus = 40;
inline constexpr int VIP = 36;
inline constexpr int SignIn = 14;
} // namespace BonusType

/// Prefixes of the stored keys of the pop-up gates.
namespace pop_interval {
inline constexpr const char* LastPopBack = "LastPopBack";
inline constexpr const char* TomorrowBonus = "TomorrowBonus";
inline constexpr const char* GuideToGame = "GuideToGame";
inline constexpr const char* RegisterGuide = "RegisterGuide";
inline constexpr const char* GuideToWatch = "GuideToWatch";
inline constexpr const char* WithdrawTips = "WithdrawTips";
inline constexpr const char* TGlink = "TGlink";
} // namespace pop_interval

/// Node tags of the lobby's layer stack.
enum SceneTag { SCENE_PLAZA = 1, SCENE_GAME, SCENE_ROOMLIST, SCENE_MATCH, SCENE_CLUB };

inline constexpr int MAX_INT = std::numeric_limits<int>::max();

namespace ZORDER {
inline constexpr int Z_FILTER_LAYER = MAX_INT;
inline constexpr int Z_AD_WEBVIEW = MAX_INT - 1;
inline constexpr int Z_HELP_WEBVIEW = MAX_INT - 2;
inline constexpr int Z_HELP_BUTTON = MAX_INT - 3;
inline constexpr int Z_TARGET_SHARE = MAX_INT - 4;
inline constexpr int Z_VOICE_BUTTON = MAX_INT - 5;
inline constexpr int Z_INVITE_DLG = MAX_INT - 6;
} // namespace ZORDER

/// A card's value: 1 (ace) to 13 (king), 14 and 15 for the printed jokers, 0 for no card.
constexpr int POKER_VALUE(std::uint8_t card) {
    return card & 0x0F;
}

/// A card's high nibble, kept in place.
constexpr int POKER_COLOR(std::uint8_t card) {
    return card & 0xF0;
}

/// 0 diamonds, 1 clubs, 2 hearts, 3 spades, 4 printed jokers.
constexpr int CARD_COLOR(std::uint8_t card) {
    return card >> 4;
}

/// Share and login targets, as the native calls take them.
enum class ThirdParty { FACEBOOK = 1, WHATSAPP, SMS };

/// The platform code that a third-party login sends.
constexpr std::uint8_t PLATFORM_LIST(ThirdParty party) {
    return static_cast<std::uint8_t>(party);
}

namespace SocialShare {
inline constexpr const char* title = "Zandrel Rummy";
inline constexpr const char* content = "Come and play rummy with me!";
} // namespace SocialShare

namespace ShareErrorCode {
inline constexpr int NOT_CONFIG = 1;
} // namespace ShareErrorCode

enum class REWARD_LIST { SPREAD_REWARD = 1, REGISTER_REWARD, RANK_REWARD };

/// The saved login type, stored under "logontype".
enum LogonType { enLogonType_account = 1, enLogonType_facebook };

/// The native layer's values for the screen's orientation.
enum PhoneDirection { PHONE_DIRECTION_LANDSCAP = 1, PHONE_DIRECTION_PORTRAIT };

/// The "on" value of the system configuration's `IsOpenMall`.
inline constexpr int ENABLE_VALUE = 1;

// What a click on an advert does.
inline constexpr std::string_view AD_ACTION_TOSHOP = "ad_to_shop_action";
inline constexpr std::string_view AD_ACTION_TOSPREAD = "ad_to_spread_action";
inline constexpr std::string_view AD_ACTION_IDENTIFY = "ad_to_identify_action";
inline constexpr std::string_view AD_ACTION_CREATEROOM = "ad_to_createroom_action";
inline constexpr std::string_view AD_ACTION_VIDEO = "ad_to_video_action";

inline constexpr const char* COMMON_LOADING_ANI = "common_loading_ani";
inline constexpr const char* PLAZA_ROOMLIST_LAYER = "__plaza_roomlist_layer__";

/// True would make the desktop build skip a game's update and record the server's version as installed.
inline constexpr bool DISABLE_WIN_UPDATE = false;

} // namespace zandrel::yl
