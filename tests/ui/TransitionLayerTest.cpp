/*
 * Tries how layers and pop-ups open and close, and what happens to touches, pop-ups beneath,
 * waiting overlays, web requests and labels meanwhile. A probe makes the layer's transitions
 * public and writes its hooks into a string, so that tests can check both when and in what order
 * they come. Steps run the animations, while moving the clock alone lets a double click's time
 * pass without moving anything. Several tests share one scene between their cases, and therefore
 * empty their record and let the clock run on before the next case.
 */
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "foundation/Preferences.h"
#include "net/HttpUtils.h"
#include "presentation/Layouts.h"
#include "sandbox/core/HttpServer.h"
#include "tests/support/EngineTest.h"
#include "ui/PopupLayer.h"
#include "ui/WaitHost.h"

namespace zandrel {
namespace {

/// Writes down the hooks that it hears.
class Probe : public TransitionLayer {
public:
    using TransitionLayer::doHttpRequest;
    using TransitionLayer::moveTransitionIn;
    using TransitionLayer::moveTransitionOut;
    using TransitionLayer::noActionTransitionIn;
    using TransitionLayer::scaleShakeTransitionIn;
    using TransitionLayer::scaleTransitionIn;
    using TransitionLayer::scaleTransitionOut;
    using TransitionLayer::scaleTransitionOutAction;
    using TransitionLayer::TransitionLayer;

