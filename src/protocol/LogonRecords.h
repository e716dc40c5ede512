#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// Logging in, and the lists that follow. Scores are hundredths of a rupee.
inline namespace CMD_LogonServer {

struct CMD_MB_LogonVisitor {
    std::uint16_t wModuleID{}; ///< Always `INVALID_WORD`.
    std::uint32_t dwPlazaVersion{};
    std::uint8_t cbDeviceType{};
    std::uint16_t wClientType{}; ///< The channel number.
    std::uint32_t dwSpreaderID{};
    std::string szMachineID{};
    std::string szMobilePhone{};
    std::string szBrand{};
    std::string szModel{};
    std::string szPassword{}; ///< MD5 in lower case.
    std::string szAFUuid{};

    static constexpr auto fields =
        descriptors(field("wModuleID", &CMD_MB_LogonVisitor::wModuleID),
                    field("dwPlazaVersion", &CMD_MB_LogonVisitor::dwPlazaVersion),
                    field("cbDeviceType", &CMD_MB_LogonVisitor::cbDeviceType),
                    field("wClientType", &CMD_MB_LogonVisitor::wClientType),
                    field("dwSpreaderID", &CMD_MB_LogonVisitor::dwSpreaderID),
                    field("szMachineID", &CMD_MB_LogonVisitor::szMachineID, yl::LEN_MACHINE_ID),
                    field("szMobilePhone", &CMD_MB_LogonVisitor::szMobilePhone, yl::LEN_MOBILE_PHONE),
                    field("szBrand", &CMD_MB_LogonVisitor::szBrand, yl::LEN_BRAND),
                    field("szModel", &CMD_MB_LogonVisitor::szModel, yl::LEN_REMARKS),
                    field("szPassword", &CMD_MB_LogonVisitor::szPassword, yl::LEN_PASSWORD),
                    field("szAFUuid", &CMD_MB_LogonVisitor::szAFUuid, yl::LEN_ADID));
};
static_assert(wireSize<CMD_MB_LogonVisitor> == 343);

/// The login by phone.
struct CMD_MB_LogonAccounts {
    std::uint16_t wModuleID{}; ///< Always `INVALID_WORD`.
    std::uint32_t dwPlazaVersion{};
    std::uint8_t cbDeviceType{};
    std::uint16_t wClientType{};
    std::uint32_t dwSpreaderID{};
    std::string szAccounts{};   ///< "91" and ten digits.
    std::string szPassword{};   ///< MD5 of the device's secret for this phone, in upper case.
    std::string szVerifyCode{}; ///< Empty in an automatic login.
    std::string szMachineID{};
    std::string szBrand{};
    std::string szModel{};
    std::string szAFUuid{};
    std::string szGaid{};

    static constexpr auto fields =
        descriptors(field("wModuleID", &CMD_MB_LogonAccounts::wModuleID),
                    field("dwPlazaVersion", &CMD_MB_LogonAccounts::dwPlazaVersion),
                    field("cbDeviceType", &CMD_MB_LogonAccounts::cbDeviceType),
                    field("wClientType", &CMD_MB_LogonAccounts::wClientType),
                    field("dwSpreaderID", &CMD_MB_LogonAccounts::dwSpreaderID),
                    field("szAccounts", &CMD_MB_LogonAccounts::szAccounts, yl::LEN_ACCOUNTS),
                    field("szPassword", &CMD_MB_LogonAccounts::szPassword, yl::LEN_PASSWORD),
                    field("szVerifyCode", &CMD_MB_LogonAccounts::szVerifyCode, yl::LEN_PHONE_VERIFY),
                    field("szMachineID", &CMD_MB_LogonAccounts::szMachineID, yl::LEN_MACHINE_ID),
                    field("szBrand", &CMD_MB_LogonAccounts::szBrand, yl::LEN_BRAND),
                    field("szModel", &CMD_MB_LogonAccounts::szModel, yl::LEN_REMARKS),
                    field("szAFUuid", &CMD_MB_LogonAccounts::szAFUuid, yl::LEN_ADID),
                    field("szGaid", &CMD_MB_LogonAccounts::szGaid, yl::LEN_ADID));
};
static_assert(wireSize<CMD_MB_LogonAccounts> == 471);

struct CMD_MB_LogonOtherPlatform {
    std::uint16_t wModuleID{}; ///< Always `INVALID_WORD`.
    std::uint32_t dwPlazaVersion{};
    std::uint8_t cbDeviceType{};
    std::uint8_t cbGender{};
    std::uint8_t cbPlatformID{};
    std::string szUserUin{};
    std::string szNickName{};
    std::string szCompellation{};
    std::string szMachineID{};
    std::string szMobilePhone{};
    std::string szBrand{};
    std::string szModel{};
    std::string szDeviceToken{};
    std::string szFaceUrl{};
    std::uint16_t wClientType{};
    std::uint32_t dwSpreaderID{};
    std::string szAFUuid{};
    std::string szGaid{};

    static constexpr auto fields =
        descriptors(field("wModuleID", &CMD_MB_LogonOtherPlatform::wModuleID),
                    field("dwPlazaVersion", &CMD_MB_LogonOtherPlatform::dwPlazaVersion),
                    field("cbDeviceType", &CMD_MB_LogonOtherPlatform::cbDeviceType),
                    field("cbGender", &CMD_MB_LogonOtherPlatform::cbGender),
                    field("cbPlatformID", &CMD_MB_LogonOtherPlatform::cbPlatformID),
                    field("szUserUin", &CMD_MB_LogonOtherPlatform::szUserUin, yl::LEN_USER_UIN),
                    field("szNickName", &CMD_MB_LogonOtherPlatform::szNickName, yl::LEN_NICKNAME),
                    field("szCompellation", &CMD_MB_LogonOtherPlatform::szCompellation, yl::LEN_COMPELLATION),
                    field("szMachineID", &CMD_MB_LogonOtherPlatform::szMachineID, yl::LEN_MACHINE_ID),
                    field("szMobilePhone", &CMD_MB_LogonOtherPlatform::szMobilePhone, yl::LEN_MOBILE_PHONE),
                    field("szBrand", &CMD_MB_LogonOtherPlatform::szBrand, yl::LEN_BRAND),
                    field("szModel", &CMD_MB_LogonOtherPlatform::szModel, yl::LEN_REMARKS),
                    field("szDeviceToken", &CMD_MB_LogonOtherPlatform::szDeviceToken, yl::LEN_DEVICE_TOKEN),
                    field("szFaceUrl", &CMD_MB_LogonOtherPlatform::szFaceUrl, yl::LEN_FACE_URL),
                    field("wClientType", &CMD_MB_LogonOtherPlatform::wClientType),
                    field("dwSpreaderID", &CMD_MB_LogonOtherPlatform::dwSpreaderID),
                    field("szAFUuid", &CMD_MB_LogonOtherPlatform::szAFUuid, yl::LEN_ADID),
                    field("szGaid", &CMD_MB_LogonOtherPlatform::szGaid, yl::LEN_ADID));
};
static_assert(wireSize<CMD_MB_LogonOtherPlatform> == 1571);

/// Extension blocks follow it.
struct CMD_MB_LogonSuccess {
    std::uint32_t dwUserID{};
    std::uint32_t dwGameID{};    ///< The id that players see.
    std::string szDynamicPass{}; ///< The credential of later requests.
    std::string szNickName{};
    std::string szAccount{};
    std::string szRegisterMobile{}; ///< Empty when no phone is bound.
    std::uint16_t wFaceID{};
    std::uint32_t dwCustomID{};
    std::uint8_t cbGender{};
    std::uint8_t cbMemberOrder{};
    std::int64_t lUserScore{};      ///< The whole balance.
    std::int64_t lUserBoundScore{}; ///< The part of it that cannot be withdrawn.
    std::int64_t lUserInsure{};     ///< The safe box.
    std::int64_t lPayTotalMoney{};
    std::int64_t lDiamond{};
    std::int64_t lRoomCard{};
    double lUserBeans{};
    std::uint32_t dwLockKindID{};   ///< The game in which the player is still seated, or 0.
    std::uint32_t dwLockServerID{}; ///< The room of that seat, or 0.
    std::uint8_t cbInsureEnabled{};
    std::uint8_t cbMoorMachine{};
    std::uint8_t cbRegister{};  ///< 1 when this login made the account.
    std::uint8_t cbLogonMode{}; ///< An `enLogonMode_` value.
    SYSTEMTIME RegisterDate{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_MB_LogonSuccess::dwUserID), field("dwGameID", &CMD_MB_LogonSuccess::dwGameID),
        field("szDynamicPass", &CMD_MB_LogonSuccess::szDynamicPass, yl::LEN_PASSWORD),
        field("szNickName", &CMD_MB_LogonSuccess::szNickName, yl::LEN_NICKNAME),
        field("szAccount", &CMD_MB_LogonSuccess::szAccount, yl::LEN_ACCOUNTS),
        field("szRegisterMobile", &CMD_MB_LogonSuccess::szRegisterMobile, yl::LEN_MOBILE_PHONE),
        field("wFaceID", &CMD_MB_LogonSuccess::wFaceID), field("dwCustomID", &CMD_MB_LogonSuccess::dwCustomID),
        field("cbGender", &CMD_MB_LogonSuccess::cbGender), field("cbMemberOrder", &CMD_MB_LogonSuccess::cbMemberOrder),
        field("lUserScore", &CMD_MB_LogonSuccess::lUserScore),
        field("lUserBoundScore", &CMD_MB_LogonSuccess::lUserBoundScore),
        field("lUserInsure", &CMD_MB_LogonSuccess::lUserInsure),
        field("lPayTotalMoney", &CMD_MB_LogonSuccess::lPayTotalMoney),
        field("lDiamond", &CMD_MB_LogonSuccess::lDiamond), field("lRoomCard", &CMD_MB_LogonSuccess::lRoomCard),
        field("lUserBeans", &CMD_MB_LogonSuccess::lUserBeans),
        field("dwLockKindID", &CMD_MB_LogonSuccess::dwLockKindID),
        field("dwLockServerID", &CMD_MB_LogonSuccess::dwLockServerID),
        field("cbInsureEnabled", &CMD_MB_LogonSuccess::cbInsureEnabled),
        field("cbMoorMachine", &CMD_MB_LogonSuccess::cbMoorMachine),
        field("cbRegister", &CMD_MB_LogonSuccess::cbRegister), field("cbLogonMode", &CMD_MB_LogonSuccess::cbLogonMode),
        field("RegisterDate", &CMD_MB_LogonSuccess::RegisterDate));
};

