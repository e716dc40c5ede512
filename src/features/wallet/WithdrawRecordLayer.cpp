/*
 * Lists withdrawals or deposits, one server page at a time. The page buttons move curPage_ and
 * call onRefreshRecord, which asks for that page alone; the answer arrives in onShopCallBack, and
 * showPage replaces the rows. Both kinds share the same record type, so showtype_ decides only the
 * title and which request is sent.
 */
#include "features/wallet/WithdrawRecordLayer.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/PopupSession.h"
#include "features/wallet/Records.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/PlainText.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* withdrawRecord = "wallet/WithdrawRecordLayer.csb";
}

namespace {

// Goes into the request and into the page count, which must agree, or the total would not match
// the pages that the server cuts.
constexpr int pageCapacity = 10;
constexpr double toastSeconds = 2;

} // namespace

void WithdrawRecordLayer::ctor() {
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::withdrawRecord, *this);
    list_ = root_->require<ListView>("content");
    shopFrame_ = openPopupSession<ShopDetailFrame>(
        *this, std::bind_front(&WithdrawRecordLayer::onShopCallBack, this),
        {SUB_GP_GET_WITHDRAWRECORD_RESULT, SUB_GP_GET_ADDCASHRECORD_RESULT, SUB_GP_OPERATE_FAILURE});
    bindButtons(*root_, {{"btn_exit", [this] { moveTransitionOut(root_); }},
                         {"btn_upPage", &WithdrawRecordLayer::previousPage},
                         {"btn_downPage", &WithdrawRecordLayer::nextPage}});
    // showtype_ must be set before ctor runs, as the title is chosen only here.
    setTextKey(*root_->require("Text_26"),
               showtype_ == RecordType::Withdrawals ? "records_withdrawals" : "records_deposits");
    moveTransitionIn(root_);
}

void WithdrawRecordLayer::previousPage() {
    if (curPage_ > 1) {
        --curPage_;
        onRefreshRecord();
    }
}

void WithdrawRecordLayer::nextPage() {
    // totalPageNum_ comes from the last answer: on page 3 of 3 nothing is asked.
    if (curPage_ < totalPageNum_) {
        ++curPage_;
        onRefreshRecord();
    }
}

void WithdrawRecordLayer::onRefreshRecord() {
    // Dismissed in onShopCallBack by the first outcome other than the connection notice.
    showPopWait();
    shopFrame_->onGetWithdrawRecord(curPage_, pageCapacity,
                                    showtype_ == RecordType::Withdrawals ? ShopDetailFrame::WITHDRAW_RECORDS
                                                                         : ShopDetailFrame::ADDCASH_RECORDS);
}

void WithdrawRecordLayer::onShopCallBack(const ShopOutcome& outcome) {
    // The connection is only a step on the way to the answer, so the wait stays up.
    if (std::holds_alternative<SessionConnected>(outcome)) {
        return;
    }
    dismissPopWait();
    if (const auto* withdrawals = std::get_if<WithdrawRecords>(&outcome)) {
        showPage(withdrawals->record);
    } else if (const auto* deposits = std::get_if<DepositRecords>(&outcome)) {
        showPage(deposits->record);
    } else if (const auto* answer = std::get_if<ShopAnswer>(&outcome);
               answer && (answer->code == SUB_GP_GET_WITHDRAWRECORD || answer->code == SUB_GP_GET_ADDCASHRECORD)) {
        showToast(ExternalFun::getGameLanguage(answer->text), toastSeconds);
    }
}

void WithdrawRecordLayer::showPage(const CMD_GP_C_GetWithdrawRecordResult& page) {
    // dwTotalNum counts the records of all pages, while page.turnover holds only the rows of this
    // one.
    totalPageNum_ = pageCount(page.dwTotalNum, pageCapacity);
    setText(*root_->require("txt_pageInfo"), fmt::format("{}/{}", curPage_, totalPageNum_));
    root_->require("no_records")->setVisible(page.turnover.empty());
    // Emptied first, so that rows do not pile up from page to page and the cell names start again.
    list_->removeAllItems();
    for (const auto& record : page.turnover) {
        tableCellAtIndex(record);
    }
}

void WithdrawRecordLayer::tableCellAtIndex(const tagWithdrawRecord& record) {
    auto* row = list_->addItem();
    row->setName(fmt::format("cell{}", list_->itemCount()));
    setText(*row->require("txt_time"), minuteText(record.CollectDate));
    setText(*row->require("txt_amount"), ExternalFun::formatIndiaScoreText(record.nChangeScore));

    auto* state = row->require<Label>("txt_state");
    // A status without a key leaves the label as the layout has it.
    if (const auto key = orderStateKey(record.cbStatus)) {
        setTextKey(*state, std::string(*key));
    }
    // Statuses other than these two keep the layout's colour and get no reason button.
    if (record.cbStatus == orderSucceeded) {
        state->setTextColor(themeColor("good"));
    } else if (record.cbStatus == orderToBeReturned) {
        state->setTextColor(themeColor("bad"));
        auto* button = row->require<Widget>("btn_reason");
        button->setVisible(true);
        // The tap comes long after the answer has been handled, so the handler captures the reason
        // and not a reference to the record.
        bindButton(*button, [reason = record.szReason] { showToast(reason, toastSeconds); });
    }
}

} // namespace zandrel
