/*
 * Drives a live stage through frames and taps and checks what its nodes do: their events, draw
 * order, damage, touches, coordinates, actions and timers. Many tests share one log of strings,
 * which callbacks append to, so that they check the order of happenings and not just their number;
 * tests with several phases empty it in between. Time comes from a clock that the tests move by
 * hand. A removed node stays in memory until a frame ends, so it matters where a frame or a tap
 * falls between two checks.
 */
#include "engine/scene/Box.h"
#include "engine/scene/Canvas.h"
#include "tests/support/StageTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Notes its name where its own drawing comes in a walk.
class Marked final : public Node {
public:
    // The log is held by reference and must outlive every render that may still reach this node.
    // The name is read at the time of drawing, so it can be set after the node is made.
    explicit Marked(std::vector<std::string>& drawn) : drawn_(drawn) {}

private:
    void draw(Canvas& /*canvas*/, const DrawState& /*state*/) override { drawn_.push_back(name()); }
    std::vector<std::string>& drawn_;
};

/// Walks a scene and keeps nothing.
class Bare final : public Canvas {
public:
    void pushClip(const Rect& /*area*/, const Transform& /*transform*/) override {}
    void pushStencil(PicturePtr /*stencil*/, const Rect& /*area*/, const Transform& /*transform*/) override {}
    void popClip() override {}

private:
    void paint(const Rect& /*area*/, Color /*color*/, const DrawState& /*state*/) override {}
    void paint(const Picture& /*picture*/, const Rect& /*area*/, const DrawState& /*state*/,
               const DrawOptions& /*options*/) override {}
};

class NodeTest : public StageTest {
protected:
    // The parent keeps the node, and the pointer returned is good only as long as the node lives.
    // The size matters to the touch tests: with the default placing, a tap at {50, 50} lands
    // inside and one at {500, 500} outside.
    static Node* addNamed(Node& parent, std::string name, int zOrder = 0) {
        auto* node = parent.addChild(create<Node>(), zOrder);
        node->setName(std::move(name));
        node->setSize({100, 100});
        return node;
    }
    // The observer refers to the node and to the fixture's log and is detached from its handle, so
    // nothing here can end it early. It reads the node's name at each event, which is why a node
    // may be named before or after this call.
    void record(Node& node) {
        // The event's number picks the word, so this list must keep the order of the enum's
        // values; at() throws if an event has no word here.
        static constexpr std::array names{"enter", "entered", "leaving", "exit", "cleanup"};
        node.observe([this, &node](NodeEvent event) {
                heard.push_back(node.name() + " " + names.at(static_cast<std::size_t>(event)));
            })
            .detach();
    }
    // Replaces the ended and cancelled callbacks of the listener passed in, while its began
    // callback and its flags go through as given. A test that needs an ended callback of its own
    // has to set the listener on the node directly.
    void listenToTouches(Node& node, TouchListener listener) {
        listener.ended = [this, &node](const Touch&) { heard.push_back(node.name()); };
        listener.cancelled = [this, &node](const Touch&) { heard.push_back(node.name() + " cancelled"); };
        node.setTouchListener(std::move(listener));
    }

    std::vector<std::string> heard;
};

