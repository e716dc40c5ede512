#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// Withdrawals and props. Scores are hundredths of a rupee.
inline namespace CMD_LogonServer {

using CMD_GP_C_GetWithdrawRecord = CMD_GP_PageRequest;

struct CMD_GP_C_GetWithdrawInfoResult {
    bool bSuccessed{};
    std::uint8_t cbWithDrawTransferMode{}; ///< The open modes: 1 UPI, 2 bank account, 3 both.
    std::uint8_t byPaymentMethod{};        ///< The `enDrawMode_` value to offer first.
    std::uint32_t dwTodayWDtime{};
    std::int64_t lTodatWDScore{};
    std::string szWithdrawUPI{};
    std::string szWithdrawBankName{};
    std::string szWithdrawIfscCode{};
    std::string szWithdrawAccountNumber{};
    std::string szMobile{};
    std::string szEmail{};
    std::array<std::string, 10> szInfo{}; ///< The identity details.

    static constexpr auto fields = descriptors(
        field("bSuccessed", &CMD_GP_C_GetWithdrawInfoResult::bSuccessed),
        field("cbWithDrawTransferMode", &CMD_GP_C_GetWithdrawInfoResult::cbWithDrawTransferMode),
        field("byPaymentMethod", &CMD_GP_C_GetWithdrawInfoResult::byPaymentMethod),
        field("dwTodayWDtime", &CMD_GP_C_GetWithdrawInfoResult::dwTodayWDtime),
        field("lTodatWDScore", &CMD_GP_C_GetWithdrawInfoResult::lTodatWDScore),
        field("szWithdrawUPI", &CMD_GP_C_GetWithdrawInfoResult::szWithdrawUPI, yl::LEN_EMAIL),
        field("szWithdrawBankName", &CMD_GP_C_GetWithdrawInfoResult::szWithdrawBankName, yl::LEN_EMAIL),
        field("szWithdrawIfscCode", &CMD_GP_C_GetWithdrawInfoResult::szWithdrawIfscCode, yl::LEN_EMAIL),
        field("szWithdrawAccountNumber", &CMD_GP_C_GetWithdrawInfoResult::szWithdrawAccountNumber, yl::LEN_EMAIL),
        field("szMobile", &CMD_GP_C_GetWithdrawInfoResult::szMobile, yl::LEN_MOBILE_PHONE),
        field("szEmail", &CMD_GP_C_GetWithdrawInfoResult::szEmail, yl::LEN_EMAIL),
        field("szInfo", &CMD_GP_C_GetWithdrawInfoResult::szInfo, yl::LEN_EMAIL));
};

struct CMD_GP_C_AskWithdraw {
    std::uint32_t dwUserID{};
    std::int32_t nAmount{}; ///< Whole rupees.
    std::uint8_t cbDrawMode{};
    std::string szUPI{};
    std::string szBankName{};
    std::string szIfscCode{};
    std::string szAccountNumber{};
    std::string szEmail{};
    std::string szMobile{};
    std::string szDynamicPass{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_C_AskWithdraw::dwUserID), field("nAmount", &CMD_GP_C_AskWithdraw::nAmount),
        field("cbDrawMode", &CMD_GP_C_AskWithdraw::cbDrawMode),
        field("szUPI", &CMD_GP_C_AskWithdraw::szUPI, yl::LEN_EMAIL),
        field("szBankName", &CMD_GP_C_AskWithdraw::szBankName, yl::LEN_EMAIL),
        field("szIfscCode", &CMD_GP_C_AskWithdraw::szIfscCode, yl::LEN_EMAIL),
        field("szAccountNumber", &CMD_GP_C_AskWithdraw::szAccountNumber, yl::LEN_EMAIL),
        field("szEmail", &CMD_GP_C_AskWithdraw::szEmail, yl::LEN_EMAIL),
        field("szMobile", &CMD_GP_C_AskWithdraw::szMobile, yl::LEN_MOBILE_PHONE),
        field("szDynamicPass", &CMD_GP_C_AskWithdraw::szDynamicPass, yl::LEN_MD5));
};

