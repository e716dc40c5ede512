#pragma once

#include "protocol/CMD_GameServer.h"
#include "protocol/Define_Private.h"

#include <algorithm>
#include <limits>

namespace zandrel::rummy {

/// Rummy's constants and what travels in `MDM_GF_GAME` and `SUB_GF_GAME_SCENE` at its tables.
inline namespace CMD_Game {

inline constexpr const char* RES = "game/rummy/res/";
inline constexpr std::uint32_t VERSION = FRAME_VERSION;
inline constexpr int KIND_ID = 57;

inline constexpr int GAME_PLAYER = 6;
inline constexpr int MAX_GROUP = 6;
inline constexpr int FULL_COUNT = 108; ///< Two packs and four jokers.
inline constexpr int MAX_COUNT = 14;   ///< A hand after the draw.
inline constexpr int HAND_COUNT = 13;  ///< A hand between turns.
inline constexpr int GROUP_CARD_COUNT = 20;

// Seats on the screen, which count from 1.
inline constexpr int MY_VIEWID = 4;
inline constexpr int INVALID_VIEWID = 0;
inline constexpr int OTHER_VIEWID = -1;

inline constexpr std::uint16_t GAME_STATUS_FREE = 0;
inline constexpr std::uint16_t GAME_STATUS_PLAY = 100;

// Clock ids.
inline constexpr int IDI_START_GAME = 1;
inline constexpr int IDI_DECLARE = 2;
inline constexpr int IDI_USER_ADD_SCORE = 3; ///< The turn.
inline constexpr int IDI_USER_EXTRA_TIME = 4;

// Seconds.
inline constexpr int TIME_USER_ADD_SCORE = 30; ///< A turn, and each chair's extra time at the start of a hand.
inline constexpr int TIME_DECLARE = 30;

// What a drop costs, in cells: before the player's first discard of the hand, and after it.
inline constexpr int FIRST_DROP_POINTS = 20;
inline constexpr int MIDDLE_DROP_POINTS = 40;
/// The most points that a hand counts against its player.
inline constexpr int MAX_DEADWOOD = 80;

/// The most that one hand at that point value can cost a player, in hundredths: a loser pays at most `MAX_DEADWOOD`
/// points, and a drop less. A table holds its players to it, as a room's entry amount does.
constexpr std::int64_t mostAHandCosts(std::int64_t cellScore) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max() / MAX_DEADWOOD;
    return std::clamp<std::int64_t>(cellScore, 0, most) * MAX_DEADWOOD;
}

// A chair's `cbEndType`. A chair with 0 took no part.
inline constexpr std::uint8_t END_WINNER = 1;
inline constexpr std::uint8_t END_LOSER = 2;
inline constexpr std::uint8_t END_DROPPED = 3;

/// The `cbPlayMode` of a private room that is played for money.
inline constexpr std::uint8_t PLAY_MODE_PRIVATE_GOLD = 1;

// From the server. The client ignores DROP, CARD_DATA and PLAYER_EXIT.
inline constexpr std::uint16_t SUB_S_GAME_START = 100;
inline constexpr std::uint16_t SUB_S_DISCARD = 101;
inline constexpr std::uint16_t SUB_S_DEAL_CARD = 102;
inline constexpr std::uint16_t SUB_S_GET_CARD = 103;
inline constexpr std::uint16_t SUB_S_GAME_END = 104;
inline constexpr std::uint16_t SUB_S_DROP = 105;
inline constexpr std::uint16_t SUB_S_USER_FINISH = 106;
inline constexpr std::uint16_t SUB_S_STARTING = 107;
inline constexpr std::uint16_t SUB_S_NEXT_TURN = 108;
inline constexpr std::uint16_t SUB_S_REDEALCARD = 109;
inline constexpr std::uint16_t SUB_S_SORT = 110;
inline constexpr std::uint16_t SUB_S_CARD_DATA = 111;
inline constexpr std::uint16_t SUB_S_STAND_UP = 112;
inline constexpr std::uint16_t SUB_S_EXTRA_TIME = 113;
inline constexpr std::uint16_t SUB_S_PLAYER_EXIT = 120;

// From the client.
inline constexpr std::uint16_t SUB_C_DISCARD = 1;
inline constexpr std::uint16_t SUB_C_DEAL_CARD = 2; ///< Draws from the closed deck.
inline constexpr std::uint16_t SUB_C_GET_CARD = 3;  ///< Takes the open card.
inline constexpr std::uint16_t SUB_C_DROP = 4;
inline constexpr std::uint16_t SUB_C_FINISH = 5;
inline constexpr std::uint16_t SUB_C_DECLARE = 6;

/// A hand's groups in order, each followed by a zero byte, and then zeros.
using GroupBlock = std::array<std::uint8_t, GROUP_CARD_COUNT>;

template <typename T>
using PerChair = std::array<T, GAME_PLAYER>;

/// The scene between hands.
struct CMD_S_StatusFree {
    std::uint8_t cbPlayMode{};
    std::uint16_t wGamePlayerCountRule{};
    std::int64_t lCellScore{}; ///< The value of a point.
    std::int64_t lInitScore{};
    std::uint8_t cbMaxBandTurn{};
    std::int64_t lMaxCellScore{};
    std::int64_t lMaxTableScore{};
    PerChair<std::uint16_t> wExtraTime{};