TEST_F(NodeTest, RemovalRaisesItsEventsAtOnceAndFreesAtTheFramesEnd) {
    // The stage has nodes of its own, so the counts below are measured against this start and not
    // against zero.
    const auto before = Node::liveCount();
    auto* parent = addNamed(scene(), "parent");
    const Weak<Node> child = addNamed(*parent, "child");
    record(*parent);
    record(*child);

    parent->removeFromParent();

    // Leaving and exit go from the child up to the parent, but cleanup goes from the parent down
    // to the child.
    EXPECT_THAT(heard, ElementsAre("child leaving", "parent leaving", "child exit", "parent exit", "parent cleanup",
                                   "child cleanup"));
    // The weak handle reads as empty at once, though both nodes still count as live until the
    // frame ends. Code must therefore not take an empty handle to mean that the memory has gone.
    EXPECT_FALSE(child);
    EXPECT_EQ(Node::liveCount(), before + 2);
    frame();
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(NodeTest, AsAnAnchorItEndsWhenItStartsToLeaveOrAtItsCleanupIfItNeverShowed) {
    auto* view = addNamed(scene(), "view");
    addNamed(*view, "before");
    record(*view);
    record(*view->children().front());
    const auto note = [this](std::string name) { return [this, name] { heard.push_back(name); }; };
    // The two kinds of tie hang on different moments. A first tie sits among the view's children
    // and fires as the view starts to leave; a last tie is no child, as the count of 3 below
    // shows, and fires just before the view's own cleanup.
    auto last = view->tie(note("last tie"), Anchor::Order::Last);
    auto first = view->tie(note("first tie"));
    auto cut = view->tie(note("cut tie"));
    ASSERT_EQ(view->children().size(), 3U) << "a first tie is a child of the view";
    // Cutting a tie takes its child away and drops its callback unheard: "cut tie" is missing from
    // the list below, and the other ties still hold.
    cut.cut();
    EXPECT_EQ(view->children().size(), 2U);
    EXPECT_TRUE(first);

    view->removeFromParent();
    EXPECT_THAT(heard, ElementsAre("before leaving", "first tie", "view leaving", "before exit", "view exit",
                                   "last tie", "view cleanup", "before cleanup"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);
    EXPECT_FALSE(view->tie(note("late"))) << "a tie to a node that has gone holds nothing";

    heard.clear();
    const auto unshown = create<Node>();
    auto unshownFirst = unshown->tie(note("first"));
    auto unshownLast = unshown->tie(note("last"), Anchor::Order::Last);
    // This node goes on the stage for a moment without a frame running, and that is enough to
    // count as shown, so its ties fire in the usual order.
    scene().addChild(create<Node>())->addChild(unshown);
    unshown->detach();
    EXPECT_THAT(heard, ElementsAre("first", "last")) << "it showed, and left";
    const auto offStage = create<Node>();
    auto* neverShown = offStage->add<Node>();
    auto neverFirst = neverShown->tie(note("never first"));
    auto neverLast = neverShown->tie(note("never last"), Anchor::Order::Last);
    neverShown->removeFromParent();
    // A node that was never on the stage has no leaving to raise, so both ties wait for cleanup.
    // That runs from parent to children: the node's own last tie comes first, and then the first
    // tie, which is its child.
    EXPECT_THAT(heard, ElementsAre("first", "last", "never last", "never first"));
}

TEST_F(NodeTest, ASceneChangeWaitsAndTheOldSceneLeavesFirst) {
    scene().setName("old");
    record(scene());
    const auto next = create<Scene>();
    next->setName("new");
    record(*next);

    // Only the request is made here. The swap happens inside the frame, and the old scene is
    // through its cleanup before the new one enters, so the two are never on the stage together.
    stage().replaceScene(next);
    EXPECT_TRUE(heard.empty());
    frame();

    EXPECT_THAT(heard, ElementsAre("old leaving", "old exit", "old cleanup", "new enter", "new entered"));
}

TEST_F(NodeTest, ANodeMayRemoveItselfItsParentOrItsSceneFromAnyCallback) {
    using Callback = std::function<void()>;
    // Six ways to be called back are crossed with three removals, giving 18 cases. Each entry arms
    // a node so that the given function runs from inside that kind of callback.
    const std::map<std::string, std::function<void(Node&, Callback)>> sources{
        {"touch began",
         [](Node& node, Callback fn) { node.setTouchListener({.began = [fn](const Touch&) { return fn(), true; }}); }},
        {"touch ended",
         [](Node& node, Callback fn) { node.setTouchListener({.ended = [fn](const Touch&) { fn(); }}); }},
        {"action", [](Node& node, Callback fn) { node.runAction(act::forever(act::after(0.01, fn))); }},
        {"timer", [](Node& node, Callback fn) { node.every(0.01, fn); }},
        {"event", [](Node& node, Callback fn) { node.own(events().listen("e", [fn](const std::any&) { fn(); })); }},
        {"exit",
         [](Node& node, Callback fn) {
             // This source removes the node itself, so the callback runs in the middle of a
             // removal and asks for another one. The hook has to be set first, or the removal
             // would pass without calling it.
             node.on(NodeEvent::ExitTransitionStart, fn);
             node.removeFromParent();
         }},
    };
    const std::map<std::string, std::function<void(Node&)>> removals{
        {"itself", [](Node& node) { node.removeFromParent(); }},
        {"its parent", [](Node& node) { node.parent()->removeFromParent(); }},
        {"its scene", [](Node&) { stage().replaceScene(create<Scene>()); }},
    };
    for (const auto& [sourceName, arm] : sources) {
        for (const auto& [removalName, removal] : removals) {
            SCOPED_TRACE(sourceName + " removes " + removalName);
            // Each case's taps are clicks of their own, not the rest of the last case's.
            clock.advance(1);
            auto* node = addNamed(*addNamed(scene(), "parent"), "node");
            const Weak<Node> watched = node;
            std::vector<std::string> calls;
            arm(*node, [&calls, node, remove = removal] {
                remove(*node);
                // Reading the name after the removal relies on the node staying in memory until
                // the frame's end. It also shows that the callback runs on to its last line.
                calls.push_back(node->name());
            });

            // The first round sets the callback off, if arming has not done so already; the others
            // show that nothing calls it again once the node has gone.
            for (int round = 0; round < 3; ++round) {
                events().dispatch("e");
                tap({50, 50});
            }

            EXPECT_THAT(calls, ElementsAre("node"));
            EXPECT_FALSE(watched);
        }
    }
}

TEST_F(NodeTest, ChildrenAreFoundByNameTagOrPathAndEqualsKeepTheOrderTheyCameIn) {
    auto* panel = addNamed(scene(), "panel");
    auto* first = addNamed(*panel, "row");
    auto* back = addNamed(*panel, "back", -1);
    auto* second = addNamed(*panel, "row");
    auto* label = addNamed(*addNamed(*second, "box"), "label");
    second->setTag(7);

    EXPECT_THAT(panel->children(), ElementsAre(back, first, second));
    // By name, only direct children are searched and the first in order wins, so "label", three
    // levels down, isn't found from here.
    EXPECT_EQ(panel->childByName("row"), first);
    EXPECT_EQ(panel->childByTag(7), second);
    EXPECT_EQ(panel->childByName("label"), nullptr);
    // A path's steps may skip levels: "panel/box/label" leaves out the row between panel and box.
    // The path a node reports names every level below the scene.
    EXPECT_EQ(scene().find("panel/box/label"), label);
    EXPECT_EQ(label->path(), "panel/row/box/label");
    EXPECT_THROW(panel->require("box/missing"), std::runtime_error);

    // A node given a new z-order goes behind those that already have it in the list: second
    // reaches 1 before first does, so it stays ahead of it.
    second->setZOrder(1);
    first->setZOrder(1);
    EXPECT_THAT(panel->children(), ElementsAre(back, second, first));
    second->setZOrder(1);
    EXPECT_THAT(panel->children(), ElementsAre(back, second, first)) << "an unchanged z-order keeps the place";
}

TEST_F(NodeTest, ChildrenOfANegativeZOrderAreDrawnBehindTheirParentHoweverTheyCameAndWent) {
    std::vector<std::string> drawn;
    const auto mark = [&](Node& parent, const std::string& name, int zOrder) {
        auto* node = parent.addChild(create<Marked>(drawn), zOrder);
        node->setName(name);
        return node;
    };
    auto* parent = mark(scene(), "P", 0);
    auto* a = mark(*parent, "a", -1);
    auto* b = mark(*parent, "b", 0);
    auto* c = mark(*parent, "c", -2);
    mark(*parent, "d", 1);
    const auto walk = [&] {
        drawn.clear();
        Bare canvas;
        stage().render(canvas);
        std::string order;
        for (const auto& name : drawn) {
            order += name;
        }
        return order;
    };
    // Each step changes the tree that the step before it left, so the order of these entries
    // counts. At the start c is at -2 and a at -1, before the parent P, then b at 0 and d at 1,
    // which reads "caPbd".
    const std::vector<std::pair<std::function<void()>, std::string>> steps{
        {[] {}, "caPbd"},
        {[&] { a->setZOrder(2); }, "cPbda"},
        {[&] { b->setZOrder(-3); }, "bcPda"},
        {[&] { b->setZOrder(-3); }, "bcPda"},
        {[&] { c->setZOrder(-1); }, "bcPda"},
        {[&] { c->removeFromParent(); }, "bPda"},
        {[&] { parent->addChild(a->detach(), -5); }, "abPd"},
        {[&] { b->setZOrder(0); }, "aPbd"},
        {[&] { a->removeFromParent(); }, "Pbd"},
        {[&] { mark(*parent, "e", -1); }, "ePbd"},
    };
    for (const auto& [change, order] : steps) {
        change();
        EXPECT_EQ(walk(), order);
    }
}

TEST_F(NodeTest, AFramesDamageHoldsWhereItsChangedNodesDrewAndDrawOnlyThatFrames) {
    auto* first = scene().add<ColorLayer>(Color{255, 0, 0}, Size{10, 10});
    auto* second = scene().add<ColorLayer>(Color{0, 0, 255}, Size{10, 10});
    second->setPosition(100, 0);
    // A stage not yet drawn reports itself as damaged whole. Taking that away and then rendering
    // gives both layers a place they last drew in, which the checks below are measured from.
    EXPECT_TRUE(stage().takeDamage().whole);
    Bare canvas;
    stage().render(canvas);

    first->setPosition(20, 0);
    first->setPosition(30, 0);
    const auto moved = stage().takeDamage();
    EXPECT_FALSE(moved.whole);
    // The area is the last place drawn and the place now. The stop at 20 was never drawn, so it
    // adds nothing.
    EXPECT_THAT(moved.areas, ElementsAre(Rect(0, 0, 10, 10), Rect(30, 0, 10, 10)));
    second->setPosition(100, 20);
    second->removeFromParent();
    // The move and the removal each report the place last drawn, hence the same rectangle twice,
    // and the undrawn place at y 20 is left out.
    EXPECT_THAT(stage().takeDamage().areas, ElementsAre(Rect(100, 0, 10, 10), Rect(100, 0, 10, 10)))
        << "a node taken away keeps the reach it last drew in";
    EXPECT_THAT(stage().takeDamage().areas, IsEmpty());
}

TEST_F(NodeTest, TouchesGoFromFrontToBackUntilSwallowed) {
    auto* list = addNamed(scene(), "list");
    // This one takes its touch and lets it pass on. The list hears its button's touches only
    // because it sees its descendants; the button swallows the tap before it reaches the node
    // behind.
    listenToTouches(*addNamed(scene(), "glass", 1), {.swallows = false});
    listenToTouches(*addNamed(scene(), "behind", -1), {});
    listenToTouches(*list, {.withinBounds = true, .seesDescendants = true});
    listenToTouches(*addNamed(*list, "button"), {.withinBounds = true});
    auto* hidden = addNamed(scene(), "hidden", 2);
    listenToTouches(*hidden, {});
    hidden->setVisible(false);

    tap({50, 50});
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("glass", "button", "list"));
    tap({500, 500});
    // The button and the list are held to their bounds and miss this tap. The node behind has no
    // such limit and gets it.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("glass", "behind"));

    stage().input().touchBegan({50, 50});
    // Capturing hands the whole touch to one listener: the others that had taken it are told it is
    // cancelled, and only the list hears it end.
    stage().input().captureTouch(*list);
    stage().input().touchEnded({50, 90});
    EXPECT_THAT(heard, ElementsAre("glass cancelled", "button cancelled", "list"));
}

TEST_F(NodeTest, APressThatEndsWhatTookItEndsItsClickForADoubleClicksTime) {
    struct Case {
        std::string name;
        bool closes; ///< Whether the OK closes its pop-up.
        /// After the first press: how long after the press before, and where.
        std::vector<std::pair<double, Vec2>> presses;
        std::vector<std::string> heard;
    };
    const Vec2 ok{300, 300};
    // The limits show in the numbers. A triple click's last press comes 0.6 s after the first but
    // 0.4 s after the one before, and is still held back; a lone press after 0.6 s is not. A
    // fourth quick press is let through, so a click covers three presses at most.
    const std::vector<Case> cases = {
        {"a double click", true, {{0.1, ok + Vec2(6, -4)}}, {"ok"}},
        {"a triple click", true, {{0.2, ok}, {0.4, ok}}, {"ok"}},
        {"a fourth press", true, {{0.2, ok}, {0.2, ok}, {0.2, ok}}, {"ok", "lobby"}},
        {"a press after a double click's time", true, {{0.6, ok}}, {"ok", "lobby"}},
        {"a press elsewhere", true, {{0.1, ok + Vec2(200, 0)}}, {"ok", "lobby"}},
        {"a double click on what stays", false, {{0.1, ok}}, {"ok", "ok"}},
    };
    listenToTouches(*addNamed(scene(), "lobby"), {});
    for (const auto& [name, closes, presses, expected] : cases) {
        // The handle is weak because the popup may be freed during the taps. The check at the end
        // of the loop then removes it only if it stayed.
        const Weak<Node> popup = addNamed(scene(), "popup", 1);
        popup->setTouchListener({.ended = [this, popup = popup.get(), closes = closes](const Touch&) {
            heard.emplace_back("ok");
            if (closes) {
                popup->removeFromParent();
            }
        }});
        clock.advance(1);
        tap(ok);
        for (const auto& [delay, point] : presses) {
            // A tap takes one frame of its own, so that much is taken off to keep the presses
            // exactly the given delay apart.
            clock.advance(delay - frameSeconds);
            tap(point);
        }
        EXPECT_EQ(std::exchange(heard, {}), expected) << name;
        if (popup) {
            popup->removeFromParent();
        }
    }
}

TEST_F(NodeTest, APressThatASlowTurnHeldBackIsTimedFromWhenItMayHaveCome) {
    const Vec2 ok{300, 300};
    listenToTouches(*addNamed(scene(), "lobby"), {});
    auto* popup = addNamed(scene(), "popup", 1);
    popup->setTouchListener({.ended = [this, popup](const Touch&) {
        heard.emplace_back("ok");
        popup->removeFromParent();
    }});
    clock.advance(1);
    tap(ok);
    // The turn after the click took 0.7 s; the second press came during it, and is handled once it ends.
    const double turnBegan = runtime().clock().monotonic();
    clock.advance(0.7);
    // Tells the input that what it handles next may have come as early as the turn's start. By the
    // clock the press is 0.7 s late, beyond a double click's time, but measured from the turn's
    // start it still belongs to the first click.
    stage().input().heardSince(turnBegan);
    tap(ok);
    EXPECT_THAT(heard, ElementsAre("ok"));
    // The frame that followed ends the holding back: a press as late as that one is a click of its own.
    clock.advance(0.7);
    tap(ok);
    EXPECT_THAT(heard, ElementsAre("ok", "lobby"));
}

TEST_F(NodeTest, WhatComesUpInFrontOfAClicksTakerTakesNoneOfThatClick) {
    const Vec2 claim{300, 300};
    listenToTouches(*addNamed(scene(), "lobby"), {});
    // A pop-up that stays a moment after its button's press, which brings up an overlay in front that a tap closes.
    auto* popup = addNamed(scene(), "popup", 1);
    popup->setTouchListener({.ended = [this](const Touch&) {
        heard.emplace_back("claim");
        // The overlay appears while the first click is being handled, at the same point and in
        // front. The press 0.1 s later must reach neither it nor the popup; after another 0.6 s it
        // takes the tap as usual.
        addNamed(scene(), "coins", 2)->setTouchListener({.ended = [this](const Touch&) {
            heard.emplace_back("coins");
        }});
    }});
    clock.advance(1);
    tap(claim);
    clock.advance(0.1 - frameSeconds);
    tap(claim);
    EXPECT_THAT(heard, ElementsAre("claim"));
    clock.advance(0.6);
    tap(claim);
    EXPECT_THAT(heard, ElementsAre("claim", "coins"));
}

TEST_F(NodeTest, AControlThatActsAsTheFingerLandsIsOfferedNoPressThatTheClickBeforeItCallsOff) {
    struct Case {
        std::string name;
        /// What the claim does to the screen, given the pop-up.
        std::function<void(Node&)> claimed;
        /// What a press there reaches once a double click's time has passed.
        std::vector<std::string> later;
    };
    const auto actsOnPress = [this](Node& node) {
        // This control logs when pressed as well as when released, so even a press that was
        // offered and then cancelled would show up in the log. An empty log for it therefore
        // proves that it was not offered at all.
        listenToTouches(node, {.began =
                                   [this, &node](const Touch&) {
                                       heard.push_back(node.name() + " pressed");
                                       return true;
                                   },
                               .claimsWhenOffered = true});
    };
    const std::vector<Case> cases = {
        // The pop-up slides away as it closes: its button, still shown, has left the lobby's tile bare.
        {"a closing pop-up", [](Node& popup) { popup.setPositionX(1000); }, {"tile pressed", "tile"}},
        {"a control come up in front",
         [&](Node& /*popup*/) { actsOnPress(*addNamed(scene(), "front", 2)); },
         {"front pressed", "front"}},
    };
    const Vec2 claim{50, 50};
    actsOnPress(*addNamed(scene(), "tile"));
    for (const auto& [name, claimed, later] : cases) {
        const Weak<Node> popup = addNamed(scene(), "popup", 1);
        popup->setTouchListener({.ended =
                                     [&, popup = popup.get()](const Touch&) {
                                         heard.emplace_back("claim");
                                         claimed(*popup);
                                     },
                                 .withinBounds = true});
        clock.advance(1);
        tap(claim);
        clock.advance(0.1 - frameSeconds);
        tap(claim);
        clock.advance(0.1 - frameSeconds);
        tap(claim);
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("claim")) << name;
        clock.advance(0.6);
        tap(claim);
        EXPECT_EQ(std::exchange(heard, {}), later) << name;
        // What a case leaves behind would stand in front of the tile in the next one. The popup
        // moved aside is still in the scene, and the front control exists only in the second case,
        // so either pointer may be null.
        for (auto* leftover : {popup.get(), scene().childByName("front")}) {
            if (leftover) {
                leftover->removeFromParent();
            }
        }
    }
}

