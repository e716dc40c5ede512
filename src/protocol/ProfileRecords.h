#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// The player's own account data and customer service. Scores are hundredths of a rupee.
inline namespace CMD_LogonServer {

using CMD_GP_QueryIndividual = CMD_GP_Credentials;
using CMD_GP_QueryTurnover = CMD_GP_Credentials;
using CMD_GP_GetShortMessage = CMD_GP_PageRequest;

/// The body of a profile change in bytes: its record, nine extension blocks and zeros.
inline constexpr std::size_t MODIFY_INDIVIDUAL_SIZE = 817;

struct CMD_GP_ModifyIndividual {
    std::uint8_t cbGender{};
    std::uint32_t dwUserID{};
    std::string szPassword{};

    static constexpr auto fields = descriptors(
        field("cbGender", &CMD_GP_ModifyIndividual::cbGender), field("dwUserID", &CMD_GP_ModifyIndividual::dwUserID),
        field("szPassword", &CMD_GP_ModifyIndividual::szPassword, yl::LEN_PASSWORD));
};
static_assert(wireSize<CMD_GP_ModifyIndividual> == 71);

/// Extension blocks follow it.
struct CMD_GP_UserIndividual {
    std::uint32_t dwUserID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_UserIndividual::dwUserID));
};

struct CMD_GP_SystemFaceInfo {
    std::uint16_t wFaceID{};
    std::uint32_t dwUserID{};
    std::string szPassword{};
    std::string szMachineID{};

    static constexpr auto fields = descriptors(
        field("wFaceID", &CMD_GP_SystemFaceInfo::wFaceID), field("dwUserID", &CMD_GP_SystemFaceInfo::dwUserID),
        field("szPassword", &CMD_GP_SystemFaceInfo::szPassword, yl::LEN_PASSWORD),
        field("szMachineID", &CMD_GP_SystemFaceInfo::szMachineID, yl::LEN_MACHINE_ID));
};

struct CMD_GP_UserFaceInfo {
    std::uint16_t wFaceID{};
    std::uint32_t dwCustomID{};

    static constexpr auto fields = descriptors(field("wFaceID", &CMD_GP_UserFaceInfo::wFaceID),
                                               field("dwCustomID", &CMD_GP_UserFaceInfo::dwCustomID));
};
static_assert(wireSize<CMD_GP_UserFaceInfo> == 6);

/// Sets a password on the strength of a one-time code.
struct CMD_GP_VerifyPhone {
    std::uint32_t dwUserID{};
    std::string szMobilePhone{};
    std::string szVerifyCode{};
    std::string szPassword{}; ///< MD5 of the new password.

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_VerifyPhone::dwUserID),
                    field("szMobilePhone", &CMD_GP_VerifyPhone::szMobilePhone, yl::LEN_MOBILE_PHONE),
                    field("szVerifyCode", &CMD_GP_VerifyPhone::szVerifyCode, yl::LEN_PHONE_VERIFY),
                    field("szPassword", &CMD_GP_VerifyPhone::szPassword, yl::LEN_PASSWORD));
};

using CMD_GP_ModifyLogonPass = CMD_GP_VerifyPhone;

struct CMD_GP_VerifyPhoneResult {
    std::int64_t lBindMolibleRewardt{}; ///< The reward for binding the phone.
    std::string szNewNickName{};

    static constexpr auto fields =
        descriptors(field("lBindMolibleRewardt", &CMD_GP_VerifyPhoneResult::lBindMolibleRewardt),
                    field("szNewNickName", &CMD_GP_VerifyPhoneResult::szNewNickName, yl::LEN_NICKNAME));
};

struct CMD_GP_BindSpreader {
    std::uint32_t dwUserID{};
    std::string szPassword{};
    std::uint32_t dwSpreaderID{}; ///< The referrer's game id.

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_BindSpreader::dwUserID),
                                               field("szPassword", &CMD_GP_BindSpreader::szPassword, yl::LEN_PASSWORD),
                                               field("dwSpreaderID", &CMD_GP_BindSpreader::dwSpreaderID));
};

struct CMD_GP_BindSpreaderResult {
    std::uint32_t dwDiamond{};
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("dwDiamond", &CMD_GP_BindSpreaderResult::dwDiamond),
                    field("szDescribeString", &CMD_GP_BindSpreaderResult::szDescribeString, 128));
};

struct CMD_GP_RealAuth {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::string szCompellation{};
    std::string szPassportID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_RealAuth::dwUserID),
                    field("szDynamicPass", &CMD_GP_RealAuth::szDynamicPass, yl::LEN_MD5),
                    field("szCompellation", &CMD_GP_RealAuth::szCompellation, yl::LEN_COMPELLATION),
                    field("szPassportID", &CMD_GP_RealAuth::szPassportID, yl::LEN_PASS_PORT_ID));
};

/// Answers the real-name check.
struct CMD_GP_IndividuaResult {
    bool bSuccessed{};
    std::int64_t lCurrDiamond{};
    std::string szNotifyContent{};