    static constexpr auto fields = descriptors(
        field("cbPlayMode", &CMD_S_StatusFree::cbPlayMode),
        field("wGamePlayerCountRule", &CMD_S_StatusFree::wGamePlayerCountRule),
        field("lCellScore", &CMD_S_StatusFree::lCellScore), field("lInitScore", &CMD_S_StatusFree::lInitScore),
        field("cbMaxBandTurn", &CMD_S_StatusFree::cbMaxBandTurn),
        field("lMaxCellScore", &CMD_S_StatusFree::lMaxCellScore),
        field("lMaxTableScore", &CMD_S_StatusFree::lMaxTableScore), field("wExtraTime", &CMD_S_StatusFree::wExtraTime));
};

/// The scene of a running hand.
struct CMD_S_StatusPlay {
    std::int64_t lCellScore{};
    std::uint8_t cbPlayMode{};
    std::uint16_t wBankerUser{};
    std::uint16_t wCurrentUser{};
    PerChair<std::uint16_t> wExtraTime{};
    bool bDisCard{};                                      ///< The receiver has discarded in this hand.
    PerChair<std::uint8_t> cbPlayStatus{};                ///< 1 while the chair is in the hand.
    std::array<std::uint8_t, MAX_COUNT> cbHandCardData{}; ///< Not read: the hand comes from `cbFinishCard`.
    std::uint8_t cbMagicCard{};
    std::uint8_t cbCurrentCard{};
    std::uint16_t wFinishUser{yl::INVALID_CHAIR};
    bool bShowDeclare{}; ///< The receiver has yet to declare.
    std::uint8_t cbRemainingTime{};
    std::uint8_t cbDealCardCount{};                        ///< The cards that are no longer in the closed deck.
    std::array<std::uint8_t, FULL_COUNT> cbDealCardpool{}; ///< The open pile, bottom first.
    std::uint16_t cbDealCardpoolCount{};
    GroupBlock cbFinishCard{};
    std::uint8_t cbLastCard{};

