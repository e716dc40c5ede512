#pragma once

// Nothing in this build opens "My Balance": its button lies in the main layer's menu of more, which nothing opens.
// What would is a control that opens that menu (PlazaLayer::playPlazaMoreMenuMovie), whose button opens this.

#include "account/ModifyFrame.h"
#include "ui/TransitionLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace zandrel {

class DropItem;
class ListView;

/// "My Balance": the three cash balances and the history of money movements, filtered by type and paged here, since
/// the server sends every movement at once. It also leads to the withdrawal and the safe box.
class TurnoverInfoLayer : public TransitionLayer {
public:
    static constexpr std::int64_t pageCapacity = 10;

    using TransitionLayer::TransitionLayer;

    /// Opens one of the lobby's pop-ups; a screen that shows this one as a page opens them above itself.
    using Opener = std::function<void(const std::function<void()>& open)>;

    /// Asks for the movements again, and shows the current page of the chosen type once they arrive.
    void onRefreshInfo() override;
    void setOpener(Opener opener) { opener_ = std::move(opener); }

private:
    void ctor() override;
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override { finishRemoval(); }

    void bindControls();
    void buildTypeChooser();
    void chooseType(int row);
    void previousPage();
    void nextPage();
    void showWithdrawNotice();
    void openBank();
    void showBalances();
    void openLobbyPopup(const std::function<void()>& open) const;

    void onTurnoverCallBack(const ProfileOutcome& outcome);
    void showPage();
    void tableCellAtIndex(const tagTrunoverNew& record, std::int64_t number);

    Node* panel_ = nullptr;
    Node* info_ = nullptr;
    Node* turnover_ = nullptr;
    ListView* list_ = nullptr;
    DropItem* types_ = nullptr;
    std::shared_ptr<ModifyFrame> modifyFrame_;
    Opener opener_;
    std::vector<tagTrunoverNew> records_; ///< Every movement, in the server's order.
    std::vector<tagTrunoverNew> tabList_; ///< The shown page.
    std::optional<std::int32_t> typeId_;  ///< None until the player chooses.
    std::int64_t curPage_ = 1;            ///< From 1.
    std::int64_t totalPageNum_ = 0;       ///< 0 until the first answer.
};

} // namespace zandrel