/// The data of a `DTP_GP_MEMBER_INFO` block.
struct tagMemberInfo {
    std::uint8_t cbMemberOrder{};
    SYSTEMTIME MemberOverDate{};

    static constexpr auto fields = descriptors(field("cbMemberOrder", &tagMemberInfo::cbMemberOrder),
                                               field("MemberOverDate", &tagMemberInfo::MemberOverDate));
};
static_assert(wireSize<tagMemberInfo> == 17);

/// The result code of a login that is refused until the account is bound.
inline constexpr std::int32_t LOGON_MUST_BIND_ACCOUNT = 10;

struct CMD_MB_LogonFailure {
    std::int32_t lResultCode{};
    std::string szDescribeString{};

    static constexpr auto fields = descriptors(field("lResultCode", &CMD_MB_LogonFailure::lResultCode),
                                               field("szDescribeString", &CMD_MB_LogonFailure::szDescribeString, 128));
};

struct CMD_MB_UpdateNotify {
    std::uint8_t cbMustUpdate{};
    std::uint8_t cbAdviceUpdate{};
    std::uint32_t dwCurrentVersion{};

    static constexpr auto fields = descriptors(field("cbMustUpdate", &CMD_MB_UpdateNotify::cbMustUpdate),
                                               field("cbAdviceUpdate", &CMD_MB_UpdateNotify::cbAdviceUpdate),
                                               field("dwCurrentVersion", &CMD_MB_UpdateNotify::dwCurrentVersion));
};