TEST_F(NodeTest, CoordinatesFollowAnchorScaleAndClockwiseRotation) {
    auto* node = addNamed(scene(), "node");
    node->setAnchor(anchor::center);
    node->setPosition(500, 300);
    node->setScale(2, 1);
    node->setRotation(90);

    // The centre {50, 50} sits at {500, 300}. The right edge is 50 away from it, 100 once scaled,
    // and a clockwise quarter turn points it down: {500, 200}, since y grows upwards.
    const auto rightEdge = node->toWorld({100, 50});
    EXPECT_LT((rightEdge - Vec2{500, 200}).length(), 0.01);
    EXPECT_LT((node->toLocal(rightEdge) - Vec2{100, 50}).length(), 0.01);
    // Turned like this, the node reaches 100 up and down but only 50 to each side, so 90 above is
    // inside and 60 to the right is not.
    EXPECT_TRUE(node->containsWorldPoint({500, 390}));
    EXPECT_FALSE(node->containsWorldPoint({560, 300}));
    // At scale 0 there is no way back to local coordinates, and the node contains no point, not
    // even its own centre.
    node->setScale(0);
    EXPECT_FALSE(node->containsWorldPoint({500, 300}));
}

TEST_F(NodeTest, ActionsCarryTheirTimeOverAndEndExactly) {
    auto* node = addNamed(scene(), "node");
    int laps = 0;
    // Forty laps of 0.025 s fill exactly 1 s, but a lap doesn't end on a frame's edge. Time left
    // over has to carry into the next lap, or fewer than 40 laps and 400 units would be done.
    const auto lap = act::sequence({act::moveBy(0.025, {10, 0}), act::call([&] { ++laps; })});
    node->runAction(act::spawn({act::repeat(lap, 40), act::scaleTo(0.5, 2).eased(ease::backOut), act::blink(1, 3)}));
    node->runAction(act::sequence({act::fadeOut(2), act::removeSelf()}), 7);

    step(0.4);
    EXPECT_GT(node->scale().x, 2) << "it overshoots";
    step(0.6);
    // Stopped by its tag halfway through the 2 s fade, the sequence leaves the opacity near 127
    // and never gets to remove the node.
    node->stopAction(7);

    EXPECT_EQ(laps, 40);
    EXPECT_NEAR(node->position().x, 400, 0.01);
    EXPECT_EQ(node->scale(), Vec2(2, 2));
    EXPECT_NEAR(node->opacity(), 127, 1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(NodeTest, TheLoopIsDueAtTheSoonestActionThatShowsOrTimerOfAnyNode) {
    // In the stage's order, what is hidden both before and after what shows.
    auto* hiddenFirst = addNamed(scene(), "hiddenFirst");
    auto* shown = addNamed(scene(), "shown");
    auto* hiddenLast = addNamed(scene(), "hiddenLast");
    for (auto* node : {hiddenFirst, hiddenLast}) {
        node->setVisible(false);
        node->runAction(act::moveBy(10, {1, 0}));
    }
    hiddenLast->after(0.5, [] {});
    shown->after(1, [] {});
    // The hidden nodes' moves are still running, yet they don't make the loop due at once; only
    // timers count for a hidden node. The frame also uses up a little of each timer, which the
    // checks below allow for.
    frame();
    ASSERT_TRUE(stage().timeToNext());
    EXPECT_NEAR(*stage().timeToNext(), 0.5 - frameSeconds, 1e-6) << "a hidden node's timer, after a later shown one";

    hiddenLast->unscheduleAll();
    hiddenFirst->after(2, [] {});
    EXPECT_NEAR(*stage().timeToNext(), 1 - frameSeconds, 1e-6) << "a shown node's timer, before a later hidden one";

    hiddenLast->setVisible(true);
    EXPECT_EQ(stage().timeToNext(), 0.0) << "its action, once it shows";
    hiddenLast->setVisible(false);
    shown->runAction(act::moveBy(1, {1, 0}));
    EXPECT_EQ(stage().timeToNext(), 0.0);
    shown->setVisible(false);
    EXPECT_NEAR(*stage().timeToNext(), 1 - frameSeconds, 1e-6);
}

TEST_F(NodeTest, LoopsAtTheirOwnRateStepTogetherByWholeBeatsAndTellTheLoopWhenTheyAreDue) {
    EXPECT_EQ(stage().timeToNext(), std::nullopt);
    auto* node = addNamed(scene(), "node");
    node->setFrameRate(10);
    node->runAction(act::forever(act::rotateBy(1, 360)));
    int ticks = 0;
    node->every(0.25, [&] { ++ticks; });
    int steps = 0;
    for (int frames = 0; frames < 60; ++frames) {
        const float before = node->rotation();
        frame();
        steps += node->rotation() != before ? 1 : 0;
    }
    // Sixty frames make one second here, so a node at 10 steps a second turns on ten of them and
    // comes full circle. The 0.25 s timer isn't tied to that rate and ticks four times.
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(std::fmod(node->rotation(), 360.F), 0, 0.1);
    EXPECT_EQ(ticks, 4) << "its timers keep their time";
    frame();
    ASSERT_TRUE(stage().timeToNext());
    EXPECT_NEAR(*stage().timeToNext(), 0.1 - frameSeconds, 1e-6);

    node->stopAllActions();
    node->unscheduleAll();
    node->after(2, [] {});
    EXPECT_NEAR(*stage().timeToNext(), 2, 2 * frameSeconds);
    auto* child = addNamed(*node, "child");
    child->runAction(act::moveBy(1, {1, 0}));
    EXPECT_EQ(stage().timeToNext(), 0.0);
    node->setVisible(false);
    EXPECT_NEAR(*stage().timeToNext(), 2, 2 * frameSeconds) << "what is hidden moves with the next frame that is due";
    node->setVisible(true);

    // Frames that come a little early or late, or miss a beat, still step a loop by whole beats, so that it passes
    // through the very same poses in every round.
    std::vector<double> stepsTaken;
    const auto frameOf = [this](double seconds) {
        clock.advance(seconds);
        runtime().frame(seconds);
    };
    // Brings the clock to 1 ms past a beat, so that the sums of the uneven frames below are known.
    frameOf(0.1 - std::fmod(scheduler().now(), 0.1) + 0.001);
    node->everyFrame([&](double dt) { stepsTaken.push_back(dt); }, "steps");
    for (const double seconds : {0.013, 0.021, 0.017, 0.011, 0.024, 0.016, 0.19, 0.016, 0.05, 0.05, 0.016, 0.25}) {
        frameOf(seconds);
    }
    const double beat = 0.1;
    // Counted from that 0.001, the frames pass 0.1 at 0.103, 0.2 at 0.293, 0.3 at 0.309 and 0.4 at
    // 0.409; the last goes from 0.425 to 0.675 and passes two beats at once. The steps are
    // compared exactly, so they must be whole beats and not measured time.
    EXPECT_THAT(stepsTaken, ::testing::ElementsAre(beat, beat, beat, beat, 2 * beat));
    node->unschedule("steps");

    node->runAction(act::forever(act::rotateBy(1, 360)));
    // The second loop starts half a beat after the first. They still step in the same frames,
    // because the beats come from the shared time and not from each loop's start.
    step(0.05);
    auto* other = addNamed(scene(), "other");
    other->setFrameRate(10);
    other->runAction(act::forever(act::rotateBy(1, 360)));
    for (int frames = 0; frames < 12; ++frames) {
        const float before = node->rotation();
        const float otherBefore = other->rotation();
        frame();
        EXPECT_EQ(node->rotation() != before, other->rotation() != otherBefore) << "loops of one rate step together";
    }
}

TEST_F(NodeTest, ActionsAdvanceInTheOrderOfTheTreeWhereverAndWhenEverTheyStarted) {
    auto* first = addNamed(scene(), "first");
    auto* second = addNamed(scene(), "second");
    const auto note = [this](Node& node) {
        node.runAction(act::call([this, &node] { heard.push_back(node.name()); }));
    };
    // The actions are started against the tree's order on purpose: second comes before child and
    // first, yet the log follows the tree.
    note(*second);
    auto child = create<Node>();
    child->setName("child");
    note(*child); // before it is on the stage
    first->addChild(child);
    note(*first);
    frame();
    EXPECT_THAT(heard, ElementsAre("first", "child", "second")) << "a node before its children, siblings in turn";

    heard.clear();
    const auto kept = child->detach();
    note(*kept);
    frame();
    EXPECT_TRUE(heard.empty()) << "what is off the stage waits";
    second->addChild(kept);
    note(*first);
    frame();
    EXPECT_THAT(heard, ElementsAre("first", "child")) << "it goes on where it is put";

    heard.clear();
    int ticks = 0;
    second->every(0.5, [&] { ++ticks; });
    second->removeFromParent();
    step(1);
    EXPECT_EQ(ticks, 0) << "a removed node's timers end with it";
    EXPECT_EQ(stage().timeToNext(), std::nullopt);

    heard.clear();
    auto* low = addNamed(scene(), "low");
    auto* high = addNamed(scene(), "high");
    for (Node* node : {low, high}) {
        node->everyFrame([this, node](double) { heard.push_back(node->name()); }, "note");
    }
    frame();
    frame();
    // No action or timer starts between the last two frames, so the new order can only come from
    // the move itself.
    low->setZOrder(1);
    frame();
    EXPECT_THAT(heard, ElementsAre("low", "high", "low", "high", "high", "low"))
        << "a node moved among its siblings, with nothing started anew, moves in the order too";
}

TEST_F(NodeTest, TheDesignScreenFitsAnyWindow) {
    // The visible area is never smaller than 1920 by 1080, and one side grows to match the
    // window's shape. 1024 by 768 scales by 1.875 to fill the width, giving 1440 in height; 1200
    // by 540 scales by 2 to fill the height, giving 2400 in width.
    const std::vector<std::pair<Size, Size>> cases{
        {{1280, 720}, {1920, 1080}}, {{1024, 768}, {1920, 1440}}, {{1200, 540}, {2400, 1080}}};
    for (const auto& [window, visible] : cases) {
        stage().setWindowSize(window);
        EXPECT_EQ(scene().size(), visible);
        // Window coordinates start at the top and world coordinates at the bottom, so the window's
        // top right corner maps to the greatest x and y.
        EXPECT_LT((stage().windowToWorld({window.width, 0}) - Vec2{visible.width, visible.height}).length(), 0.01);
    }
}

} // namespace
} // namespace zandrel
