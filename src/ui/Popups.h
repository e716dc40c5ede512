#pragma once

#include "account/PriRoomParam.h"
#include "account/RewardEntry.h"
#include "account/UserDetails.h"
#include "foundation/ConstantTypes.h"
#include "foundation/GameEntry.h"
#include "foundation/Notify.h"
#include "presentation/ModuleRegistry.h"
#include "protocol/CMD_Video.h"
#include "protocol/Struct_Private.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// A pop-up that the lobby opens without including it. Its constructor takes the scene's view, the parameter if it
/// has one, and the level.
template <typename... Param>
using PopupModule = Module<TransitionLayer, Node*, Param..., int>;

struct AddMoneyParam {
    std::optional<std::int64_t> preferedPrice; ///< whole rupees
    /// Opened at a table with an amount, which is then selected as it stands.
    bool gameFastEntry = false;
    bool brokenTag = false;
};

struct AfterCloseParam {
    std::function<void()> afterCloseCb;
};

struct GuideParam {
    std::optional<yl::Guid_Type> guideType;
};

struct ActivityParam {
    std::optional<int> index;
};

struct BrokenRewardParam {
    int takeCount = 0;
    Money reliefAmount = 0;
};

struct BandingParam {
    enum class Type { Withdrawal = 1, Payment };

    Type type = Type::Withdrawal;
    /// Called once: with true after a binding, with false when the pop-up closes without one.
    std::function<void(bool)> callback;
};

enum class RecordType { Withdrawals = 1, Deposits };

struct TaskParam {
    bool isInGameShow = false;
};

struct TargetShareParam {
    std::function<void(bool shared)> callback;
    std::optional<yl::ThirdParty> target;
};

struct GameUpdaterParam {
    GameEntry _updategame;
    std::function<void()> _callback; ///< After a successful update.
};

struct WatchTaskParam {
    UserTask task;
    std::string gameName;
};

/// A system notice, for the lobby's marquee and its notice list.
struct Notice {
    std::optional<int> id;
    std::string title; ///< A notice without one is never shown.
    std::string marqueetitle;
    bool showtitle = false;  ///< The marquee shows `title` in place of `marqueetitle`.
    bool autoremove = false; ///< It leaves the marquee after `showcount` passes.
    int showcount = 0;
};

/// A screen that takes a number from the number keypad: the room-create dialog's gold-room inputs.
class ConfigStringTarget {
public:
    virtual void setConfigString(int tag, std::int64_t value) = 0;

protected:
    ~ConfigStringTarget() = default;
};

/// What the created-room records show.
struct PrivateRecordParam {
    enum FROM_ENUM { FROM_IDINPUT = 10, FROM_BACKGAME = 11 };

    FROM_ENUM from = FROM_IDINPUT;
    /// Shown as it is when not empty; else the manager's list is asked for.
    std::vector<tagPersonalRoomInfo> list;
};

/// One player of a round of a gold private room, as the web's battle list gives it.
struct GoldBattleUser {
    std::string GameID;
    std::string NickName;
    std::int64_t Score = 0;
    std::string VideoNumber;
};
struct GoldBattleRound {
    int GamesNum = 0;
    std::vector<GoldBattleUser> BattleUser;
};
/// A battle of a gold private room, as the web's battle list gives it.
struct GoldBattleEntry {
    std::string gameName;
    std::uint32_t roomID = 0;
    std::string owenerNickName;
    std::string owenerID;
    std::string playTime;
    std::int64_t cellScore = 0;
    std::int64_t markScore = 0;
    std::string szPersonalGUID;
    int KindID = 0;
    std::uint32_t owenerUserID = 0;
    std::vector<GoldBattleRound> DetailsList;
};

/// What the record detail shows, by where it was opened from.
struct VideoMarkDetailParam {
    enum From { FROM_MARKLIST = 108, FROM_PRIVATE = 109, FROM_BACKCODE = 110, FROM_GOLDLIST = 111 };

