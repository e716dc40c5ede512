#include "engine/scene/InputRouter.h"

#include "engine/scene/Stage.h"

#include <algorithm>

namespace zandrel {
namespace {

/// As a desktop's double click, in seconds and in points of the design screen: a finger's width.
constexpr double doubleClickSeconds = 0.5;
constexpr float doubleClickReach = 40;
/// The presses of a triple click after its first.
constexpr int pressesAfterTheFirst = 2;

} // namespace

class InputRouter::Handling {
public:
    explicit Handling(InputRouter& router) : router_(router) { ++router_.handling_; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;
    ~Handling() { --router_.handling_; }

private:
    InputRouter& router_;
};

bool InputRouter::Claim::holds() const {
    return node && node->isRunning() && node->touchListener_ == listener;
}

void InputRouter::collect(Node& node, std::optional<Vec2> point, std::vector<Weak<Node>>& nodes) {
    if (!node.isVisible()) {
        return;
    }
    const auto& children = node.children_;
    auto child = !point || node.showsChildrenAt(*point) ? children.rbegin() : children.rend();
    for (; child != children.rend() && (*child)->zOrder() >= 0; ++child) {
        collect(**child, point, nodes);
    }
    if (node.touchListener_ || node.keyListener_) {
        nodes.emplace_back(node);
    }
    for (; child != children.rend(); ++child) {
        collect(**child, point, nodes);
    }
}

std::vector<Weak<Node>> InputRouter::frontToBack(std::optional<Vec2> point) const {
    std::vector<Weak<Node>> nodes;
    if (auto* scene = stage_.runningScene()) {
        collect(*scene, point, nodes);
    }
    return nodes;
}

bool InputRouter::continuesAClick(Vec2 point, double came) const {
    return lastPress_ && lastPress_->passed < pressesAfterTheFirst && came - lastPress_->time <= doubleClickSeconds &&
           (point - lastPress_->point).length() <= doubleClickReach;
}

bool InputRouter::endsAClick(Vec2 point, double came) const {
    return continuesAClick(point, came) && !(lastPress_->taker && lastPress_->taker->isShown());
}

bool InputRouter::aimedAtAGonePopup(Vec2 point, double came) const {
    return std::ranges::any_of(uncovered_, [point, came](const Uncovered& gone) {
        return came - gone.time <= doubleClickSeconds && gone.area.contains(point);
    });
}

void InputRouter::popupGoing(Node& popup, bool closedByInput) {
    const double now = runtime().clock().monotonic();
    std::erase_if(uncovered_, [now](const Uncovered& gone) { return now - gone.time > doubleClickSeconds; });
    // What input closes, a press ending in it or a key, is the player's doing, and a press's own click ends with it.
    // So does one whose click, which one of its own controls took, is still going, as when a press that came while
    // it opened closes it once it has opened. A pop-up that goes with its screen uncovers nothing.
    const bool clickInIt = lastPress_ && lastPress_->taker && lastPress_->taker->isWithin(popup) &&
                           now - lastPress_->time <= doubleClickSeconds;
    const auto* parent = popup.parent();
    if (closedByInput || handlingInput() || clickInIt || !popup.isShown() || !parent ||
        parent->phase_ != Node::Phase::Inside) {
        return;
    }
    std::vector<Weak<Node>> nodes;
    collect(popup, {}, nodes);
    const auto* scene = stage_.runningScene();
    Rect area;
    for (const auto& node : nodes) {
        const auto& listener = node->touchListener_;
        if (!listener || !listener->swallows) {
            continue;
        }
        // A backdrop that takes every press it is offered covered the whole screen.
        area = area.united(listener->withinBounds || !scene ? node->worldBox() : scene->worldBox());
    }
    if (!area.isEmpty()) {
        uncovered_.push_back({.area = area, .time = now});
    }
}

void InputRouter::touchBegan(Vec2 point) {
    const Handling handling(*this);
    touchCancelled();
    touch_ = {point, point, point};
    if (focusNode_ && !focusNode_->containsWorldPoint(point)) {
        clearTextFocus();
    }

    down_ = true;
    const double now = runtime().clock().monotonic();
    // A press that a slow turn held back may have come well within a double click's time of the one before, as the
    // turn that the first press's click made slow: it is taken to have come as early as it can have.
    const double came = std::min(now, heardSince_.value_or(now));
    if (endsAClick(point, came)) {
        // Whatever now lies there, even a screen built since, was not what the click was aimed at.
        lastPress_->time = now;
        ++lastPress_->passed;
        return;
    }
    if (aimedAtAGonePopup(point, came)) {
        // It was aimed at a pop-up that has closed by itself as it came, by a timer or an answer, and not at what lay
        // beneath: it reaches nothing, and neither does the rest of its click, as when its taker has gone.
        lastPress_ = Press{.point = point, .time = now};
        return;
    }
    // The rest of a click goes to what took its first press, which is still there: what has come up in front of it
    // since, such as the coins that the first press earned, takes none of it.
    const Node* clickTaker = continuesAClick(point, came) ? lastPress_->taker.get() : nullptr;
    Node* swallower = nullptr;
    bool barrier = false;
    for (const auto& node : frontToBack(point)) {
        const Claim claim{node, node ? node->touchListener_ : nullptr};
        if (!claim.listener || !claim.holds()) {
            continue;
        }
        Node* offered = node.get(); // Its handler may remove it.
        const auto& listener = *claim.listener;
        if ((swallower && !(listener.seesDescendants && swallower->isWithin(*offered))) ||
            (listener.withinBounds && !offered->containsWorldPoint(point))) {
            continue;
        }
        // Something else would take a later press of a click whose taker is still there: the press is called off. A
        // control that would act on it as it claims it is not offered it at all, so that nothing acts on what lies
        // beneath a closing pop-up's button, or on what came up in front of it.
        const bool callsOff =
            clickTaker && !swallower && listener.swallows && !listener.barrier && offered != clickTaker;
        if (callsOff && listener.claimsWhenOffered) {
            callOff(now);
            return;
        }
        bool claimed = false;
        guarded("touch", [&] { claimed = !listener.began || listener.began(touch_); });
        if (claimed && callsOff) {
            claims_.push_back(claim);
            callOff(now);
            return;
        }
        if (claimed) {
            claims_.push_back(claim);
            if (!swallower && listener.swallows) {
                swallower = offered;
                barrier = listener.barrier;
            }
        }
    }
    if (swallower && !barrier) {
        lastPress_ = Press{.point = point, .time = now, .taker = swallower};
    } else if (swallower && continuesAClick(point, came)) {
        // Kept from what lies beneath, as by the busy overlay that the first press brought up: the click goes on
        // as it began.
        lastPress_->time = now;
        ++lastPress_->passed;
    } else {
        lastPress_.reset();
    }
}

void InputRouter::callOff(double now) {
    finish(&TouchListener::cancelled);
    lastPress_->time = now;
    ++lastPress_->passed;
}

void InputRouter::moveTo(Vec2 point) {
    touch_.previous = std::exchange(touch_.location, point);
}

void InputRouter::touchMoved(Vec2 point) {
    const Handling handling(*this);
    moveTo(point);
    const auto snapshot = claims_;
    for (const auto& claim : snapshot) {
        if (std::ranges::find(claims_, claim.listener, &Claim::listener) != claims_.end()) {
            deliver(claim, &TouchListener::moved);
        }
    }
}

void InputRouter::touchEnded(Vec2 point) {
    const Handling handling(*this);
    down_ = false;
    moveTo(point);
    finish(&TouchListener::ended);
}

void InputRouter::touchCancelled() {
    const Handling handling(*this);
    // A press called off is no click, and ends none.
    if (std::exchange(down_, false)) {
        lastPress_.reset();
    }
    finish(&TouchListener::cancelled);
}

void InputRouter::finish(Phase phase) {
    for (const auto& claim : std::exchange(claims_, {})) {
        deliver(claim, phase);
    }
}

void InputRouter::deliver(const Claim& claim, Phase phase) const {
    if (const auto& handler = (*claim.listener).*phase; handler && claim.holds()) {
        guarded("touch", [&] { handler(touch_); });
    }
}

std::vector<Node*> InputRouter::claimants() const {
    std::vector<Node*> nodes;
    for (const auto& claim : claims_) {
        if (claim.holds()) {
            nodes.push_back(claim.node.get());
        }
    }
    return nodes;
}

void InputRouter::captureTouch(const Node& keeper) {
    for (auto& claim : std::exchange(claims_, {})) {
        if (claim.node.get() == &keeper) {
            claims_.push_back(std::move(claim));
        } else {
            deliver(claim, &TouchListener::cancelled);
        }
    }
}

void InputRouter::wheel(Vec2 point, Vec2 notches) {
    const auto nodes = frontToBack(point);
    const auto under = std::ranges::find_if(nodes, [point](const auto& node) {
        const auto& listener = node->touchListener_;
        return listener && (listener->swallows || listener->wheel) && node->containsWorldPoint(point);
    });
    for (Node* node = under == nodes.end() ? nullptr : under->get(); node; node = node->parent()) {
        if (const auto listener = node->touchListener_; listener && listener->wheel) {
            guarded("wheel", [&] { listener->wheel(notches); });
            return;
        }
    }
}

void InputRouter::key(Key key) {
    const Handling handling(*this);
    const auto uses = [key](std::function<bool(Key)> listener) {
        bool used = true;
        guarded("key", [&] { used = listener && listener(key); });
        return used;
    };
    if (focusNode_ && uses(focus_.key)) {
        return;
    }
    for (const auto& node : frontToBack({})) {
        if (node && uses(node->keyListener_)) {
            return;
        }
    }
}

void InputRouter::text(std::string_view text) {
    const Handling handling(*this);
    if (const auto handler = focus_.text; handler && focusNode_) {
        guarded("typing", [&] { handler(text); });
    }
}

void InputRouter::setTextFocus(Node& node, TextFocus focus) {
    if (focusNode_.get() != &node) {
        clearTextFocus();
    }
    focusNode_ = node;
    focus_ = std::move(focus);
}

void InputRouter::clearTextFocus() {
    const auto node = std::exchange(focusNode_, {});
    if (const auto focus = std::exchange(focus_, {}); node && focus.lost) {
        guarded("typing", focus.lost);
    }
}

void InputRouter::dropHiddenFocus() {
    if (focusNode_ && !focusNode_->isShown()) {
        clearTextFocus();
    }
}

} // namespace zandrel
