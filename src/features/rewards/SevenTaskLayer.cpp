/*
 * Builds a tabbed pop-up wholly from its layout: ctor loads it, collects the pages and tab check
 * boxes, adds rows to the lists of the first two pages and shows the page held in selected_. Pages
 * and tabs are matched by position from 1, so showPage switches both with one index. Both vectors
 * must be filled before it runs.
 */
#include "features/rewards/SevenTaskLayer.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* SevenTaskLayer = "rewards/SevenTaskLayer.csb";
}

namespace {

constexpr int firstPageRows = 3;
constexpr int secondPageRows = 2;

} // namespace

void SevenTaskLayer::ctor() {
    setName("SevenTaskLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::SevenTaskLayer, *this);
    panel_ = root->require("panel_major");
    bindButtons(*panel_, {{"btn_close", [this] { scaleTransitionOut(panel_); }}});
    for (int page = 1; page <= pageCount; ++page) {
        pages_.push_back(panel_->require(fmt::format("pl_layer_task{}", page)));
    }
    fillList(*pages_.at(0), firstPageRows);
    fillList(*pages_.at(1), secondPageRows);

    for (int position = 1; Node * item : panel_->require<ListView>("list_cb")->items()) {
        auto* tab = dynamic_cast<CheckBox*>(item);
        if (!tab) {
            // An item that is no check box takes no position: for a label followed by two boxes,
            // the boxes open pages 1 and 2.
            continue;
        }
        tab->onChange([this, position](bool) { showPage(position); });
        tabs_.push_back(tab);
        ++position;
    }
    showPage(selected_);
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void SevenTaskLayer::fillList(Node& page, int rows) {
    auto* list = page.require<ListView>("lv_list");
    list->setScrollBarEnabled(false);
    for (int row = 0; row < rows; ++row) {
        list->addItem();
    }
}

void SevenTaskLayer::showPage(int index) {
    selected_ = index;
    for (int position = 1; CheckBox * tab : tabs_) {
        const bool selected = position++ == index;
        // Set for the pressed tab too, as the box's own new state is ignored: a press on the tab
        // already chosen leaves it chosen.
        tab->setSelected(selected);
        tab->require("txt_true")->setVisible(selected);
        tab->require("txt_false")->setVisible(!selected);
    }
    for (int page = 1; Node * each : pages_) {
        each->setVisible(page++ == index);
    }
}

} // namespace zandrel
