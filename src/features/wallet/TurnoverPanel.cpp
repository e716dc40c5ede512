/*
 * Filters and pages a full list of money movements on the client. Choosing a type empties the list
 * and asks for the movements again; setRecords stores the answer, and onRefreshInfo rebuilds the
 * rows from it. Turning a page only redraws from the stored records, without a request.
 */
#include "features/wallet/TurnoverPanel.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/Records.h"
#include "foundation/AppContext.h"
#include "foundation/Money.h"
#include "foundation/PlainText.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "ui/DropItem.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr std::int64_t pageCapacity = 7;
constexpr float dropDownWidth = 285;

} // namespace

TurnoverPanel::TurnoverPanel(Node& panel, std::function<void()> reqRefreshInfo)
    : panel_(panel), reqRefreshInfo_(std::move(reqRefreshInfo)), list_(panel.require<ListView>("lv_info")),
      typeId_(allMovements.id) {
    bindButtons(panel, {{"close_btn", [this] { panel_.setVisible(false); }},
                        {"btn_upPage", [this] { turnTo(curPage_ - 1); }},
                        {"btn_downPage", [this] { turnTo(curPage_ + 1); }}});
    DropData data{.radios = {}, .callback = [this](int row) { chooseType(row); }, .width = dropDownWidth};
    for (const auto& type : movementTypes) {
        data.radios.emplace_back(type.textKey);
    }
    types_ = panel.require("node_dropItem")->add<DropItem>(std::move(data));
}

void TurnoverPanel::open() {
    panel_.setVisible(true);
    types_->setSelectIndex(1);
}

void TurnoverPanel::setRecords(std::vector<tagTrunoverNew> records) {
    records_ = std::move(records);
    onRefreshInfo();
}

void TurnoverPanel::chooseType(int row) {
    // Rows count from 1 in the order of movementTypes, so row 1 is element 0. Row 0 would wrap to
    // a huge index, and at() would throw.
    typeId_ = movementTypes.at(static_cast<std::size_t>(row - 1)).id;
    list_->removeAllItems();
    curPage_ = 1;
    reqRefreshInfo_();
}

void TurnoverPanel::turnTo(std::int64_t page) {
    if (page < 1 || page > totalPageNum_) {
        return;
    }
    curPage_ = page;
    EventClientTrack::record(ClientPoint::HEAD_SELECT_INDEX_PAGE, page);
    onRefreshInfo();
}

void TurnoverPanel::onRefreshInfo() {
    const auto chosen = getInfoListWith(records_, typeId_);
    // At least 1, so that an empty result reads "1/1" and curPage_ never falls to 0 in the next
    // step, which pulls it back when the new result has fewer pages.
    totalPageNum_ = std::max<std::int64_t>(1, pageCount(std::ssize(chosen), pageCapacity));
    curPage_ = std::min(curPage_, totalPageNum_);
    setText(*panel_.require("txt_pageInfo"), fmt::format("{}/{}", curPage_, totalPageNum_));
    panel_.require("no_records")->setVisible(chosen.empty());
    list_->removeAllItems();
    // With 15 chosen movements, page 3 starts at index 14 and ends at min(21, 15) = 15: one row.
    const auto end = std::min<std::int64_t>(curPage_ * pageCapacity, std::ssize(chosen));
    for (auto index = (curPage_ - 1) * pageCapacity; index < end; ++index) {
        tableCellAtIndex(chosen[static_cast<std::size_t>(index)]);
    }
}

void TurnoverPanel::tableCellAtIndex(const tagTrunoverNew& record) {
    auto* row = list_->addItem();
    row->setName(fmt::format("cell{}", list_->itemCount()));
    setText(*row->require("txt_time"), secondText(record.CollectDate));

    auto* amount = row->require<Label>("txt_amount");
    amount->setText(rupeeText(record.nChangeScore));
    amount->setTextColor(themeColor(record.nChangeScore < 0 ? "bad" : "good"));

    const auto kind = gameKindOf(record);
    // A movement with no game kind, or whose game is not found, falls back to the text key of its
    // movement type.
    if (const auto* game = kind ? app().findGame(*kind) : nullptr) {
        setText(*row->require("txt_type"), game->_GameName);
    } else {
        setTextKey(*row->require("txt_type"), std::string(movementKey(record)));
    }
}

} // namespace zandrel
