#pragma once

#include "account/AccountInfo.h"
#include "account/RankList.h"
#include "account/RewardEntry.h"
#include "account/Rooms.h"
#include "account/ServerAccountInfo.h"
#include "account/SystemConfig.h"
#include "account/UserDetails.h"
#include "foundation/ConstantTypes.h"
#include "foundation/GameEntry.h"
#include "protocol/CheckInRecords.h"
#include "protocol/Limits.h"

#include <functional>
#include <memory>

namespace zandrel {

class Session;

/// The part of the user record that a logout leaves alone.
/// What clubs allow and cost. No server sends it: every figure stays 0, which makes clubs free.
struct ClubConfig {
    int MaxMenberCount = 0;
    int MaxCreateGroupCount = 0;
    int CreateGroupTakeIngot = 0; ///< 0 free, 1 gold spent, 2 diamonds spent, 3 gold carried, 4 diamonds carried.
    std::int64_t CreateGroupDeductIngot = 0;
    int MaxJoinGroupCount = 0;
    int GroupPayType = 0;
    int GroupPayTypeCChange = 0;
    int GroupRoomType = 0;
};

struct ProcessState {
    SystemConfig tabSystemConfig;
    ClubConfig tabClubConfig;
    std::string tabServiceCache; ///< The `kefu` of the system configuration.
    std::string tabAdConfig;     ///< The advertising lists of the last login data read, as JSON text.
    /// After a logout it is still the previous player's, until the next user-type reply.
    ServerAccountInfo tabServerAccountInfo;
    /// The pop-up chain: what runs when the pop-up of that id closes.
    std::map<yl::POP_LAYER, std::function<void()>> tLoginPopDialogCallback;
    std::vector<GameEntry> m_tabOriginGameList;

    std::string AFUuid;            ///< The attribution id.
    std::string Gaid;              ///< The advertising id.
    std::string szMachine;         ///< The machine id that the last login sent.
    std::int64_t nSMSCodeTime = 0; ///< When any screen last asked for a one-time code, in seconds since the epoch.
    int teenpattiMode = 0;

    bool bClickExitLobby = false; ///< The player logged out by hand.
    bool isLoginOtherPlace = false;
    bool bClickChangeDesk = false;
    bool bEnableRoomCard = true; ///< Private rooms stay in the room list.
    bool bEnableIdentify = false;
    bool bMatch = false;

    /// The older rank list's, kept for the whole run of the program.
    std::optional<RankCache> m_tabCacheRankListData;
    std::vector<RankRewardTier> tabWeathRewardConfigList;
    std::vector<RankRewardTier> tabWinTimesRewardConfigList;
};

/// A prop and how many of it the player holds.
struct PropertyItem : tagPropertyInfo {
    int cbPropCount = 0;
};

/// The game being entered, and the seat once the player has one.
struct EnterGame : GameEntry {
    std::optional<std::uint16_t> nTableID{};
    std::optional<std::uint16_t> nChairID{};
};

struct Coordinate {
    static constexpr double unknown = 360;

    double lo = unknown;
    double la = unknown;
};

/// The part of the user record that starts afresh at every logout.
struct LoginState : UserDetails {
    AccountInfo tabAccountInfo;
    PlusInfo tabPlusInfo;
    std::string md5Passwd; ///< The second credential, of profile and prop requests.
    std::string szMachineCode;
    std::optional<bool> bVistor;
    bool bWeChat = false;
    bool bIsAngentAccount = false;
    Coordinate tabCoordinate;
    std::string szLocation = "暂未获取到位置"; ///< The place sent with the position.
    bool bUpdateCoordinate = false;            ///< The chat server has confirmed the position.
    std::string szCopyRoomId;                  ///< The six digits of the last private room invitation accepted.

    RoomList roomlist;
    std::vector<GameEntry> gamelist;
    std::vector<PropertyItem> tabPropertyItem;
    std::int64_t nLargeTrumpetCount = 0;
    /// Rewards that wait to be shown after a game, and the rankings whose rewards wait.
    std::vector<RewardEntry> tabRewardList;
    std::vector<RankRewardRow> tabWeathRewardList;
    std::vector<RankRewardRow> tabWinTimesRewardList;

    int nCurGameKind = 0;
    int nCurGameServerType = yl::GAME_GENRE_GOLD;
    int nCurRoomLevel = -1; ///< -1 is none.
    std::uint32_t dwServerRule = 0;
    std::optional<GameRoom> m_enterServerInfo;
    std::optional<EnterGame> m_tabEnterGame;
    std::weak_ptr<Session> m_tabGameFrame;
    std::optional<tagUserStatus> newstatus; ///< The player's own latest status in a room.

    bool bEnterGame = false; ///< A game's screen is showing.
    bool bGameUpdate = false;
    bool bWaitQuit = false;
    bool bAutoConnect = true; ///< Reconnect to the room on return from the background.
    bool bIsNeedConnect = false;
    bool bPrivateRoom = false;
    bool bPrivateGoldRoom = false;
    bool bVideo = false; ///< A replay is playing, as seen by `dwVideoUserID`.
    std::uint32_t dwVideoUserID = 0;

    bool bOutGameGuid = false; ///< The task guide is due on the way back to the lobby.
    bool bIsOpenVipGift = false;
    bool bShopPay = false;
    // In seconds since the epoch.
    std::int64_t userPropTime = 0;
    std::int64_t lastSendKeFuChatTime = 0;

    // The older daily sign-in wheel.
    std::optional<CMD_GP_CheckInInfo> tabDailyInfo;
    std::vector<tagDailyReward> tabDailyRewards;
    std::vector<tagCumulativeReward> tabCumulativeRewards;
};

/// The plain fields of the user record. Whoever changes one that a screen shows raises the user-information event.
struct UserState : ProcessState, LoginState {};

} // namespace zandrel