    int nFrom = FROM_MARKLIST;
    /// FROM_MARKLIST: the lines of one record, one a player.
    std::vector<CMD_MB_S_QueryVideoInfoResult> list;
    /// FROM_GOLDLIST
    GoldBattleEntry gold;
    /// FROM_PRIVATE
    std::uint32_t dwPersonalRoomID = 0;
    /// FROM_BACKCODE
    std::uint32_t nBackCode = 0;
};

/// Who opened the number keypad, and for which of its controls.
struct ScoreInputParam {
    Weak<Node> owner; ///< A ConfigStringTarget.
    int tag = 0;
};

/// What the number pad calls back; every member may be left empty.
struct KeyboardNumberParam {
    enum KeyboardUIType { Normal = 1, Narrow = 2 };

    std::optional<int> keyboardUIType;                ///< `Narrow`, or the normal pad for any other value
    std::function<void(const std::string&)> callBack; ///< The text, after every key
    std::function<void(float height)> openBack;       ///< Once, while the pad is made: the height of its panel
    std::function<void()> closeBack;                  ///< When cancel, OK or a tap outside closes it
    std::string defaultValue;
};

/// By the folder under features/ that brings them.
namespace popups {

// cash
inline constexpr PopupModule<AddMoneyParam> AddMoneyLayer{"AddMoneyLayer"};
inline constexpr PopupModule<> CashoutTipLayer{"CashoutTipLayer"};
inline constexpr PopupModule<> FirstChargeLayer{"FirstChargeLayer"};
inline constexpr PopupModule<AfterCloseParam> BankruptcyLayer{"BankruptcyLayer"};
inline constexpr PopupModule<BankruptcyLotteryOffer> BankruptcyLotteryLayer{"BankruptcyLotteryLayer"};
inline constexpr PopupModule<BrokenRewardParam> BrokenRewardLayer{"BrokenRewardLayer"};
inline constexpr PopupModule<> BonusTranseer{"BonusTranseer"};
inline constexpr PopupModule<ActivityParam> ActivityLayer{"ActivityLayer"};
inline constexpr PopupModule<GuideParam> VIPLayer{"VIPLayer"};
inline constexpr PopupModule<> VIPGiftLayer{"VIPGiftLayer"};

// wallet
inline constexpr PopupModule<> MyBalanceLayer{"MyBalanceLayer"};
inline constexpr PopupModule<BandingParam> BandingLayer{"BandingLayer"};
inline constexpr PopupModule<RecordType> WithdrawRecordLayer{"WithdrawRecordLayer"};
inline constexpr PopupModule<> BankInfoLayer{"BankInfoLayer"};
inline constexpr PopupModule<> IdentifyLayer{"IdentifyLayer"};
inline constexpr PopupModule<> CompleteKycLayer{"CompleteKycLayer"};
inline constexpr PopupModule<> SurpriseLayer{"SurpriseLayer"};
inline constexpr PopupModule<> BindAccountLayer{"BindAccountLayer"};
inline constexpr PopupModule<> SpreadSimpleLayer{"SpreadSimpleLayer"};
inline constexpr PopupModule<> SpreadLayer{"SpreadLayer"};
inline constexpr PopupModule<> SupportLayer{"SupportLayer"};
inline constexpr PopupModule<> TurnoverInfoLayer{"TurnoverInfoLayer"};
inline constexpr PopupModule<> UserInfoLayerNew{"UserInfoLayerNew"};
inline constexpr PopupModule<> UserCenterLayer{"UserCenterLayer"};

// rewards
inline constexpr PopupModule<GuideParam> SignInLayer{"SignInLayer"};
inline constexpr PopupModule<TaskParam> TaskLayer{"TaskLayer"};
/// The seven-day task gift, which no module of the lobby opens.
inline constexpr PopupModule<> SevenTaskLayer{"SevenTaskLayer"};
inline constexpr PopupModule<> MailLayer{"MailLayer"};
/// The friend features' list of friends, their requests and a chat with one.
inline constexpr PopupModule<> FriendLayer{"FriendLayer"};
inline constexpr PopupModule<> TomorrowBonusLayer{"TomorrowBonusLayer"};
inline constexpr PopupModule<RewardEntry> RewardLayer{"RewardLayer"};
inline constexpr PopupModule<RankRewardParam> RankRewardLayer{"RankRewardLayer"};
inline constexpr PopupModule<> MillionsAgentLayer{"MillionsAgentLayer"};
/// Built from the task's id. A touch outside does not close it.
inline constexpr Module<Node, int> WatchingTaskLayer{"WatchingTaskLayer"};

// service
inline constexpr PopupModule<> ServiceLayer{"ServiceLayer"};
inline constexpr PopupModule<> ShopAssistLayer{"ShopAssistLayer"};
/// Built from the scene's view, the address and a shop type, for LobbyHost::addWebViewLayer.
inline constexpr Module<Node, Node*, std::string, int> WebViewLayer{"WebViewLayer"};

// settings
inline constexpr PopupModule<> SettingLayer{"SettingLayer"};

// lottery: see LotteryLink.h

// Not in this build.
inline constexpr PopupModule<GuideParam> CouponLayer{"CouponLayer"};
inline constexpr PopupModule<AfterCloseParam> RechargeActivityLayer{"RechargeActivityLayer"};
inline constexpr PopupModule<> ComponentShareLayer{"ComponentShareLayer"};
inline constexpr PopupModule<GameUpdaterParam> GameUpdater{"GameUpdater"};
inline constexpr PopupModule<TargetShareParam> TargetShareLayer{"TargetShareLayer"};
inline constexpr PopupModule<WatchTaskParam> WatchTaskQueryLayer{"WatchTaskQueryLayer"};
/// Given the task whose progress it shows.
inline constexpr PopupModule<UserTask> TaskQueryLayer{"TaskQueryLayer"};
inline constexpr PopupModule<> PlazaAdLayer{"PlazaAdLayer"};
inline constexpr PopupModule<std::vector<Notice>> PlazaNoticeLayer{"PlazaNoticeLayer"};
inline constexpr PopupModule<> PrivateIdInputLayer{"PrivateIdInputLayer"};
/// The table id entry with the system keyboard, given a six-digit id to search at once, or an empty text.
inline constexpr PopupModule<std::string> PrivateIdEditLayer{"PrivateIdEditLayer"};
inline constexpr PopupModule<ScoreInputParam> PrivateScoreInputLayer{"PrivateScoreInputLayer"};
inline constexpr PopupModule<PrivateRecordParam> PrivateRecordLayer{"PrivateRecordLayer"};
inline constexpr PopupModule<> VerifyPhoneLayer{"VerifyPhoneLayer"};
/// The room list as a club's room-creation panel, for the club and pay types of the parameter.
inline constexpr PopupModule<PrivateRoomParam> ClubRoomCreateLayer{"ClubRoomCreateLayer"};
inline constexpr PopupModule<std::string> VideoCodeEditLayer{"VideoCodeEditLayer"};
// older: lobby screens that nothing in this build opens
inline constexpr PopupModule<KeyboardNumberParam> KeyboardNumberLayer{"KeyboardNumberLayer"};
inline constexpr PopupModule<> LockMachineLayer{"LockMachineLayer"};
inline constexpr PopupModule<> MessageLayer{"MessageLayer"};
inline constexpr PopupModule<> DailyBonusLayer{"DailyBonusLayer"};
inline constexpr PopupModule<> RankListLayer{"RankListLayer"};
/// The first form of the referral screen, beside the live MillionsAgentLayer.
inline constexpr PopupModule<> MillionsAgentFirstLayer{"MillionsAgentFirstLayer"};
inline constexpr PopupModule<> FristpayLayer{"FristpayLayer"};
inline constexpr PopupModule<GuideParam> MasterPathLayer{"MasterPathLayer"};
inline constexpr PopupModule<> HelpLayer{"HelpLayer"};
/// Given the games to choose from; it offers the first.
inline constexpr PopupModule<std::vector<GameEntry>> GameNewListLayer{"GameNewListLayer"};
inline constexpr PopupModule<> VideoMarkListLayer{"VideoMarkListLayer"};
inline constexpr PopupModule<VideoMarkDetailParam> VideoMarkDetailLayer{"VideoMarkDetailLayer"};

} // namespace popups
} // namespace zandrel