    static constexpr auto fields = descriptors(
        field("lCellScore", &CMD_S_StatusPlay::lCellScore), field("cbPlayMode", &CMD_S_StatusPlay::cbPlayMode),
        field("wBankerUser", &CMD_S_StatusPlay::wBankerUser), field("wCurrentUser", &CMD_S_StatusPlay::wCurrentUser),
        field("wExtraTime", &CMD_S_StatusPlay::wExtraTime), field("bDisCard", &CMD_S_StatusPlay::bDisCard),
        field("cbPlayStatus", &CMD_S_StatusPlay::cbPlayStatus),
        field("cbHandCardData", &CMD_S_StatusPlay::cbHandCardData),
        field("cbMagicCard", &CMD_S_StatusPlay::cbMagicCard), field("cbCurrentCard", &CMD_S_StatusPlay::cbCurrentCard),
        field("wFinishUser", &CMD_S_StatusPlay::wFinishUser), field("bShowDeclare", &CMD_S_StatusPlay::bShowDeclare),
        field("cbRemainingTime", &CMD_S_StatusPlay::cbRemainingTime),
        field("cbDealCardCount", &CMD_S_StatusPlay::cbDealCardCount),
        field("cbDealCardpool", &CMD_S_StatusPlay::cbDealCardpool),
        field("cbDealCardpoolCount", &CMD_S_StatusPlay::cbDealCardpoolCount),
        field("cbFinishCard", &CMD_S_StatusPlay::cbFinishCard), field("cbLastCard", &CMD_S_StatusPlay::cbLastCard));
};

struct CMD_S_GameStart {
    std::int64_t lCellScore{};
    std::uint16_t wBankerUser{};
    std::uint16_t wCurrentUser{};
    std::uint8_t cbMagicCard{};
    std::uint8_t cbCurrentCard{};
    PerChair<std::uint8_t> cbPlayStatus{};
    std::array<std::uint8_t, HAND_COUNT> cbHandCardData{};
    PerChair<std::uint8_t> cbStarCard{}; ///< The toss. There is none when chair 0 has no card.

    static constexpr auto fields = descriptors(
        field("lCellScore", &CMD_S_GameStart::lCellScore), field("wBankerUser", &CMD_S_GameStart::wBankerUser),
        field("wCurrentUser", &CMD_S_GameStart::wCurrentUser), field("cbMagicCard", &CMD_S_GameStart::cbMagicCard),
        field("cbCurrentCard", &CMD_S_GameStart::cbCurrentCard), field("cbPlayStatus", &CMD_S_GameStart::cbPlayStatus),
        field("cbHandCardData", &CMD_S_GameStart::cbHandCardData), field("cbStarCard", &CMD_S_GameStart::cbStarCard));
};

struct CMD_S_DealCard {
    std::uint16_t wDealUser{};
    std::uint8_t cbDealCard{};
    bool bAutoOut{}; ///< The server drew for a player who ran out of time.
    GroupBlock cbFinishCard{};
    std::uint8_t cbLastCard{};

    static constexpr auto fields =
        descriptors(field("wDealUser", &CMD_S_DealCard::wDealUser), field("cbDealCard", &CMD_S_DealCard::cbDealCard),
                    field("bAutoOut", &CMD_S_DealCard::bAutoOut), field("cbFinishCard", &CMD_S_DealCard::cbFinishCard),
                    field("cbLastCard", &CMD_S_DealCard::cbLastCard));
};

struct CMD_S_GetCard {
    std::uint16_t wGetUser{};
    std::uint8_t cbGetCard{};
    GroupBlock cbFinishCard{};
    std::uint8_t cbLastCard{};

    static constexpr auto fields = descriptors(
        field("wGetUser", &CMD_S_GetCard::wGetUser), field("cbGetCard", &CMD_S_GetCard::cbGetCard),
        field("cbFinishCard", &CMD_S_GetCard::cbFinishCard), field("cbLastCard", &CMD_S_GetCard::cbLastCard));
};

struct CMD_S_Discard {
    std::uint16_t wDiscardUser{};
    std::uint8_t cbDiscard{};
    std::uint16_t wCurrentUser{}; ///< The next player.
    bool bAutoOut{};
    GroupBlock cbFinishCard{};
    std::uint8_t cbLastCard{};

    static constexpr auto fields = descriptors(
        field("wDiscardUser", &CMD_S_Discard::wDiscardUser), field("cbDiscard", &CMD_S_Discard::cbDiscard),
        field("wCurrentUser", &CMD_S_Discard::wCurrentUser), field("bAutoOut", &CMD_S_Discard::bAutoOut),
        field("cbFinishCard", &CMD_S_Discard::cbFinishCard), field("cbLastCard", &CMD_S_Discard::cbLastCard));
};

struct CMD_S_Finish {
    std::uint16_t wFinishUser{};

