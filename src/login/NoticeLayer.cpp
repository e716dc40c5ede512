/*
 * Shows system notices as a scrolling list of cards whose heights follow their text. The panel
 * moves in first, and the table is built only when that transition has finished, in the place of a
 * layout node. The table asks cellHeight for lengths and fillCell for contents. Both rest on the
 * same cached heights, so a card and the space kept for it agree.
 */
#include "login/NoticeLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableView.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel {
namespace {

constexpr const char* layoutName = "logon/NoticeLayer.csb";
constexpr const char* cellPicture = "service/notice_cellbg.png";
constexpr const char* titlePicture = "service/notice_titlebg.png";
constexpr const char* dividerPicture = "service/sysnotice_line.png";

constexpr float textWidth = 840;
constexpr float textSize = 24;
constexpr float smallSize = 24;
constexpr float cellWidth = 880;
// A card is never lower than this, however short its text. The gap between cards comes on top of
// it.
constexpr float leastHeight = 80;
// Room for what surrounds the text: the divider lies 37 below the top edge, and the other 13 are
// left as space above and below the text.
constexpr float measuredExtra = 50;
constexpr float gap = 10;
constexpr float titleWidth = 600;
constexpr float titleHeight = 30;
constexpr float titlePadding = 10;
constexpr float dividerDepth = 37;
constexpr float textLeft = 27;
constexpr float edge = 20;
/// How far the title and the date keep from the card's top edge.
constexpr float inset = 6;
constexpr Insets cellSlice{10, 10, 10, 10};
/// Dark, on the gold of the title's background.
constexpr Color titleInk{58, 29, 0, 255};

// Measures with a temporary label. Its size and width must stay those of the content label in
// fillCell, or the text will wrap differently from what was measured and no longer fit its card.
float textHeight(const std::string& text) {
    Label measure(text, TextStyle{.size = textSize});
    return measure.measure(textWidth).height;
}

} // namespace

NoticeLayer::NoticeLayer(Node* scene, std::vector<SystemNotice> notices, int level)
    : TransitionLayer(scene, level), notices_(std::move(notices)) {}

// The list does not exist yet here; list_ stays null until onTransitionInFinish.
void NoticeLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("sp_bg");
    bindButtons(*root, {{"panel_mask", &NoticeLayer::close}, {"btn_close", &NoticeLayer::close}});
    scaleShakeTransitionIn(panel_);
}

void NoticeLayer::close() {
    scaleTransitionOut(panel_);
}

// The cache holds the card's height without the gap, which is added on return. A text 100 high
// gives 150 and returns 160; one 24 high gives 74, is raised to 80 and returns 90.
float NoticeLayer::cellHeight(std::size_t index) {
    if (const auto cached = heights_.find(index); cached != heights_.end()) {
        return cached->second + gap;
    }
    if (index >= notices_.size()) {
        heights_[index] = leastHeight;
        return leastHeight;
    }
    const float height = std::max(leastHeight, textHeight(notices_[index].MoblieContent) + measuredExtra);
    heights_[index] = height;
    return height + gap;
}

void NoticeLayer::onTransitionInFinish() {
    auto* content = panel_->require("content");
    auto table = create<TableView>();
    table->setName("notice_list");
    table->setSize(content->size());
    table->setAnchor(content->anchor());
    table->setPosition(content->position());
    // The table takes over the placeholder's size, anchor and position under the same parent, so
    // the parent must be read before the placeholder is removed. list_ is set before the cell
    // factory, which reads its width.
    list_ = content->parent()->addChild(table);
    content->removeFromParent();
    list_->setCellFactory([this] {
        auto cell = create<Node>();
        cell->setSize({list_->width(), leastHeight});
        return cell;
    });
    list_->setCellLengths([this](std::size_t index) { return cellHeight(index); });
    list_->setCells(notices_.size(), [this](Node& cell, std::size_t index) { fillCell(cell, index); });
}

void NoticeLayer::fillCell(Node& cell, std::size_t index) {
    // A cell may be filled more than once, so what an earlier notice left in it goes first.
    cell.removeAllChildren();
    if (index >= notices_.size()) {
        return;
    }
    const SystemNotice& notice = notices_[index];
    const float height = cellHeight(index) - gap;
    const float top = height;

    auto* background = cell.add<Sprite>(cellPicture);
    background->setSlice(cellSlice);
    background->setSize({cellWidth, height});
    background->setAnchor(anchor::bottomLeft);
    // Centres the card in the cell: a cell 900 wide leaves 10 on either side.
    const float left = (cell.width() - cellWidth) / 2;
    background->setPosition(left, 0);

    auto* date = cell.add<Label>(notice.PublisherTime, TextStyle{.size = smallSize});
    date->setName("txt_date");
    date->setAnchor(anchor::topRight);
    date->setPosition(left + cellWidth - edge, top - inset);

    auto title = create<Label>(notice.NoticeTitle, TextStyle{.size = smallSize, .bold = true, .fill = titleInk});
    title->setName("txt_title");
    title->setOverflow(Overflow::Ellipsis);
    // A short title keeps its own width; a longer one is held to 600 and ends in an ellipsis. The
    // background is sized from this box, so the box must be set first.
    title->setBox({std::min(titleWidth, title->measure().width), 0});
    auto* titleBackground = cell.add<Sprite>(titlePicture);
    titleBackground->setSlice(cellSlice);
    titleBackground->setSize({title->box().width + titlePadding, titleHeight});
    titleBackground->setAnchor(anchor::topLeft);
    titleBackground->setPosition(left + inset, top - inset);
    // This is the middle of the title's background. A title 200 wide has a background of 210, so
    // it stands 105 to the right of the background's left edge.
    title->setPosition(left + inset + (title->box().width + titlePadding) / 2, top - inset - titleHeight / 2);
    cell.addChild(title);

    auto* divider = cell.add<Sprite>(dividerPicture);
    divider->setSize({cellWidth - 2 * edge, 2});
    // The title's background ends 36 below the top, so the line runs just beneath it.
    divider->setPosition(left + cellWidth / 2, top - dividerDepth);

    auto* text = cell.add<Label>(notice.MoblieContent, TextStyle{.size = textSize});
    text->setName("txt_content");
    text->setBox({textWidth, 0});
    text->setAnchor(anchor::left);
    // Halfway between the card's bottom and the divider. In a card 150 high the divider is at 113
    // and the text is centred on 56.5.
    text->setPosition(left + textLeft, (top - dividerDepth) / 2);
}

} // namespace zandrel