struct tagGameItem {
    std::uint16_t wKindID{};
    std::uint16_t wSortID{};
    std::string szModuleName{};
    std::string szKindName{};
    std::uint32_t dwClientVersion{};
    std::uint32_t dwResVersion{};
    std::array<std::uint8_t, 3> cbReserved{};

    static constexpr auto fields = descriptors(
        field("wKindID", &tagGameItem::wKindID), field("wSortID", &tagGameItem::wSortID),
        field("szModuleName", &tagGameItem::szModuleName, 32), field("szKindName", &tagGameItem::szKindName, 32),
        field("dwClientVersion", &tagGameItem::dwClientVersion), field("dwResVersion", &tagGameItem::dwResVersion),
        field("cbReserved", &tagGameItem::cbReserved));
};
static_assert(wireSize<tagGameItem> == 143);

struct tagAgentKind {
    std::uint16_t wKindID{};
    std::uint16_t wSortID{};

    static constexpr auto fields =
        descriptors(field("wKindID", &tagAgentKind::wKindID), field("wSortID", &tagAgentKind::wSortID));
};
static_assert(wireSize<tagAgentKind> == 4);

/// A prop. Game servers list theirs in the same form.
struct tagPropertyInfo {
    std::uint32_t dwPropID{};
    std::uint16_t wKind{};
    std::uint8_t cbPlatformKind{};
    std::uint32_t dwSortID{};
    std::uint8_t bExchangeType{};    ///< 0: paid in diamonds.
    std::uint32_t dwExchangeRatio{}; ///< The price of one.
    std::string szName{};
    std::string szDescribe{};
    std::array<std::uint8_t, 41> cbReserved{};

