/*
 * Turns a target into touches that are handed to the stage's input router through the driver. A
 * press waits for the node to settle, picks a free point, puts the finger down and then checks who
 * claimed the touch; taps and drags start with such a press and add the rest of the gesture.
 * Targets are looked up again after frames have passed, because a frame may replace or destroy
 * nodes. A press that is refused is cancelled before NotYet is thrown, so that the caller can try
 * again with no finger down.
 */
#include "tools/drive/Pointer.h"

#include "engine/widgets/ScrollView.h"
#include "tools/drive/Screen.h"

namespace zandrel::drive {
namespace {

constexpr int dragFrames = 8;
/// What pulses or sways for ever is tapped as it moves, after this long.
constexpr double maxSecondsToRest = 1;

// A widget also counts as disabled when any widget above it is, so the whole chain of parents is
// asked.
bool isDisabled(const Node& node) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    return (widget && !widget->isEnabled()) || (node.parent() && isDisabled(*node.parent()));
}

bool isUnderSibling(const Node& node, Vec2 point) {
    // Walks from the last child back to the node itself, so only siblings drawn in front of it are
    // tested. Without a parent the list is empty and nothing covers the node.
    const auto siblings = node.parent() ? node.parent()->children() : std::vector<Node*>();
    return std::any_of(siblings.rbegin(), std::find(siblings.rbegin(), siblings.rend(), &node),
                       [&](const Node* front) { return front->isVisible() && front->containsWorldPoint(point); });
}

/// Whether the touch that is down has reached `node`: itself, a part of it, or whatever takes touches for it.
bool isReached(Stage& stage, const Node& node) {
    const auto order = shownNodes(*stage.runningScene());
    return std::ranges::any_of(stage.input().claimants(), [&](const Node* claimant) {
        // The list is in drawing order, so an earlier place means further back. A claimant that is
        // not in the list gets the end position and never counts as behind.
        const bool isBehind = std::ranges::find(order, claimant) < std::ranges::find(order, &node);
        // A node with a listener of its own must get the touch itself or through a part of it. One
        // without may leave it to an ancestor or to something drawn behind it.
        return claimant->isWithin(node) || (!node.hasTouchListener() && (node.isWithin(*claimant) || isBehind));
    });
}

Node& bringIntoView(const Driver& driver, const Target& target) {
    const auto visible = target.visibleMatches(driver.stage());
    const auto all = target.matches(driver.stage());
    // A match that is already on the screen wins, so that nothing scrolls away towards a hidden
    // one of the same name. With no match at all, require() below throws NotYet.
    if (const auto* node = !visible.empty() ? visible.front() : all.empty() ? nullptr : all.front()) {
        scrollIntoView(*node);
    }
    return target.require(driver.stage());
}

/// A pop-up that has come to rest may still be finishing its opening, and ignore a press until then.
bool isInAnimatedNode(const Node& node) {
    for (const auto* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->actionCount() > 0) {
            return true;
        }
    }
    return false;
}

Node& awaitRest(Driver& driver, const Target& target) {
    // Each round compares the node's box before and after one frame. When the time is up the node
    // is returned even if it still moves.
    for (double waited = 0; waited < maxSecondsToRest; waited += driver.frameLength()) {
        const auto before = bringIntoView(driver, target).worldBox();
        driver.frame();
        const Node& now = target.require(driver.stage());
        if (now.worldBox() == before && !isInAnimatedNode(now)) {
            break;
        }
    }
    return target.require(driver.stage());
}

} // namespace

Vec2 aimAt(const Node& node) {
    constexpr std::array<Vec2, 5> shares{{{0.5f, 0.5f}, {0.12f, 0.5f}, {0.88f, 0.5f}, {0.5f, 0.88f}, {0.5f, 0.12f}}};
    const auto pointAt = [&](Vec2 share) { return node.toWorld({node.width() * share.x, node.height() * share.y}); };
    // The centre is tried first, then points near the four edges. For a node of 100 by 50 that is
    // 50,25, then 12,25 and 88,25. If none is free the centre is used, and press() finds out what
    // covers it.
    const auto free = std::ranges::find_if(
        shares, [&](Vec2 share) { return isExposedAt(node, pointAt(share)) && !isUnderSibling(node, pointAt(share)); });
    return pointAt(free == shares.end() ? shares.front() : *free);
}

Vec2 aimAt(const Driver& driver, const Target& target) {
    return target.point() ? *target.point() : aimAt(target.require(driver.stage()));
}

void scrollIntoView(const Node& node) {
    for (auto* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        auto* list = dynamic_cast<ScrollView*>(ancestor);
        // Runs from the innermost list outwards and reads the node's box anew at each, since
        // scrolling an inner list moves the node within the outer ones.
        if (list && !list->containsWorldPoint(node.worldBox().center())) {
            list->scrollToNode(node);
        }
    }
}

Vec2 press(Driver& driver, const Target& target) {
    // A bare point has no node behind it, so there is nothing to wait for and no check for
    // disabled or covered.
    if (target.point()) {
        driver.input([&](InputRouter& router) { router.touchBegan(*target.point()); });
        return *target.point();
    }
    // Held weakly because the touch itself may destroy the node. If it is gone or hidden
    // afterwards, the press is taken to have worked.
    const Weak<Node> node = awaitRest(driver, target);
    if (isDisabled(*node)) {
        throw NotYet(target.written() + " is disabled");
    }
    const auto point = aimAt(*node);
    driver.input([&](InputRouter& router) { router.touchBegan(point); });
    if (node && node->isShown() && !isReached(driver.stage(), *node)) {
        const auto claimants = driver.stage().input().claimants();
        const auto reason = claimants.empty() ? "takes no touch" : "is covered by " + claimants.front()->path();
        driver.input([](InputRouter& router) { router.touchCancelled(); });
        throw NotYet(target.written() + " " + reason);
    }
    return point;
}

void tap(Driver& driver, const Target& target) {
    const auto point = press(driver, target);
    driver.input([&](InputRouter& router) { router.touchEnded(point); });
    driver.frame();
}

void drag(Driver& driver, const Target& from, const Target& to) {
    // The end is settled before the finger goes down: waiting may scroll, let frames pass or
    // throw, which must not happen in mid-drag.
    const auto end = to.point() ? *to.point() : aimAt(awaitRest(driver, to));
    const auto start = press(driver, from);
    for (int move = 1; move <= dragFrames; ++move) {
        // The shares run from 1/8 to 8/8, so the last move lands on the end point before the
        // finger is lifted there.
        const Vec2 point = mix(start, end, static_cast<float>(move) / dragFrames);
        driver.input([&](InputRouter& router) { router.touchMoved(point); });
        driver.frame();
    }
    driver.input([&](InputRouter& router) { router.touchEnded(end); });
    driver.frame();
}

} // namespace zandrel::drive
