#pragma once

#include "engine/core/Subscription.h"
#include "engine/io/Json.h"
#include "foundation/ConstantTypes.h"
#include "foundation/MoneyType.h"
#include "foundation/NotifyCodes.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

// The two global events through which screens talk to the lobby and to each other. Both are delivered at once: a
// pop-up that was requested exists when the request returns.

namespace zandrel {

/// What the bankruptcy lottery wheel offers.
struct BankruptcyLotteryOffer {
    Money lLoseScore = 0;         ///< Negative.
    std::int64_t lOrderScore = 0; ///< The price, in whole rupees.
    std::array<int, 4> wPresentMultiple{};
    int discountID = 0;
    int kindid = 0;
};

/// A code of the client notice that carries nothing but itself. It is made only from such a code, and only where the
/// code is written, so that a code whose notice has fields cannot be sent, or heard, without them.
class BareClientCode {
public:
    consteval BareClientCode(yl::NotifyCode what) : what_(what) {
        if (!bare(what)) {
            throw "this code's notice has fields: send or hear its record";
        }
    }
    [[nodiscard]] constexpr yl::NotifyCode code() const { return what_; }

    /// Whether `what` is a code of the client notice whose notice has no fields.
    static constexpr bool bare(yl::NotifyCode what) {
        using namespace yl;
        switch (what) {
        case CLIENT_MSG_PRIVATEROOM_REFRESH:
        case CLIENT_MSG_IOS_OPENURL:
        case CLIENT_MSG_GETUSERINFO:
        case CLIENT_MSG_BROKEN_CLOSE:
        case CLIENT_MSG_POP_KYC:
        case CLIENT_MSG_POP_TASK:
        case CLIENT_MSG_BROKEN_PAY:
        case CLIENT_MSG_GAME_REFRESH_SCORE:
        case CLIENT_MSG_TOMORROW_BONUS:
        case CLIENT_MSG_RECHARGE_CLOSE_BANKRUPT:
        case CLIENT_EVENT_GUIDER:
        case CLIENT_MSG_GET_FIRST_CHARGE:
        case CLIENT_MSG_BACKGROUND_ENTER: return true;
        default: return false;
        }
    }

private:
    yl::NotifyCode what_;
};

/// A field that the sender of a notice must give: it has no default, so a record that leaves it out does not compile.
template <typename T>
struct Required {
    template <typename Given, typename = std::enable_if_t<std::is_convertible_v<Given, T> &&
                                                          !std::is_same_v<std::remove_cvref_t<Given>, Required>>>
    Required(Given&& given) : value(std::forward<Given>(given)) {}
    operator const T&() const { return value; }