    static constexpr auto fields = descriptors(field("wFinishUser", &CMD_S_Finish::wFinishUser));
};

/// A player has dropped or shown wrongly.
struct CMD_S_CurrentUser {
    std::uint16_t wErroFinishUser{};
    std::uint16_t wCurrentUser{};
    std::uint16_t wExtraTime{}; ///< The length of the next turn.

    static constexpr auto fields = descriptors(field("wErroFinishUser", &CMD_S_CurrentUser::wErroFinishUser),
                                               field("wCurrentUser", &CMD_S_CurrentUser::wCurrentUser),
                                               field("wExtraTime", &CMD_S_CurrentUser::wExtraTime));
};

struct CMD_S_ExtraTime {
    std::uint16_t wCurrentUser{};
    std::uint16_t wExtraTime{};

    static constexpr auto fields = descriptors(field("wCurrentUser", &CMD_S_ExtraTime::wCurrentUser),
                                               field("wExtraTime", &CMD_S_ExtraTime::wExtraTime));
};

/// The server's grouping of the receiver's hand.
struct CMD_S_SortCard {
    GroupBlock cbFinishCard{};
    std::uint8_t cbLastCard{}; ///< The card to raise, or 0.

    static constexpr auto fields = descriptors(field("cbFinishCard", &CMD_S_SortCard::cbFinishCard),
                                               field("cbLastCard", &CMD_S_SortCard::cbLastCard));
};

struct CMD_S_GameEnd {
    PerChair<std::int64_t> lGameScore{};
    PerChair<GroupBlock> cbCardData{};
    PerChair<std::uint8_t> cbEndType{};
    PerChair<std::uint8_t> cbGamePoints{};
    std::optional<std::uint16_t> wKindID{}; ///< Another game to offer; 0 is none too.

    static constexpr auto fields =
        descriptors(field("lGameScore", &CMD_S_GameEnd::lGameScore), field("cbCardData", &CMD_S_GameEnd::cbCardData),
                    field("cbEndType", &CMD_S_GameEnd::cbEndType), field("cbGamePoints", &CMD_S_GameEnd::cbGamePoints),
                    field("wKindID", &CMD_S_GameEnd::wKindID));
};

struct CMD_S_PlayerExit {
    std::uint16_t wPlayerID{};

    static constexpr auto fields = descriptors(field("wPlayerID", &CMD_S_PlayerExit::wPlayerID));
};

struct CMD_C_Discard {
    std::uint8_t cbDiscard{};
    bool bFinish{}; ///< A `SUB_C_FINISH` follows.
    /// All six groups in place: an empty one is only its zero byte.
    std::array<std::uint8_t, 2 * GROUP_CARD_COUNT + 1> cbGroups{};

    static constexpr auto fields =
        descriptors(field("cbDiscard", &CMD_C_Discard::cbDiscard), field("bFinish", &CMD_C_Discard::bFinish),
                    field("cbGroups", &CMD_C_Discard::cbGroups));
};
static_assert(wireSize<CMD_C_Discard> == 43);

struct CMD_C_Finish {
    std::array<std::uint8_t, 2 * GROUP_CARD_COUNT> cbGroups{}; ///< Empty groups are left out.

    static constexpr auto fields = descriptors(field("cbGroups", &CMD_C_Finish::cbGroups));
};
static_assert(wireSize<CMD_C_Finish> == 40);

/// A declare always holds 13 cards, which with seven zero bytes fill the block.
struct CMD_C_Declare {
    GroupBlock cbGroups{}; ///< Empty groups are left out.
    bool bAuto{};          ///< The clock ran out.
    GroupBlock cbReserved{};