struct CMD_GP_C_AskWithdrawResult {
    bool bSuccessed{};
    std::int64_t lResultScore{}; ///< The balance afterwards.
    std::uint32_t dwTodayWDtime{};
    std::int64_t lTodatWDScore{};
    std::string szOrderID{};
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("bSuccessed", &CMD_GP_C_AskWithdrawResult::bSuccessed),
                    field("lResultScore", &CMD_GP_C_AskWithdrawResult::lResultScore),
                    field("dwTodayWDtime", &CMD_GP_C_AskWithdrawResult::dwTodayWDtime),
                    field("lTodatWDScore", &CMD_GP_C_AskWithdrawResult::lTodatWDScore),
                    field("szOrderID", &CMD_GP_C_AskWithdrawResult::szOrderID, 33),
                    field("szDescribeString", &CMD_GP_C_AskWithdrawResult::szDescribeString, 128));
};

/// A withdrawal or a deposit.
struct tagWithdrawRecord {
    SYSTEMTIME CollectDate{};
    std::int64_t nChangeScore{};
    std::uint8_t
        cbStatus{}; ///< 0 and 1 in progress, 2 succeeded, 3 to be returned, 4 refused, 5 returned, 6 cancelled.
    std::string szReason{};

    static constexpr auto fields = descriptors(
        field("CollectDate", &tagWithdrawRecord::CollectDate), field("nChangeScore", &tagWithdrawRecord::nChangeScore),
        field("cbStatus", &tagWithdrawRecord::cbStatus), field("szReason", &tagWithdrawRecord::szReason, 128));
};

struct CMD_GP_C_GetWithdrawRecordResult {
    std::uint32_t dwTotalNum{};
    std::uint32_t nResultNum{};
    std::vector<tagWithdrawRecord> turnover{};

    static constexpr auto fields = descriptors(field("dwTotalNum", &CMD_GP_C_GetWithdrawRecordResult::dwTotalNum),
                                               field("nResultNum", &CMD_GP_C_GetWithdrawRecordResult::nResultNum),
                                               countedField("turnover", &CMD_GP_C_GetWithdrawRecordResult::turnover,
                                                            &CMD_GP_C_GetWithdrawRecordResult::nResultNum));
};

struct CMD_GP_C_GetLastPayInfoResult {
    std::string szName{};
    std::string szEmail{};
    std::string szMobile{};

    static constexpr auto fields =
        descriptors(field("szName", &CMD_GP_C_GetLastPayInfoResult::szName, yl::LEN_EMAIL),
                    field("szEmail", &CMD_GP_C_GetLastPayInfoResult::szEmail, yl::LEN_EMAIL),
                    field("szMobile", &CMD_GP_C_GetLastPayInfoResult::szMobile, yl::LEN_MOBILE_PHONE));
};

struct CMD_GP_PropertyBuy {
    std::uint32_t dwUserID{};
    std::uint32_t dwPropID{};
    std::uint8_t cbConsumeType{};
    std::uint32_t dwPropCount{};
    std::string szPassword{};
    std::string szMachineID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_PropertyBuy::dwUserID), field("dwPropID", &CMD_GP_PropertyBuy::dwPropID),
                    field("cbConsumeType", &CMD_GP_PropertyBuy::cbConsumeType),
                    field("dwPropCount", &CMD_GP_PropertyBuy::dwPropCount),
                    field("szPassword", &CMD_GP_PropertyBuy::szPassword, yl::LEN_PASSWORD),
                    field("szMachineID", &CMD_GP_PropertyBuy::szMachineID, yl::LEN_MACHINE_ID));
};

/// The diamonds and the balance are those after the purchase.
struct CMD_GP_S_PropertySuccess {
    std::uint32_t dwPropID{};
    std::uint32_t dwPropCount{};
    std::int64_t lDiamond{};
    std::int64_t lScore{};
    std::string szNotifyContent{};

