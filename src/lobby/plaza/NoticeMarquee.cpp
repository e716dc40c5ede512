/*
 * Shows one notice at a time as a line that slides in, rests, and then runs out to the left, its
 * last action starting the next pass. `startPass` rebuilds the line from `index_`, and hides the
 * parent strip when there is no text or gold mode is off. It uses the parent unchecked, so the
 * marquee must be added to its strip before it gets notices.
 */
#include "lobby/plaza/NoticeMarquee.h"

#include "lobby/plaza/Wallet.h"
#include "ui/Markup.h"

namespace zandrel {
namespace {

constexpr float iconRoom = 80;
constexpr float endRoom = 24;
constexpr double riseSeconds = 0.75;
constexpr double staySeconds = 1;
constexpr double secondsPerStrip = 4;

std::string shownText(const Notice& notice) {
    return notice.title.empty() || notice.showtitle ? notice.title : notice.marqueetitle;
}

std::shared_ptr<Node> lineOf(const std::string& text) {
    auto line = create<RichText>();
    line->setBaseStyle({.size = 30, .fill = Color{255, 191, 123}});
    setMarkup(*line, text);
    line->setSize(line->preferredSize({unbounded, unbounded}));
    return line;
}

} // namespace

void NoticeMarquee::ctor() {
    setSize({stripSize_.width - iconRoom - endRoom, stripSize_.height});
    setAnchor({});
    setPosition(iconRoom, 0);
}

void NoticeMarquee::setNotices(std::vector<Notice> notices) {
    notices_ = std::move(notices);
    startPass();
}

void NoticeMarquee::addNotice(const Notice& notice) {
    notices_.push_back(notice);
    if (!scrolling_) {
        startPass();
    }
}

void NoticeMarquee::removeNoticeById(std::optional<int> id) {
    // Without the test of `id`, an empty id would match a notice that has none.
    if (const auto found = std::ranges::find(notices_, id, &Notice::id); id && found != notices_.end()) {
        notices_.erase(found);
    }
}

void NoticeMarquee::startPass() {
    removeAllChildren();
    const std::string text = index_ < notices_.size() ? shownText(notices_[index_]) : std::string();
    scrolling_ = !text.empty();
    parent()->setVisible(scrolling_ && isGoldMode());
    if (!scrolling_) {
        return;
    }
    // The text was copied above, so a notice on its last showing can leave the list before its
    // line scrolls.
    if (Notice& notice = notices_[index_]; notice.autoremove && --notice.showcount <= 0) {
        removeNoticeById(notice.id);
    }

    Node* line = addChild(lineOf(text));
    const float middle = height() / 2;
    // A line half as wide as the strip takes 4 * 1.5 = 6 seconds.
    const double scrollSeconds = secondsPerStrip * (1 + line->width() / stripSize_.width);
    line->setAnchor({0, 0.5});
    line->setPosition(0, middle + line->height());
    line->runAction(
        act::sequence({act::moveTo(riseSeconds, {0, middle}), act::delay(staySeconds),
                       act::moveTo(scrollSeconds, {-line->width(), middle}), act::call([this] { finishPass(); })}));
}

void NoticeMarquee::finishPass() {
    index_ = index_ + 1 < notices_.size() ? index_ + 1 : 0;
    startPass();
}

} // namespace zandrel
