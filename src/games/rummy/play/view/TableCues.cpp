/*
 * Shows and hides the hints over the table by finding nodes by name and running actions on them.
 * Two flags, one for drawing and one for discarding, decide together which piles glow, while the
 * ticks follow a verdict and the drag hint depends on a count in the key-value store. Glows, ticks
 * and the warning are stopped before they animate again, so that an old action cannot go on
 * underneath.
 */
#include "games/rummy/play/view/TableCues.h"

#include "engine/io/KeyValueStore.h"
#include "engine/layout/Timeline.h"
#include "games/rummy/play/view/TableSounds.h"
#include "presentation/Layouts.h"

namespace zandrel::rummy {
namespace {

constexpr const char* dragHintLayout = "game_csb/drag_card_en.csb";
constexpr const char* dragHintCountKey = "dragCardEnTime";
constexpr int dragHintLimit = 3;
constexpr int dragHintZOrder = 123;

constexpr double swingSeconds = 0.6;
constexpr float arrowDip = 15;
constexpr int dimGlowOpacity = 110;

constexpr double tipSeconds = 3;
constexpr const char* tipTimer = "hideTip";

constexpr double timeOutWarningSeconds = 2;
constexpr double fadeSeconds = 0.5;

Action swing(Action there, Action back) {
    return act::forever(act::sequence({there.eased(ease::sineInOut), back.eased(ease::sineInOut)}));
}

Action bounce() {
    constexpr double step = 0.2;
    std::vector<Action> steps;
    for (const float scale : {1.2F, 0.7F, 1.1F, 0.9F, 1.F}) {
        steps.push_back(act::scaleTo(step, scale));
    }
    return act::sequence(std::move(steps));
}

} // namespace

void TableCues::showCardFrameNode(bool visible) {
    drawCue_ = visible;
    showSlotCues();
}

void TableCues::showFinishFrameNode(bool visible) {
    discardCue_ = visible;
    showSlotCues();
}

void TableCues::showSlotCues() {
    showCue("deal_frame", "deal-arrow", drawCue_);
    // This frame serves both cues, so neither setter may hide it alone: with drawing off and
    // discarding on, it stays lit beside finish_frame.
    showCue("get_card_frame", "get_card-arrow", drawCue_ || discardCue_);
    showCue("finish_frame", "finish_arrow", discardCue_);
}

void TableCues::showCue(std::string_view frameName, std::string_view arrowName, bool show) {
    auto* frame = table_.require(frameName);
    // A repeated call leaves the running swing alone instead of starting it over.
    if (frame->isVisible() == show) {
        return;
    }
    auto* arrow = table_.require(arrowName);
    auto* pointer = arrow->require("pointer");
    frame->setVisible(show);
    arrow->setVisible(show);
    frame->stopAllActions();
    pointer->stopAllActions();
    if (show) {
        // The pointer's targets come from the arrow's size, not from its present place, so a swing
        // cut off halfway does not shift the next one.
        const auto rest = arrow->size().center();
        frame->runAction(swing(act::fadeTo(swingSeconds, dimGlowOpacity), act::fadeIn(swingSeconds)));
        pointer->runAction(swing(act::moveTo(swingSeconds, rest - Vec2(0, arrowDip)), act::moveTo(swingSeconds, rest)));
    }
}

void TableCues::drag_card_en(bool show) {
    const auto dismissed = store().getInteger(dragHintCountKey);
    // With 2 stored the hint can still appear, and dismissing it stores 3, after which each call
    // returns here. A call that changes nothing also returns, so a dismissal counts only while a
    // hint is up.
    if (dismissed >= dragHintLimit || show == static_cast<bool>(dragHint_)) {
        return;
    }
    if (!show) {
        removeDragHint();
        store().setInteger(dragHintCountKey, dismissed + 1);
        return;
    }
    dragHint_ = table_.addChild(ExternalFun::loadCSB(dragHintLayout), dragHintZOrder);
    dragHint_->setName("drag_hint");
    const auto timeline = ExternalFun::loadTimeLine(dragHintLayout);
    timeline->runOn(*dragHint_);
    timeline->gotoFrameAndPlay(0, true);
}

void TableCues::removeDragHint() {
    if (dragHint_) {
        dragHint_->removeFromParent();
    }
}

void TableCues::showTimeOutWarning() {
    auto* warning = table_.require("timeout_tip");
    warning->stopAllActions();
    // An earlier warning ends faded out, so the opacity has to be restored.
    warning->setOpacity(255);
    warning->setVisible(true);
    warning->runAction(act::sequence({act::delay(timeOutWarningSeconds), act::fadeOut(fadeSeconds), act::hide()}));
}

void TableCues::showTicks(const HandVerdict& verdict) {
    // All three run before any result is tested, because calls joined by `||` would skip a tick
    // once an earlier one had turned on.
    const bool completed = showTick("Score0_OK", verdict.isComplete());
    const bool gotPureRun = showTick("PureSequence_OK", verdict.hasPureRun);
    const bool gotSecondRun = showTick("Sequence_OK", verdict.hasTwoRuns);
    if (gotPureRun || gotSecondRun) {
        sounds::play(sounds::meld);
    }
    if (completed || gotPureRun || gotSecondRun) {
        auto* panel = table_.require("Image_tipbg");
        panel->setVisible(true);
        panel->after(
            tipSeconds, [panel] { panel->setVisible(false); }, tipTimer);
    }
}

bool TableCues::showTick(std::string_view name, bool on) {
    auto* tick = table_.require(name);
    // Has to be read before setVisible overwrites the old state.
    const bool turnedOn = on && !tick->isVisible();
    tick->setVisible(on);
    if (turnedOn) {
        tick->stopAllActions();
        tick->runAction(bounce());
    }
    return turnedOn;
}

void TableCues::ShowTip() {
    auto* panel = table_.require("Image_tipbg");
    // A hide still pending from showTicks would otherwise close a panel that the player has just
    // opened.
    panel->unschedule(tipTimer);
    panel->setVisible(!panel->isVisible());
}

} // namespace zandrel::rummy
