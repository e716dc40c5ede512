/*
 * Describes the message bodies of the safe box as plain structs. The `fields` list of a struct
 * gives its layout: the members in order, and a width in characters for each text. A new member
 * therefore has to be added to `fields` too, and both ends must agree on its place. A transfer
 * goes through several records: the target is looked up by its typed game id, the answer gives the
 * id as a number with the account's name, and the transfer itself names that number.
 */
#pragma once

#include "protocol/ProfileRecords.h"

namespace zandrel {

// The safe box. Scores are hundredths of a rupee; passwords travel as MD5 in lower case.
inline namespace CMD_LogonServer {

using CMD_GP_QueryInsureInfo = CMD_GP_Credentials;
using CMD_GP_ModifyInsurePass = CMD_GP_VerifyPhone;

// Carries two separate passwords of equal width, so swapping them would still make a body of the
// right size.
struct CMD_GP_UserEnableInsure {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::string szInsurePass{};
    std::string szMachineID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_UserEnableInsure::dwUserID),
                    field("szDynamicPass", &CMD_GP_UserEnableInsure::szDynamicPass, yl::LEN_PASSWORD),
                    field("szInsurePass", &CMD_GP_UserEnableInsure::szInsurePass, yl::LEN_PASSWORD),
                    field("szMachineID", &CMD_GP_UserEnableInsure::szMachineID, yl::LEN_MACHINE_ID));
};

// The text is 128 characters of two bytes, so the body is 1 + 256 = 257 bytes however short the
// text is.
struct CMD_GP_UserInsureEnableResult {
    std::uint8_t cbInsureEnabled{};
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("cbInsureEnabled", &CMD_GP_UserInsureEnableResult::cbInsureEnabled),
                    field("szDescribeString", &CMD_GP_UserInsureEnableResult::szDescribeString, 128));
};

// Unlike taking out and transferring, putting money in sends no password. An `lSaveScore` of 1050
// stands for 10.50 rupees.
struct CMD_GP_UserSaveScore {
    std::uint32_t dwUserID{};
    std::int64_t lSaveScore{};
    std::string szMachineID{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_UserSaveScore::dwUserID), field("lSaveScore", &CMD_GP_UserSaveScore::lSaveScore),
        field("szMachineID", &CMD_GP_UserSaveScore::szMachineID, yl::LEN_PASSWORD));
};

// The request to save with the box's password added before the machine id, so the two records
// can't stand in for each other.
struct CMD_GP_UserTakeScore {
    std::uint32_t dwUserID{};
    std::int64_t lTakeScore{};
    std::string szInsurePass{};
    std::string szMachineID{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_UserTakeScore::dwUserID), field("lTakeScore", &CMD_GP_UserTakeScore::lTakeScore),
        field("szInsurePass", &CMD_GP_UserTakeScore::szInsurePass, yl::LEN_PASSWORD),
        field("szMachineID", &CMD_GP_UserTakeScore::szMachineID, yl::LEN_PASSWORD));
};

/// Looks up the target of a transfer.
struct CMD_GP_QueryUserInfoRequest {
    std::uint8_t cbLookupMode{}; ///< Always 0.
    std::string szTarget{};      ///< A game id as typed.

    static constexpr auto fields = descriptors(field("cbLookupMode", &CMD_GP_QueryUserInfoRequest::cbLookupMode),
                                               field("szTarget", &CMD_GP_QueryUserInfoRequest::szTarget, 32));
};
// 1 byte for the mode and 32 characters of two bytes make 1 + 64 = 65: the fields are packed
// without padding. The build stops if the layout changes.
static_assert(wireSize<CMD_GP_QueryUserInfoRequest> == 65);

// Pairs the numeric game id that a transfer needs with the account's name.
struct CMD_GP_UserTransferUserInfo {
    std::uint32_t dwTargetGameID{};
    std::string szAccounts{};

    static constexpr auto fields =
        descriptors(field("dwTargetGameID", &CMD_GP_UserTransferUserInfo::dwTargetGameID),
                    field("szAccounts", &CMD_GP_UserTransferUserInfo::szAccounts, yl::LEN_ACCOUNTS));
};

// The sender is named by user id but the receiver by game id, which are different numbers for the
// same player.
struct CMD_GP_UserTransferScore {
    std::uint32_t dwUserID{};
    std::int64_t lTransferScore{};
    std::string szInsurePass{};
    std::uint32_t dwTargetGameID{};
    std::string szMachineID{};
    std::string szTransRemark{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_UserTransferScore::dwUserID),
                    field("lTransferScore", &CMD_GP_UserTransferScore::lTransferScore),
                    field("szInsurePass", &CMD_GP_UserTransferScore::szInsurePass, yl::LEN_PASSWORD),
                    field("dwTargetGameID", &CMD_GP_UserTransferScore::dwTargetGameID),
                    field("szMachineID", &CMD_GP_UserTransferScore::szMachineID, yl::LEN_MACHINE_ID),
                    field("szTransRemark", &CMD_GP_UserTransferScore::szTransRemark, yl::LEN_TRANS_REMARK));
};

// Holds what a transfer has to be checked against: whether transfers are allowed, the balances and
// the smallest amount. Packed, it is 1 + 4 + 3 * 8 = 29 bytes, so the fields after the first byte
// are unaligned on the wire.
struct CMD_GP_UserInsureInfo {
    std::uint8_t cbEnjoinTransfer{}; ///< 0: transfers are allowed.
    std::uint32_t dwUserRight{};
    std::int64_t lUserScore{};
    std::int64_t lUserInsure{};
    std::int64_t lTransferPrerequisite{}; ///< The smallest transfer.

    static constexpr auto fields =
        descriptors(field("cbEnjoinTransfer", &CMD_GP_UserInsureInfo::cbEnjoinTransfer),
                    field("dwUserRight", &CMD_GP_UserInsureInfo::dwUserRight),
                    field("lUserScore", &CMD_GP_UserInsureInfo::lUserScore),
                    field("lUserInsure", &CMD_GP_UserInsureInfo::lUserInsure),
                    field("lTransferPrerequisite", &CMD_GP_UserInsureInfo::lTransferPrerequisite));
};

// Carries both balances as they stand, not the amount moved, so a reader can replace its own
// figures instead of adding to them.
struct CMD_GP_UserInsureSuccess {
    std::uint32_t dwUserID{};
    std::int64_t lUserScore{};
    std::int64_t lUserInsure{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_UserInsureSuccess::dwUserID),
                                               field("lUserScore", &CMD_GP_UserInsureSuccess::lUserScore),
                                               field("lUserInsure", &CMD_GP_UserInsureSuccess::lUserInsure));
};

// The code is signed and four bytes wide, unlike the one-byte flag of the enabling result, so the
// two outcomes need their own records: 4 + 256 = 260 bytes here.
struct CMD_GP_UserInsureFailure {
    std::int32_t lResultCode{};
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("lResultCode", &CMD_GP_UserInsureFailure::lResultCode),
                    field("szDescribeString", &CMD_GP_UserInsureFailure::szDescribeString, 128));
};

} // namespace CMD_LogonServer
} // namespace zandrel