    T value;
};

/// The records of the client notice, one for each code that carries fields, and one for the codes that carry none.
namespace notice {

/// A notice that is its code alone.
class Bare {
public:
    explicit constexpr Bare(BareClientCode what) : what_(what.code()) {}
    [[nodiscard]] constexpr yl::NotifyCode what() const { return what_; }

private:
    yl::NotifyCode what_;
};
/// The native screenshot notice; the lobby ignores it.
struct TakeScreenshot {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_TAKE_SCREENSHOT;
    Required<std::string> msg;
};
/// A wealth reply to apply, and what to call once it is.
struct HttpWealth {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_HTTP_WEALTH;
    Required<Json> jstable;
    std::function<void()> queryCallBack;
};
/// A user-information reply to apply.
struct HttpUserInfo {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_HTTP_USERINFO;
    Required<Json> jstable;
};
/// A text of the native host's that nobody acts on.
struct SystemInfo {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_SYSTEMINFO;
    Required<std::string> msg;
};
/// The task to perform.
struct WatchTask {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_WATCH_TASK;
    Required<int> TaskID;
};
/// The game to enter.
struct EnterGame {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_ENTER_GAME;
    Required<int> nKindID;
    std::optional<int> teenpattiMode;
    std::optional<int> TaskID; ///< The watch task that led here; the lobby does not use it.
};
/// The game to download or update.
struct DownloadGame {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_DOWNLOAD_GAME;
    Required<int> kindId;
    std::optional<int> teenpattiMode;
};
/// The view to open, by name.
struct PopView {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_POP_VIEW;
    Required<std::string> param;
};
/// The bonus to claim, and its kind.
struct GetBonus {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_GETBONUS;
    Required<std::int64_t> BonusID;
    Required<int> GoldType;
};
/// The VIP level whose bonus to claim.
struct GetSvipBonus {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_GETSVIP_BONUS;
    Required<int> SVIP;
};
/// What the bankruptcy lottery wheel won.
struct BankruptcyLottery {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_BANKRUPTCY_LOTTERY;
    Required<Money> score;
};

} // namespace notice

/// A pop-up's id and whatever that pop-up needs: the notice `CLIENT_MSG_GAME_STANDUP`.
struct PopLayerRequest {
    static constexpr yl::NotifyCode what = yl::CLIENT_MSG_GAME_STANDUP;
    yl::POP_LAYER popLayer{};
    std::optional<std::int64_t> preferredPrice; ///< whole rupees
    std::function<void()> afterCloseCb;
    std::optional<yl::Guid_Type> GuidType;
    std::optional<int> index;
    std::optional<int> itype;
    bool force = false;
    std::optional<BankruptcyLotteryOffer> date;
};

/// A request to the lobby scene: the record of its code, which holds just the fields that the code carries.
using ClientNotify =
    std::variant<notice::Bare, notice::TakeScreenshot, notice::HttpWealth, notice::HttpUserInfo, notice::SystemInfo,
                 PopLayerRequest, notice::WatchTask, notice::EnterGame, notice::DownloadGame, notice::PopView,
                 notice::GetBonus, notice::GetSvipBonus, notice::BankruptcyLottery>;

/// The code of a client notice.
[[nodiscard]] yl::NotifyCode whatOf(const ClientNotify& notice);

/// A code of the user-information event that carries nothing but itself; made only where the code is written.
class UserInfoCode {
public:
    consteval UserInfoCode(yl::NotifyCode obj) : obj_(obj) {
        using namespace yl;
        if (obj == VT_CULB_PRIROOM_CHANGETYPE) {
            throw "this code carries the game kind: send or hear ClubRoomKindChanged";
        }
        if (!(obj >= VT_MSG_USERWEALTH && obj <= VT_CULB_PRIROOM_HIDE) && obj != CLIENT_MSG_BROKEN_CLOSE) {
            throw "not a code of the user-information event";
        }
    }
    [[nodiscard]] constexpr yl::NotifyCode code() const { return obj_; }

private:
    yl::NotifyCode obj_;
};

/// Something in the user record has changed, and the code says what.
class UserInfoChanged {
public:
    explicit constexpr UserInfoChanged(UserInfoCode obj) : obj_(obj.code()) {}
    [[nodiscard]] constexpr yl::NotifyCode obj() const { return obj_; }

private:
    yl::NotifyCode obj_;
};
/// The club's room list is to show the rooms of another game kind.
struct ClubRoomKindChanged {
    static constexpr yl::NotifyCode obj = yl::VT_CULB_PRIROOM_CHANGETYPE;
    Required<int> kindId;
};

/// The user-information event: the record of its code.
using UserInfoNotify = std::variant<UserInfoChanged, ClubRoomKindChanged>;

/// The code of a user-information notice.
[[nodiscard]] yl::NotifyCode objOf(const UserInfoNotify& notice);

void sendClientNotify(const ClientNotify& notice);
void sendClientNotify(BareClientCode what);
/// Hears every client notice.
Subscription listenClientNotify(std::function<void(const ClientNotify&)> listener);
/// Hears one code that carries nothing.
Subscription listenClientNotify(BareClientCode what, std::function<void()> listener);
/// Hears the notices of one record, `Record`.
template <typename Record>
Subscription listenClientNotify(std::function<void(const Record&)> listener) {
    return listenClientNotify([listener = std::move(listener)](const ClientNotify& notice) {
        if (const auto* record = std::get_if<Record>(&notice)) {
            listener(*record);
        }
    });
}

/// Asks the lobby scene to open a pop-up.
void requestPopLayer(const PopLayerRequest& request);
void requestPopLayer(yl::POP_LAYER popLayer);

void sendUserInfo(UserInfoCode obj);
void sendUserInfo(const UserInfoNotify& notice);
/// Hears every user-information notice by its code.
Subscription listenUserInfo(std::function<void(yl::NotifyCode)> listener);
/// Hears every user-information notice.
Subscription listenUserInfoNotice(std::function<void(const UserInfoNotify&)> listener);
/// Hears one code that carries nothing.
Subscription listenUserInfo(UserInfoCode obj, std::function<void()> listener);

} // namespace zandrel