    // One word for each call, so a hook that is called twice or out of turn shows in the string.
    std::string hooks;

private:
    void onTransitionInBegin() override { hooks += "in "; }
    void onTransitionInFinish() override { hooks += "open "; }
    void onTransitionOutBegin() override { hooks += "out "; }
    void onTransitionOutFinish() override { hooks += "closed "; }
};

// Each number makes a class of its own with the same behaviour, which lets a test choose whether
// two pop-ups are of one class.
template <int Kind>
class Popup : public PopupLayer {
public:
    explicit Popup(int level) : PopupLayer(nullptr, level) {}

private:
    void ctor() override {
        registerEventListenr();
        open(add<Node>());
    }
};

using Transitions = EngineTest;

TEST_F(Transitions, EachCallsItsHooksAtItsStartAndEnd) {
    struct Case {
        std::function<void(Probe&, Node*)> start;
        double seconds;
        std::string first;
        std::string all;
    };
    const std::vector<Case> cases{
        {[](Probe& p, Node* n) { p.scaleTransitionIn(n); }, 0.35, "in ", "in open "},
        {[](Probe& p, Node* n) { p.scaleShakeTransitionIn(n); }, 0.3, "in ", "in open "},
        {[](Probe& p, Node* n) { p.moveTransitionIn(n); }, 0.25, "in ", "in open "},
        {[](Probe& p, Node* n) { p.noActionTransitionIn(n, false); }, 0.1, "in ", "in open "},
        {[](Probe& p, Node* n) { p.scaleTransitionOutAction(n); }, 0.3, "out ", "out closed "},
        {[](Probe& p, Node* n) { p.moveTransitionOut(n); }, 0.15, "out ", "out closed "},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.seconds);
        auto* probe = scene().add<Probe>();
        auto* panel = probe->add<Node>();
        panel->setSize({600, 400});
        test.start(*probe, panel);
        // Starting a transition calls no hook yet; the first one comes with the steps below.
        EXPECT_EQ(probe->hooks, "");

        step(test.seconds - 0.05);
        // Asked for in the middle of a running transition, this instant closing must be refused.
        // Otherwise its hooks would show up in the next check.
        probe->scaleTransitionOut(panel);
        EXPECT_EQ(probe->hooks, test.first);
        // Goes from 0.05 seconds before the end to 0.05 after it.
        step(0.1);
        EXPECT_EQ(probe->hooks, test.all);
        const bool isAtHome = panel->position() == Vec2() && panel->scale().x == 1 && panel->opacity() == 255;
        // After an opening the panel must be visible, in its place, at full size and opaque. After
        // a closing at least one of these must no longer hold.
        EXPECT_EQ(panel->isVisible() && isAtHome, test.first == "in ");
    }
}

TEST_F(Transitions, APressWhileALayerClosesReachesNeitherItNorWhatLiesBeneath) {
    struct Case {
        std::string name;
        std::function<void(Probe&, Node*)> close;
        double seconds;
    };
    const std::vector<Case> cases{
        {"sliding out", [](Probe& p, Node* n) { p.moveTransitionOut(n); }, 0.15},
        {"shrinking away", [](Probe& p, Node* n) { p.scaleTransitionOutAction(n); }, 0.3},
    };
    std::vector<std::string> heard;
    const auto listen = [&](Node& node, std::string name) {
        // Claims each press within the node and writes down its name, so the record tells which
        // node got the press.
        node.setTouchListener({.began =
                                   [&heard, name](const Touch&) {
                                       heard.push_back(name);
                                       return true;
                                   },
                               .withinBounds = true});
    };
    auto* lobby = scene().add<Node>();
    lobby->setSize({1920, 1080});
    listen(*lobby, "lobby");
    for (const auto& [name, close, seconds] : cases) {
        auto* layer = scene().add<Probe>();
        auto* panel = layer->add<Node>();
        panel->setSize({600, 400});
        listen(*panel, "panel");
        close(*layer, panel);
        // Where the panel has left, and on what is left of it, each a click of its own.
        for (const Vec2 point : {Vec2{100, 100}, Vec2{550, 100}}) {
            step(0.02);
            // Moves the time on but not the animation, so that the next tap is not taken for the
            // second half of a double click while the panel is still closing.
            clock.advance(1);
            tap(point);
        }
        // Takes the record and leaves it empty for the next check.
        EXPECT_THAT(std::exchange(heard, {}), ::testing::IsEmpty()) << name;
        step(seconds);
        EXPECT_EQ(layer->hooks, "out closed ") << name;
        clock.advance(1);
        // The layer is still in the scene, but once its closing has ended it must let presses
        // through to the lobby.
        tap({100, 100});
        EXPECT_THAT(std::exchange(heard, {}), ::testing::ElementsAre("lobby")) << name;
        layer->removeFromParent();
    }
    // An opening asked for before a closing's first step takes its place, and the layer takes presses again.
    auto* layer = scene().add<Probe>();
    auto* panel = layer->add<Node>();
    panel->setSize({600, 400});
    listen(*panel, "panel");
    layer->moveTransitionOut(panel);
    layer->scaleTransitionIn(panel);
    step(0.5);
    clock.advance(1);
    tap({100, 100});
    // The panel hears the press and the lobby beneath does not, so the closing that was replaced
    // no longer blocks anything.
    EXPECT_THAT(heard, ::testing::ElementsAre("panel"));
}

TEST_F(Transitions, APressAimedAtAPopupThatClosedByItselfReachesNothingBeneathForADoubleClicksTime) {
    /// A pop-up whose panel takes presses; a press that ends on it closes it.
    class Gift : public PopupLayer {
    public:
        explicit Gift(bool backdrop) : backdrop_(backdrop) {}

    private:
        void ctor() override {
            if (backdrop_) {
                // A listener without bounds covers the whole screen, so the pop-up takes presses
                // beside its panel as well.
                add<Node>()->setTouchListener({});
            }
            auto* panel = add<Node>();
            panel->setSize({600, 400});
            panel->setTouchListener({.ended = [this](const Touch&) { close(); }, .withinBounds = true});
            open(panel);
        }
        bool backdrop_;
    };
    struct Case {
        std::string name;
        bool backdrop = false;
        /// Where the pop-up is closed by a press, if it is.
        std::optional<Vec2> pressed;
        // Seconds from the closing of the pop-up to the next tap.
        double after;
        Vec2 point;
        // What the tile must have heard, which is nothing if the press is swallowed.
        std::vector<std::string> heard;
    };
    // The tile reaches out from under the panel, which ends at (600, 400).
    const std::vector<Case> cases{
        {.name = "by itself, at once", .after = 0.1, .point = {550, 350}, .heard = {}},
        {.name = "by itself, after a double click's time", .after = 0.6, .point = {550, 350}, .heard = {"tile"}},
        {.name = "by itself, beside it", .after = 0.1, .point = {650, 450}, .heard = {"tile"}},
        {.name = "by itself, over a backdrop", .backdrop = true, .after = 0.1, .point = {650, 450}, .heard = {}},
        {.name = "by a press elsewhere on it",
         .pressed = Vec2{100, 100},
         .after = 0.1,
         .point = {550, 350},
         .heard = {"tile"}},
    };
    std::vector<std::string> heard;
    auto* tile = scene().add<Node>();
    // The tile spans (500, 300) to (700, 500). The point (550, 350) lies on both tile and panel,
    // (650, 450) on the tile alone.
    tile->setPosition({500, 300});
    tile->setSize({200, 200});
    tile->setTouchListener({.began =
                                [&heard](const Touch&) {
                                    heard.emplace_back("tile");
                                    return true;
                                },
                            .withinBounds = true,
                            .claimsWhenOffered = true});
    for (const auto& test : cases) {
        const Weak<Gift> gift = scene().add<Gift>(test.backdrop);
        step(0.5);
        if (test.pressed) {
            tap(*test.pressed);
        } else {
            gift->close();
        }
        // The pop-up has to be gone here, since the time given in the case is counted from its
        // closing.
        ASSERT_FALSE(gift) << test.name;
        // Leaves one frame of the time for the tap itself.
        clock.advance(test.after - frameSeconds);
        tap(test.point);
        EXPECT_EQ(std::exchange(heard, {}), test.heard) << test.name;
        // Lets the time for swallowed presses run out, so that it does not reach into the next
        // case.
        clock.advance(1);
    }
}

TEST_F(Transitions, TheInstantFormsTakeOneFrameAndAMissingNodeIsRefused) {
    auto* probe = scene().add<Probe>();
    // Without a node nothing starts and no hook is called, so the string below holds only what the
    // next call brings.
    probe->scaleTransitionIn(nullptr);
    probe->noActionTransitionIn(probe);
    frame();
    EXPECT_EQ(probe->hooks, "open ");
    probe->scaleTransitionIn(probe, 0.15, true);
    // Checked before any frame has run: in this form the node does not start out faded.
    EXPECT_EQ(probe->opacity(), 255);
    frame();
    // This closing calls both its hooks within the call, without waiting for a frame.
    probe->scaleTransitionOut(probe);
    EXPECT_EQ(probe->hooks, "open in open out closed ");
}

TEST_F(Transitions, PopupsGiveWayOnlyToAnotherClassOneLevelUp) {
    auto* below = scene().add<Popup<1>>(2);
    auto* sameClass = scene().add<Popup<2>>(2);
    auto* twoBelow = scene().add<Popup<1>>(1);
    step(0.4);
    // Set by hand, so that its state below depends only on the pop-up opened next.
    twoBelow->setVisible(true);

    // A pop-up of the second class at level 3. Of the three, only the first is both of another
    // class and exactly one level lower. The second has the level but the same class, and the
    // third is another class but two levels down.
    const Weak above(scene().add<Popup<2>>(3));
    bool removed = false;
    above->setRemoveListener([&] { removed = true; });
    step(0.4);
    EXPECT_FALSE(below->isVisible());
    EXPECT_TRUE(sameClass->isVisible());
    EXPECT_TRUE(twoBelow->isVisible());

    above->animationRemove();
    // The pop-up that had given way comes back as soon as the one above it is removed, with no
    // step in between.
    EXPECT_TRUE(below->isVisible());
    EXPECT_TRUE(removed);
    EXPECT_FALSE(above);
}

TEST_F(Transitions, TheWaitOverlayIsAskedOfTheSceneForAsLongAsItIsThere) {
    struct Host : Node, WaitHost {
        void showPopWait() override { ++waits; }
        void dismissPopWait() override { --waits; }
        int waits = 0;
    };
    // This reference keeps the host alive after it leaves the scene, so its count can still be
    // read at the end.
    const auto host = create<Host>();
    auto* probe = scene().add<Probe>(scene().addChild(host));
    probe->showPopWait();
    host->removeFromParent();
    probe->dismissPopWait();
    // The first call reached the host. The second came after its removal and was not passed on, so
    // the count stays at one.
    EXPECT_EQ(host->waits, 1);
}

TEST_F(Transitions, AWebRequestEndsWithItsLayer) {
    // The handler never replies, so the request is still open when the layer goes. Port 0 lets the
    // system pick a free one.
    const HttpServer server(*reactor(), 0, [](const auto&, const auto&) {});
    auto* probe = scene().add<Probe>();
    probe->doHttpRequest(server.url(), "GET", "action=getuserinfo");
    EXPECT_EQ(HttpUtils::getInstance().requestCount(), 1U);
    probe->animationRemove();
    EXPECT_EQ(HttpUtils::getInstance().requestCount(), 0U);
}

TEST_F(Transitions, RelabellingSwitchesKeysAndMarkedPicturesBothWays) {
    // Only the first picture gets a Hindi form. The second has none and must keep its icon in both
    // languages.
    supply("hindi/txt_language_a_hi.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    supply("Texts.xml", R"(<layout><label name="key" text="dialog_cancel"/><label name="amount" text="wait_tip1"/>
        <image name="txt_language_a" src="icon:check"/><image name="txt_language_b" src="icon:close"/></layout>)");
    auto* layer = scene().add<Probe>();
    ExternalFun::loadRootCSBNew("Texts.csb", *layer);
    // The new text looks like a key, but it was set by code, so switching the language must leave
    // it as it is.
    layer->require<Label>("amount")->setText("dialog_confirm");
    const auto shownIn = [layer](bool english) {
        preferences().bLanguageEn = english;
        // The changed preference reaches the labels and pictures already loaded through this call.
        layer->updateLanguage();
        return std::vector{layer->require<Label>("key")->text(), layer->require<Label>("amount")->text(),
                           layer->require<Sprite>("txt_language_a")->pictureName(),
                           layer->require<Sprite>("txt_language_b")->pictureName()};
    };
    using ::testing::ElementsAre;
    EXPECT_THAT(shownIn(false), ElementsAre("रद्द करें", "dialog_confirm", "hindi/txt_language_a_hi.png", "icon:close"));
    // Switching back must bring the first icon again, so the layer has to remember the picture
    // that the Hindi one replaced.
    EXPECT_THAT(shownIn(true), ElementsAre("Cancel", "dialog_confirm", "icon:check", "icon:close"));
}

} // namespace
} // namespace zandrel