    static constexpr auto fields = descriptors(field("bSuccessed", &CMD_GP_IndividuaResult::bSuccessed),
                                               field("lCurrDiamond", &CMD_GP_IndividuaResult::lCurrDiamond),
                                               field("szNotifyContent", &CMD_GP_IndividuaResult::szNotifyContent, 128));
};

struct CMD_GP_ModifyWithdraw {
    std::uint32_t dwUserID{};
    std::uint8_t cbType{}; ///< An `enModify_` value.
    std::string szDynamicPass{};
    std::string szContent{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_ModifyWithdraw::dwUserID), field("cbType", &CMD_GP_ModifyWithdraw::cbType),
        field("szDynamicPass", &CMD_GP_ModifyWithdraw::szDynamicPass, yl::LEN_PASSWORD),
        field("szContent", &CMD_GP_ModifyWithdraw::szContent, yl::LEN_EMAIL));
};

/// One movement of money.
struct tagTrunoverNew {
    SYSTEMTIME CollectDate{};
    std::int64_t nChangeScore{};
    std::int32_t nTypeID{}; ///< Above 1000: a game's result, 1000 plus the game's kind.

    static constexpr auto fields =
        descriptors(field("CollectDate", &tagTrunoverNew::CollectDate),
                    field("nChangeScore", &tagTrunoverNew::nChangeScore), field("nTypeID", &tagTrunoverNew::nTypeID));
};

struct CMD_GP_QueryTurnoverResult {
    std::uint32_t nResultNum{};
    std::vector<tagTrunoverNew> turnover{};

    static constexpr auto fields = descriptors(
        field("nResultNum", &CMD_GP_QueryTurnoverResult::nResultNum),
        countedField("turnover", &CMD_GP_QueryTurnoverResult::turnover, &CMD_GP_QueryTurnoverResult::nResultNum));
};

struct tagShortMessage {
    std::uint32_t nReplyID{};    ///< The id that marks it read.
    std::int32_t iSource{};      ///< 0: written by the player.
    std::uint8_t cbRead{};       ///< 0 unread, 1 read, 2 the player's own.
    std::int32_t nMessageType{}; ///< 1 system, 2 customer service.
    std::string szContent{};
    std::string szSrcContent{}; ///< The player's text that a reply answers.
    SYSTEMTIME lastPostDate{};

    static constexpr auto fields =
        descriptors(field("nReplyID", &tagShortMessage::nReplyID), field("iSource", &tagShortMessage::iSource),
                    field("cbRead", &tagShortMessage::cbRead), field("nMessageType", &tagShortMessage::nMessageType),
                    field("szContent", &tagShortMessage::szContent, 256),
                    field("szSrcContent", &tagShortMessage::szSrcContent, 256),
                    field("lastPostDate", &tagShortMessage::lastPostDate));
};

struct CMD_GP_GetShortMessageResult {
    std::uint32_t dwTotalNum{};
    std::uint32_t nResultNum{};
    std::vector<tagShortMessage> turnover{};

    static constexpr auto fields = descriptors(
        field("dwTotalNum", &CMD_GP_GetShortMessageResult::dwTotalNum),
        field("nResultNum", &CMD_GP_GetShortMessageResult::nResultNum),
        countedField("turnover", &CMD_GP_GetShortMessageResult::turnover, &CMD_GP_GetShortMessageResult::nResultNum));
};

/// Locks the account to this device (`cbBind` 1) or unlocks it (0). The password goes as the MD5 hex digest of what
/// was typed, as every password does. The generic operation result answers it.
struct CMD_GP_ModifyMachine {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::uint8_t cbBind{};
    std::string szPassword{};
    std::string szMachineID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_ModifyMachine::dwUserID),
                    field("szDynamicPass", &CMD_GP_ModifyMachine::szDynamicPass, yl::LEN_PASSWORD),
                    field("cbBind", &CMD_GP_ModifyMachine::cbBind),
                    field("szPassword", &CMD_GP_ModifyMachine::szPassword, yl::LEN_MD5),
                    field("szMachineID", &CMD_GP_ModifyMachine::szMachineID, yl::LEN_MACHINE_ID));
};

struct CMD_GP_UpdateShortMessage {
    std::uint32_t dwUserID{};
    std::uint32_t dwMessageID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_UpdateShortMessage::dwUserID),
                                               field("dwMessageID", &CMD_GP_UpdateShortMessage::dwMessageID));
};

struct CMD_GP_SendKefuChat {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::string szContent{};
    std::uint8_t cbType{}; ///< 1 withdrawal, 2 add cash, 3 game, 4 other.

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_SendKefuChat::dwUserID),
        field("szDynamicPass", &CMD_GP_SendKefuChat::szDynamicPass, yl::LEN_PASSWORD),
        field("szContent", &CMD_GP_SendKefuChat::szContent, 256), field("cbType", &CMD_GP_SendKefuChat::cbType));
};

struct CMD_GP_SendKefuChatResult {
    std::int32_t lErrorCode{}; ///< 0: accepted.
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("lErrorCode", &CMD_GP_SendKefuChatResult::lErrorCode),
                    field("szDescribeString", &CMD_GP_SendKefuChatResult::szDescribeString, 128));
};

} // namespace CMD_LogonServer
} // namespace zandrel