    static constexpr auto fields = descriptors(
        field("dwPropID", &CMD_GP_S_PropertySuccess::dwPropID),
        field("dwPropCount", &CMD_GP_S_PropertySuccess::dwPropCount),
        field("lDiamond", &CMD_GP_S_PropertySuccess::lDiamond), field("lScore", &CMD_GP_S_PropertySuccess::lScore),
        field("szNotifyContent", &CMD_GP_S_PropertySuccess::szNotifyContent, 128));
};

struct CMD_GP_C_PropertyUse {
    std::uint32_t dwUserID{};
    std::uint32_t dwRecvUserID{};
    std::uint32_t dwPropID{};
    std::uint16_t wPropCount{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_C_PropertyUse::dwUserID), field("dwRecvUserID", &CMD_GP_C_PropertyUse::dwRecvUserID),
        field("dwPropID", &CMD_GP_C_PropertyUse::dwPropID), field("wPropCount", &CMD_GP_C_PropertyUse::wPropCount));
};
static_assert(wireSize<CMD_GP_C_PropertyUse> == 14);

struct CMD_GP_PropertyFailure {
    std::uint32_t dwErrorCode{};
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("dwErrorCode", &CMD_GP_PropertyFailure::dwErrorCode),
                    field("szDescribeString", &CMD_GP_PropertyFailure::szDescribeString, restOfBody));
};

struct CMD_GP_C_BackpackProperty {
    std::uint32_t dwUserID{};
    std::uint32_t dwKindID{}; ///< Always 0.

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_C_BackpackProperty::dwUserID),
                                               field("dwKindID", &CMD_GP_C_BackpackProperty::dwKindID));
};
static_assert(wireSize<CMD_GP_C_BackpackProperty> == 8);

struct tagBagItem {
    std::int32_t _count{};
    std::uint16_t _index{}; ///< The prop id.
    std::uint16_t _kind{};
    std::uint16_t _shop{};
    std::uint16_t _area{};
    std::uint16_t _service{};
    std::uint16_t _commend{};
    std::uint16_t _multiple{};
    std::uint8_t _cbSuportMobile{};
    std::int64_t _gold{};
    double _bean{};
    std::int64_t _ingot{};
    std::int64_t _loveliness{};
    std::int64_t _sendLoveliness{};
    std::int64_t _recvLoveliness{};
    std::int64_t _resultGold{};
    std::string _name{};
    std::string _info{};

    static constexpr auto fields = descriptors(
        field("_count", &tagBagItem::_count), field("_index", &tagBagItem::_index), field("_kind", &tagBagItem::_kind),
        field("_shop", &tagBagItem::_shop), field("_area", &tagBagItem::_area),
        field("_service", &tagBagItem::_service), field("_commend", &tagBagItem::_commend),
        field("_multiple", &tagBagItem::_multiple), field("_cbSuportMobile", &tagBagItem::_cbSuportMobile),
        field("_gold", &tagBagItem::_gold), field("_bean", &tagBagItem::_bean), field("_ingot", &tagBagItem::_ingot),
        field("_loveliness", &tagBagItem::_loveliness), field("_sendLoveliness", &tagBagItem::_sendLoveliness),
        field("_recvLoveliness", &tagBagItem::_recvLoveliness), field("_resultGold", &tagBagItem::_resultGold),
        field("_name", &tagBagItem::_name, 32), field("_info", &tagBagItem::_info, 128));
};
static_assert(wireSize<tagBagItem> == 395);

struct CMD_GP_S_BackpackProperty {
    std::uint32_t dwUserID{};
    std::uint32_t dwStatus{};
    std::uint32_t dwCount{};
    std::vector<tagBagItem> items{};

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GP_S_BackpackProperty::dwUserID),
        field("dwStatus", &CMD_GP_S_BackpackProperty::dwStatus), field("dwCount", &CMD_GP_S_BackpackProperty::dwCount),
        countedField("items", &CMD_GP_S_BackpackProperty::items, &CMD_GP_S_BackpackProperty::dwCount));
};

} // namespace CMD_LogonServer
} // namespace zandrel
