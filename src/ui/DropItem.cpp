/*
 * Runs a drop-down selector: a head button shows the chosen option and a list of rows opens below
 * it. reSetData fills and sizes the list, setSelectIndex stores, shows and reports a choice, and
 * toggleList and choose turn taps into calls to the rest. They share data_, whose index lies
 * between 1 and the number of options once reSetData has accepted some.
 */
#include "ui/DropItem.h"

#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel {
namespace {

constexpr float rowPitch = 55;
/// From this many options on, the list keeps one height and scrolls.
constexpr int scrollingRows = 4;
/// The height limit of 250 and a quarter of a row more, which is five rows.
constexpr float scrollingHeight = 250 + 25;
/// The width of a row when the data gives none.
constexpr float rowWidth = 200;
constexpr float listGap = 8;
constexpr float closedArrowDegrees = 180;
constexpr Color disabledArrow{160, 160, 160};

} // namespace

void DropItem::ctor() {
    root_ = ExternalFun::loadCSB("public/DownItem.csb", *this);
    root_->setPositionX(data_.initX);
    head_ = root_->require<Button>("btn_defult");
    list_ = root_->require<ListView>("list_select");
    bindButton(*head_, [this] { toggleList(); });
    if (!data_.title.empty()) {
        auto* title = root_->require("txt_caption");
        setMessage(*title, data_.title);
        title->setVisible(true);
    }
    // The parameter is taken by value, so this hands over a copy, and moving it back into data_
    // does no harm.
    reSetData(data_);
}

void DropItem::reSetData(DropData data) {
    if (data.radios.empty()) {
        return;
    }
    data_ = std::move(data);
    const auto rows = static_cast<int>(data_.radios.size());
    // The return above guarantees at least one row, which std::clamp needs for its bounds. With
    // three options an index of 9 becomes 3 and 0 becomes 1.
    data_.index = std::clamp(data_.index, 1, rows);
    list_->removeAllItems();
    for (int row = 1; row <= rows; ++row) {
        addRow(row);
    }
    setSelectIndex({}, true);
    root_->require("img_line")->setVisible(data_.line);

    head_->setSize({data_.width.value_or(head_->width()), head_->height()});
    // The head may have a new width, so the root is laid out before its own size is read for that
    // of the selector.
    root_->layoutNow();
    // Three options make a list of 3 * 55 = 165; four, seven or twenty get 275.
    const float listHeight = rows < scrollingRows ? rowPitch * static_cast<float>(rows) : scrollingHeight;
    list_->setSize({data_.width.value_or(list_->width()), listHeight});
    list_->setPosition(head_->width(), -listGap);
    setSize({root_->position().x + root_->width(), root_->height()});
    setZOrder(data_.zorder);
}

void DropItem::addRow(int row) {
    const auto place = static_cast<std::size_t>(row - 1);
    auto* item = list_->addItem();
    item->setSize({data_.width.value_or(rowWidth), rowPitch});
    auto* text = item->require<Label>("txt_option");
    setMessage(*text, data_.radios[place]);
    // colorIndex may be shorter than the options; rows beyond its end keep their usual colour.
    if (place < data_.colorIndex.size() && data_.colorIndex[place] == DropData::dimRow) {
        text->setTextColor(themeColor("faint"));
    }
    bindButton(*item, [this, row] { choose(row); });
}

void DropItem::setSelectIndex(std::optional<int> row, bool suppressCallback) {
    if (data_.radios.empty()) {
        return;
    }
    // A missing or out-of-range row leaves the index as it was, and the rest still runs. That is
    // how reSetData and setEnabled refresh the display with an empty row.
    if (row && *row >= 1 && *row <= std::ssize(data_.radios)) {
        data_.index = *row;
    }
    hideList();
    setMessage(*head_->require("text_show"), data_.radios[static_cast<std::size_t>(data_.index - 1)]);
    for (int each = 1; auto* item : list_->items()) {
        dynamic_cast<Widget&>(*item).setSelected(each++ == data_.index);
    }
    // The callback may replace data_, for example through reSetData. The local copy keeps the
    // function alive while it runs.
    if (const auto callback = data_.callback; callback && !suppressCallback) {
        callback(data_.index);
    }
}

void DropItem::setEnabled(bool enabled) {
    head_->require("img_arrow")->setColor(enabled ? colors::white : disabledArrow);
    head_->setEnabled(enabled);
    // Disabling takes this path too, which closes an open list, but the callback is suppressed.
    setSelectIndex({}, !enabled);
}

void DropItem::showList(bool show) {
    list_->setVisible(show);
    head_->require("img_arrow")->setRotation(show ? 0 : closedArrowDegrees);
}

void DropItem::toggleList() {
    // The list is switched before clickback runs, so the owner can still close it with hideList.
    showList(!list_->isVisible());
    if (const auto clickback = data_.clickback) {
        clickback(this);
    }
}

void DropItem::choose(int row) {
    EventClientTrack::record(ClientPoint::HEAD_SELECT_COIN_BTN, row);
    setSelectIndex(row);
    if (const auto clickback = data_.clickback; clickback && lifetime().isAlive()) {
        clickback(nullptr);
    }
}

} // namespace zandrel