    static constexpr auto fields =
        descriptors(field("cbGroups", &CMD_C_Declare::cbGroups), field("bAuto", &CMD_C_Declare::bAuto),
                    field("cbReserved", &CMD_C_Declare::cbReserved));
};
static_assert(wireSize<CMD_C_Declare> == 41);

/// One player's start of a hand in a round record file, after the entry's sub command word. The entry holds one a
/// player, all of them with the same hand data.
struct tagVideoGameStart {
    std::int64_t lCellScore{};
    std::uint16_t wPlayerCount{}; ///< Also the number of these records in the entry.
    std::uint8_t cbMagicCard{};
    std::uint8_t cbCurrentCard{};
    std::uint16_t wBankerUser{};
    std::uint16_t wCurrentUser{};
    PerChair<std::uint8_t> cbPlayStatus{};
    PerChair<std::array<std::uint8_t, HAND_COUNT>> cbHandCardData{};
    std::string szNickName; ///< Of the recorded player.
    std::uint16_t wChairID{};
    std::int64_t lScore{};

    static constexpr auto fields = descriptors(
        field("lCellScore", &tagVideoGameStart::lCellScore), field("wPlayerCount", &tagVideoGameStart::wPlayerCount),
        field("cbMagicCard", &tagVideoGameStart::cbMagicCard),
        field("cbCurrentCard", &tagVideoGameStart::cbCurrentCard),
        field("wBankerUser", &tagVideoGameStart::wBankerUser), field("wCurrentUser", &tagVideoGameStart::wCurrentUser),
        field("cbPlayStatus", &tagVideoGameStart::cbPlayStatus),
        field("cbHandCardData", &tagVideoGameStart::cbHandCardData),
        field("szNickName", &tagVideoGameStart::szNickName, yl::LEN_NICKNAME),
        field("wChairID", &tagVideoGameStart::wChairID), field("lScore", &tagVideoGameStart::lScore));
};
static_assert(wireSize<tagVideoGameStart> == 174);

/// Creates a private rummy table: the body of `SUB_GR_CREATE_TABLE`. What the create dialog does not choose is 0.
struct CMD_GR_CreateTable {
    std::int64_t lCellScore{};        ///< 1, 10, 100, 1000 or 10000.
    std::uint32_t dwDrawCountLimit{}; ///< Rounds: 5 to 25.
    std::uint32_t dwDrawTimeLimit{};
    std::uint16_t wJoinGamePeopleCount{}; ///< 2 to 6.
    std::uint32_t dwReserved{};
    std::uint8_t cbPasswdMode{}; ///< A `tabPasswdMode`.
    std::uint8_t cbPayMode{};    ///< A `tabPayMode`.
    /// 1, the players twice, then zeros.
    std::array<std::uint8_t, Define_Private::RULE_LEN> cbGameRule{};
    std::uint8_t cbGameMode{};
    std::int64_t lEnterScore{}; ///< Of a gold room.
    std::int64_t lLeaveScore{}; ///< Of a gold room.
    std::uint8_t cbOpenMode{};
    std::uint32_t dwGroupID{}; ///< The club, or 0.

    static constexpr auto fields = descriptors(
        field("lCellScore", &CMD_GR_CreateTable::lCellScore),
        field("dwDrawCountLimit", &CMD_GR_CreateTable::dwDrawCountLimit),
        field("dwDrawTimeLimit", &CMD_GR_CreateTable::dwDrawTimeLimit),
        field("wJoinGamePeopleCount", &CMD_GR_CreateTable::wJoinGamePeopleCount),
        field("dwReserved", &CMD_GR_CreateTable::dwReserved), field("cbPasswdMode", &CMD_GR_CreateTable::cbPasswdMode),
        field("cbPayMode", &CMD_GR_CreateTable::cbPayMode), field("cbGameRule", &CMD_GR_CreateTable::cbGameRule),
        field("cbGameMode", &CMD_GR_CreateTable::cbGameMode), field("lEnterScore", &CMD_GR_CreateTable::lEnterScore),
        field("lLeaveScore", &CMD_GR_CreateTable::lLeaveScore), field("cbOpenMode", &CMD_GR_CreateTable::cbOpenMode),
        field("dwGroupID", &CMD_GR_CreateTable::dwGroupID));
};

} // namespace CMD_Game
} // namespace zandrel::rummy