    static constexpr auto fields = descriptors(
        field("dwPropID", &tagPropertyInfo::dwPropID), field("wKind", &tagPropertyInfo::wKind),
        field("cbPlatformKind", &tagPropertyInfo::cbPlatformKind), field("dwSortID", &tagPropertyInfo::dwSortID),
        field("bExchangeType", &tagPropertyInfo::bExchangeType),
        field("dwExchangeRatio", &tagPropertyInfo::dwExchangeRatio), field("szName", &tagPropertyInfo::szName, 32),
        field("szDescribe", &tagPropertyInfo::szDescribe, 128), field("cbReserved", &tagPropertyInfo::cbReserved));
};
static_assert(wireSize<tagPropertyInfo> == 377);

struct CMD_MB_GetOnline {
    std::uint16_t wKindID{};
    std::uint16_t wServerType{};

    static constexpr auto fields =
        descriptors(field("wKindID", &CMD_MB_GetOnline::wKindID), field("wServerType", &CMD_MB_GetOnline::wServerType));
};
static_assert(wireSize<CMD_MB_GetOnline> == 4);

struct tagOnlineInfo {
    std::uint16_t wServerLevel{};
    std::uint16_t wServerType{};
    std::uint32_t dwOnlineCount{};
    std::uint32_t dwAndroidCount{}; ///< Robot players.
    std::uint32_t dwSetCount{};
    std::int64_t lJackpotScore{};

    static constexpr auto fields = descriptors(
        field("wServerLevel", &tagOnlineInfo::wServerLevel), field("wServerType", &tagOnlineInfo::wServerType),
        field("dwOnlineCount", &tagOnlineInfo::dwOnlineCount), field("dwAndroidCount", &tagOnlineInfo::dwAndroidCount),
        field("dwSetCount", &tagOnlineInfo::dwSetCount), field("lJackpotScore", &tagOnlineInfo::lJackpotScore));
};

struct CMD_MB_KindOnline {
    std::uint16_t wKindID{};
    std::uint16_t wCount{};
    std::vector<tagOnlineInfo> OnlineInfo{};

    static constexpr auto fields =
        descriptors(field("wKindID", &CMD_MB_KindOnline::wKindID), field("wCount", &CMD_MB_KindOnline::wCount),
                    countedField("OnlineInfo", &CMD_MB_KindOnline::OnlineInfo, &CMD_MB_KindOnline::wCount));
};

struct CMD_GP_GetOffLineInfoResult {
    std::uint32_t dwServerId{}; ///< The room that still holds the player, or 0.
    tagGameServer gameServer{};

    static constexpr auto fields = descriptors(field("dwServerId", &CMD_GP_GetOffLineInfoResult::dwServerId),
                                               field("gameServer", &CMD_GP_GetOffLineInfoResult::gameServer));
};

/// Asks whether an account is bound. The client does not send it.
struct CMD_GP_AccountBind_Exists {
    std::string szAccounts;
    std::string szPassword;
    std::string szMachineID;

    static constexpr auto fields =
        descriptors(field("szAccounts", &CMD_GP_AccountBind_Exists::szAccounts, yl::LEN_ACCOUNTS),
                    field("szPassword", &CMD_GP_AccountBind_Exists::szPassword, yl::LEN_PASSWORD),
                    field("szMachineID", &CMD_GP_AccountBind_Exists::szMachineID, yl::LEN_MACHINE_ID));
};

} // namespace CMD_LogonServer
} // namespace zandrel
