/*
 * Steps through a list page by page: a button changes the page number and sends a request, and the
 * owner answers with beginPage, then addRow for each row.
 */
#include "features/referral/HistoryPage.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "presentation/Buttons.h"

#include <fmt/format.h>

namespace zandrel {

HistoryPage::HistoryPage(Node& panel, std::string_view previous, std::string_view next, int capacity, Request request)
    : panel_(panel), previous_(*panel.require<Widget>(previous)), next_(*panel.require<Widget>(next)),
      capacity_(capacity), request_(std::move(request)) {
    bindButton(previous_, [this] { goBack(); });
    bindButton(next_, [this] { goOn(); });
    previous_.setEnabled(false);
    next_.setEnabled(false);
    // Runs inside the constructor, so the callback must not yet rely on the owner holding this
    // object.
    request_(page_, capacity_);
}

void HistoryPage::beginPage(std::uint32_t rows, std::uint32_t total, bool isLast) {
    panel_.require<ListView>("lv_list")->removeAllItems();
    panel_.require("ImgNoData")->setVisible(rows == 0);
    // A full last page is followed by an empty one.
    pageCount_ = std::int64_t{total} / capacity_ + 1;
    // A next button that is already enabled stays so unless `isLast` is set, even if the count
    // disagrees.
    next_.setEnabled(!isLast && (next_.isEnabled() || pageCount_ > page_));
    previous_.setEnabled(page_ > 1);
    panel_.require<Label>("txt_pageInfo")->setText(fmt::format("{}/{}", page_, pageCount_));
}

Node& HistoryPage::addRow() {
    return *panel_.require<ListView>("lv_list")->addItem();
}

void HistoryPage::goBack() {
    if (page_ <= 1) {
        return;
    }
    if (--page_ == 1) {
        next_.setEnabled(true);
        previous_.setEnabled(false);
    }
    request_(page_, capacity_);
}

void HistoryPage::goOn() {
    if (page_ > pageCount_) {
        return;
    }
    if (++page_ >= pageCount_) {
        next_.setEnabled(false);
        previous_.setEnabled(true);
    }
    request_(page_, capacity_);
}

} // namespace zandrel
