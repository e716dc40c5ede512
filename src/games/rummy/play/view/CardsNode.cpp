/*
 * Lays out one group of cards in the hand and the band below it. `place` stores the left edge and
 * the count, and `poseOf` and `isTouchInArea` work from these two, so it has to run before them
 * whenever the group moves or changes size. The verdict picks the band's picture and text
 * independently of the layout.
 */
#include "games/rummy/play/view/CardsNode.h"

#include "engine/scene/Stage.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel::rummy {
namespace {

/// Between the last card of a group and the first of the next.
constexpr float groupGap = 10;
constexpr float bandSink = 8;
constexpr int bandZOrder = 50;

constexpr const char* wrongBand = "game_res/card_bottom1.png";
constexpr const char* waitingBand = "game_res/card_bottom2.png";
constexpr const char* runBand = "game_res/card_bottom3.png";
constexpr const char* setBand = "game_res/card_bottom4.png";

// The waiting picture is for groups that still need a first or second life; what is not listed,
// jokers included, gets the wrong band.
const char* bandOf(Standing standing) {
    switch (standing) {
    case Standing::FirstLife:
    case Standing::SecondLife:
    case Standing::FurtherRun: return runBand;
    case Standing::Set: return setBand;
    case Standing::NeedsFirstLife:
    case Standing::NeedsSecondLife: return waitingBand;
    default: return wrongBand;
    }
}

std::string textOf(GroupVerdict verdict) {
    // Only verdicts that count against the player carry points: a deadwood of 25 appends "(25)".
    const auto withPoints = [&](const char* key) { return tr(key) + "(" + std::to_string(verdict.deadwood) + ")"; };
    switch (verdict.standing) {
    case Standing::FirstLife: return tr("1st Life");
    case Standing::SecondLife: return tr("2rd Life");
    case Standing::FurtherRun: return tr("Straight flush");
    case Standing::Set: return tr("Set");
    case Standing::NeedsFirstLife: return withPoints("Need 1st Life");
    case Standing::NeedsSecondLife: return withPoints("Need 2rd Life");
    case Standing::NotCorrect: return withPoints("Not Correct");
    case Standing::Jokers: return "Joker";
    default: return {};
    }
}

const char* arrowName(Side side) {
    return side == Side::Left ? "Button_left" : "Button_right";
}

} // namespace

void CardsNode::ctor() {
    band_ = addChild(ExternalFun::loadCSB("game_csb/GroupBand.csb"), bandZOrder);
    band_->setName("Operate");
    band_->setVisible(false);
    for (const auto side : {Side::Left, Side::Right}) {
        bindButton(*band_->require<Widget>(arrowName(side)), [this, side] { onArrow_(side); });
    }
}

float CardsNode::getNodeLenth(std::size_t count) {
    // Cards overlap, so each one but the last adds only 70. Three cards take 2 * 70 + 204.8 + 10 =
    // 354.8.
    return count == 0 ? 0 : static_cast<float>(count - 1) * CARD_X_DIS + cardSize.width + groupGap;
}

void CardsNode::place(Vec2 left, std::size_t count) {
    // An unchanged place returns early, so a band that is still sliding is not started afresh.
    if (left == left_ && count == count_) {
        return;
    }
    left_ = left;
    count_ = count;
    // The new edge is already stored, because the touch area of an empty group needs it; the band
    // stays where it is.
    if (count == 0) {
        return;
    }
    // As wide as the cards above it.
    const Vec2 corner = left + Vec2(groupGap / 2, -cardSize.height / 2 - bandSink);
    band_->setSize({getNodeLenth(count) - groupGap, band_->height()});
    band_->stopAllActions();
    // A visible band slides along with the cards; a hidden one jumps, so that it appears in its
    // place later.
    if (band_->isVisible()) {
        band_->runAction(act::moveTo(cardMoveSeconds, corner).eased(ease::cubicOut));
    } else {
        band_->setPosition(corner);
    }
}

CardPose CardsNode::poseOf(std::size_t index, bool raised) const {
    // The first card's centre lies 5 + 102.4 = 107.4 from the left edge, and each further one 70
    // more.
    const float x = (groupGap + cardSize.width) / 2 + static_cast<float>(index) * CARD_X_DIS;
    return {left_ + Vec2(x, raised ? CARD_SHOOT_DIS : 0), CARD_SHOW_SCALE};
}

bool CardsNode::isTouchInArea(Vec2 point) const {
    const float width = count_ == 0 ? Stage::designSize.width : getNodeLenth(count_);
    // The area reaches 50 above the resting cards, so the top of a raised card can be touched too.
    return Rect(left_.x, left_.y - cardSize.height / 2, width, cardSize.height + CARD_SHOOT_DIS).contains(point);
}

void CardsNode::showVerdict(GroupVerdict verdict) {
    // Stores the new verdict and compares the old one in one step. `verdict_` starts without a
    // value, so the first call always gets through.
    if (std::exchange(verdict_, verdict) == verdict) {
        return;
    }
    band_->setVisible(verdict.standing != Standing::Empty);
    band_->require<Panel>("band")->setImage(bandOf(verdict.standing));
    setTextSource(*band_->require("Text_Operate"), [verdict] { return textOf(verdict); });
}

void CardsNode::showArrow(Side side, bool show) {
    band_->require(arrowName(side))->setVisible(show);
}

void CardsNode::setHighlighted(bool highlighted) {
    band_->require("band_glow")->setVisible(highlighted);
}

} // namespace zandrel::rummy
