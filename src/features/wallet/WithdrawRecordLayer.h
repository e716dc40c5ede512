/*
 * Shows one page of records at a time, of the record type given at construction. onRefreshRecord()
 * first runs when the opening transition finishes, and removal is completed when the closing one
 * does.
 */
#pragma once

#include "account/ShopDetailFrame.h"
#include "ui/TransitionLayer.h"
#include "ui/popups/WithdrawRecordLayer.h"

namespace zandrel {

class ListView;

/// The player's withdrawals or deposits. Each page is fetched as it is turned to.
class WithdrawRecordLayer : public TransitionLayer {
public:
    WithdrawRecordLayer(Node* scene, RecordType type, int level) : TransitionLayer(scene, level), showtype_(type) {}

    bool onKeyBack() override { return true; }

private:
    void ctor() override;
    void onTransitionInFinish() override { onRefreshRecord(); }
    void onTransitionOutFinish() override { finishRemoval(); }

    void previousPage();
    void nextPage();
    void onRefreshRecord();
    void onShopCallBack(const ShopOutcome& outcome);
    void showPage(const CMD_GP_C_GetWithdrawRecordResult& page);
    void tableCellAtIndex(const tagWithdrawRecord& record);

    RecordType showtype_;
    // Null until assigned, and not deleted by this class, which declares no destructor.
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
    std::shared_ptr<ShopDetailFrame> shopFrame_;
    int curPage_ = 1; ///< From 1.
    // Starts at 0 while curPage_ starts at 1, so a comparison of the two must allow for page 1 of
    // 0.
    std::int64_t totalPageNum_ = 0;
};

} // namespace zandrel
