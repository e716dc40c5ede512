#pragma once

#include "protocol/BankRecords.h"
#include "protocol/ShopRecords.h"

namespace zandrel {

/// The safe box and the props as a game server offers them. From 2900 to 2999 are this file's sub commands.
inline namespace CMD_GameServer {

inline constexpr std::uint16_t MDM_GR_INSURE = 38;
inline constexpr std::uint16_t MDM_GR_PROPERTY = 39;

// MDM_GR_INSURE. The transfer request repeats its number in one byte, so that one is small.
inline constexpr std::uint16_t SUB_GR_TRANSFER_SCORE_REQUEST = 250;
inline constexpr std::uint16_t SUB_GR_USER_INSURE_INFO = 2900;
inline constexpr std::uint16_t SUB_GR_USER_INSURE_SUCCESS = 2901;
inline constexpr std::uint16_t SUB_GR_USER_INSURE_FAILURE = 2902;
inline constexpr std::uint16_t SUB_GR_USER_TRANSFER_USER_INFO = 2903;
inline constexpr std::uint16_t SUB_GR_USER_INSURE_ENABLE_RESULT = 2904;

// MDM_GR_PROPERTY.
inline constexpr std::uint16_t SUB_GR_GAME_PROPERTY_BUY = 2920;
inline constexpr std::uint16_t SUB_GR_GAME_PROPERTY_BUY_RESULT = 2921;
inline constexpr std::uint16_t SUB_GR_GAME_PROPERTY_FAILURE = 2922;
inline constexpr std::uint16_t SUB_GR_PROPERTY_USE = 2923;
inline constexpr std::uint16_t SUB_GR_PROPERTY_USE_RESULT = 2924;
inline constexpr std::uint16_t SUB_GR_PROPERTY_FAILURE = 2925;
inline constexpr std::uint16_t SUB_GR_PROPERTY_BACKPACK = 2926;
inline constexpr std::uint16_t SUB_GR_PROPERTY_BACKPACK_RESULT = 2927;
inline constexpr std::uint16_t SUB_GP_LIST_PROPERTY = 2928;

using CMD_GR_S_UserInsureInfo = CMD_GP_UserInsureInfo;
using CMD_GR_S_UserInsureSuccess = CMD_GP_UserInsureSuccess;
using CMD_GR_S_UserInsureFailure = CMD_GP_UserInsureFailure;
using CMD_GR_S_UserTransferUserInfo = CMD_GP_UserTransferUserInfo;
using CMD_GR_S_UserInsureEnableResult = CMD_GP_UserInsureEnableResult;

/// Its `szPassword` is the session credential.
using CMD_GR_C_GamePropertyBuy = CMD_GP_PropertyBuy;
using CMD_GR_S_PropertyBuyResult = CMD_GP_S_PropertySuccess;
using CMD_GR_C_PropertyUse = CMD_GP_C_PropertyUse;
using CMD_GR_PropertyFailure = CMD_GP_PropertyFailure;
using CMD_GR_S_BackpackProperty = CMD_GP_S_BackpackProperty;

struct CMD_GP_C_TransferScoreRequest {
    std::uint8_t cbCommand{}; ///< `SUB_GR_TRANSFER_SCORE_REQUEST`.
    std::int64_t lTransferScore{};
    std::string szAccounts{};
    std::string szInsurePass{};
    std::string szTransRemark{};
    std::string szDynamicPass{};

    static constexpr auto fields =
        descriptors(field("cbCommand", &CMD_GP_C_TransferScoreRequest::cbCommand),
                    field("lTransferScore", &CMD_GP_C_TransferScoreRequest::lTransferScore),
                    field("szAccounts", &CMD_GP_C_TransferScoreRequest::szAccounts, yl::LEN_ACCOUNTS),
                    field("szInsurePass", &CMD_GP_C_TransferScoreRequest::szInsurePass, yl::LEN_PASSWORD),
                    field("szTransRemark", &CMD_GP_C_TransferScoreRequest::szTransRemark, yl::LEN_TRANS_REMARK),
                    field("szDynamicPass", &CMD_GP_C_TransferScoreRequest::szDynamicPass, yl::LEN_PASSWORD));
};

struct CMD_GR_C_BackpackProperty {
    std::uint32_t dwUserID{};
    std::string szPassword{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GR_C_BackpackProperty::dwUserID),
                    field("szPassword", &CMD_GR_C_BackpackProperty::szPassword, yl::LEN_PASSWORD));
};

struct CMD_GR_S_PropertyUse {
    std::uint32_t dwUserID{};
    std::uint32_t dwRecvUserID{};
    std::uint32_t dwPropID{};
    std::uint32_t dwRemainderPropCount{};
    std::int64_t Score{}; ///< The user's balance afterwards.
    std::uint8_t cbMemberOrder{};
    std::string szNotifyContent{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GR_S_PropertyUse::dwUserID), field("dwRecvUserID", &CMD_GR_S_PropertyUse::dwRecvUserID),
        field("dwPropID", &CMD_GR_S_PropertyUse::dwPropID),
        field("dwRemainderPropCount", &CMD_GR_S_PropertyUse::dwRemainderPropCount),
        field("Score", &CMD_GR_S_PropertyUse::Score), field("cbMemberOrder", &CMD_GR_S_PropertyUse::cbMemberOrder),
        field("szNotifyContent", &CMD_GR_S_PropertyUse::szNotifyContent, 128));
};

} // namespace CMD_GameServer
} // namespace zandrel
