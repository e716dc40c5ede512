/*
 * Drives the screen helpers against a small form built from markup and looks at the resulting
 * nodes. The fixture supplies the markup first and then adds the form, whose `ctor` loads it, so
 * that order has to stay. Callbacks under test mostly end in `Form::submit`, and the count it
 * keeps shows how often they ran. Time moves through `step`, and tests that resize the window
 * under a showing toast call `frame` before they measure again.
 */
#include "engine/scene/Audio.h"
#include "engine/scene/Box.h"
#include "engine/scene/Label.h"
#include "engine/scene/Progress.h"
#include "foundation/Settings.h"
#include "presentation/Animations.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/SpineObj.h"
#include "presentation/Toast.h"
#include "presentation/TouchFilter.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using namespace ExternalFun;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class Form : public Node {
public:
    void submit() { ++submitted; }

    Widget* root = nullptr;
    int submitted = 0;

private:
    void ctor() override { root = loadRootCSBNew("Form.csb", *this); }
};

class ScreenHelpers : public EngineTest {
protected:
    ScreenHelpers() {
        // Loading "Form.csb" finds this text supplied as "Form.xml". The buttons sit inside `box`,
        // not directly under the root, which the path test depends on.
        supply("Form.xml", R"(<layout><mask/><column name="box">
            <button name="ok" size="200"/><button name="no" size="200"/><input name="phone" w="300" h="30"/>
            </column></layout>)");
        form = scene().add<Form>();
        frame();
    }

    // Looked up anew at each call, because one toast replaces another and a kept pointer would go
    // stale. Null means that none is showing.
    static Node* toast() { return scene().childByName("toast_bg"); }

    Form* form;
};

TEST_F(ScreenHelpers, ALayoutCoversAWideScreenAndATurnedOne) {
    stage().setWindowSize({2340, 1080});
    EXPECT_EQ(loadRootCSBNew("Form.csb", scene())->require("mask")->worldBox(), Rect(0, 0, 2340, 1080));
    // The portrait load swaps the sides: a 2340 by 1080 window gives a layout of 1080 by 2340.
    EXPECT_EQ(loadRootCSBNew_portrait("Form.csb", scene())->size(), Size(1080, 2340));
}

TEST_F(ScreenHelpers, BoundButtonsClickAndCallMethodsOrCallables) {
    int sounds = 0;
    const auto listening = audio().onPlay.connect([&](std::string_view) { ++sounds; });
    // The order of taps matters to the sum: one submit and then times ten gives 10, while the
    // reverse would give 0 * 10 + 1 = 1.
    bindButtons(*form->root, {{"ok", &Form::submit}, {"no", [this] { form->submitted *= 10; }}});
    tap(*form->require("ok"));
    tap(*form->require("no"));
    EXPECT_EQ(form->submitted, 10);
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(form->require("no")->tag(), 101);
    EXPECT_ANY_THROW(bindButtons(*form->root, {{"typo", &Form::submit}}));
    // This freshly loaded tree has an `ok` button but no `Form` above it, so there is no object to
    // call the method on.
    EXPECT_THROW(bindButtons(*loadCSB("Form.csb"), {{"ok", &Form::submit}}), std::logic_error);
}

TEST_F(ScreenHelpers, APathNamesDirectChildrenAndAClickIsNotRepeatedAtOnce) {
    EXPECT_THAT([&] { findByPath(*form->root, "/box"); }, ThrowsMessage<std::exception>(StrEq("invalid signature!")));
    // `ok` exists, but one level down in `box`; the search does not descend by itself. The path
    // used next also shows that a trailing slash is accepted.
    EXPECT_THAT([&] { findByPath(*form->root, "ok"); }, ThrowsMessage<std::exception>(StrEq("can not find ok")));

    const auto& ok = funAddChildListener(*form->root, "box/ok/", [this](Widget&) { form->submit(); });
    tap(ok);
    // Comes with no time passed since the first tap and is dropped; the one after 0.2 seconds
    // counts, which makes two.
    tap(ok);
    step(0.2);
    tap(ok);
    EXPECT_EQ(form->submitted, 2);
}

TEST_F(ScreenHelpers, ToastsReplaceEachOtherAndWaitAnew) {
    showToast("too short", 0.5);
    showToast("", 2);
    EXPECT_EQ(toast(), nullptr);

    showToast("one\ntwo\nthree", 1);
    EXPECT_EQ(toast()->height(), 84 + toast()->require("toast_lab")->height());
    step(1.2);
    // The second toast starts its own clock 1.2 seconds in. It is fully opaque at 0.9 seconds and
    // gone at 1.6; on the first one's clock it would have ended before the check at 2.1.
    showToast("second", 1);
    step(0.9);
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(toast()->require<Label>("toast_lab")->text(), "second");
    EXPECT_EQ(toast()->size(), Size(1920, 84));
    EXPECT_EQ(toast()->opacity(), 255);
    step(0.7);
    EXPECT_EQ(toast(), nullptr);
}

TEST_F(ScreenHelpers, AToastFollowsTheWindowWhileItShows) {
    // Across the screen, with its middle at three tenths of its height.
    const auto expectPlate = [](float width, float middle) {
        const Rect plate = toast()->worldBox();
        EXPECT_EQ(plate.x, 0);
        EXPECT_EQ(plate.width, width);
        EXPECT_NEAR(plate.y + plate.height / 2, middle, 0.01);
    };
    showToast("receive success", 2);
    stage().setWindowSize({2340, 1080});
    frame();
    // Three tenths of 1080 is 324.
    expectPlate(2340, 324);
    stage().setWindowSize({1440, 1080});
    frame();
    // A window narrower than the design keeps the width of 1920 and gains height: 1920 * 1080 /
    // 1440 = 1440, of which three tenths is 432.
    expectPlate(1920, 432);
    // One that a turned screen shows stays across its width.
    ExternalFun::showToast_portrait("receive success", 2);
    stage().setWindowSize({1920, 1080});
    frame();
    // The turned screen is 1080 wide and 1920 high, so the middle lies at 0.3 * 1920 = 576.
    expectPlate(1080, 576);
}

TEST_F(ScreenHelpers, AToastsPlateHidesWhatLiesBeneathIt) {
    form->removeFromParent();
    scene().add<ColorLayer>(Color::hex(0x3b1d6e));
    // A button's bright title just where toasts show.
    auto* beneath = scene().add<Label>("Change table", TextStyle{.size = 44});
    beneath->setPosition(960, 324);
    showToast("receive success", 2);
    step(0.5);
    // The two captures differ only in the title's visibility, with no step between them, so any
    // difference in a pixel is the title showing through.
    const auto shown = backend().capture();
    beneath->setVisible(false);
    const auto without = backend().capture();

    const Rect plate = toast()->worldBox();
    int worst = 0;
    // Samples every second unit and stays 2 units inside the plate, so that its edges do not
    // count.
    for (float y = plate.y + 2; y < plate.y + plate.height - 2; y += 2) {
        for (float x = plate.x + 2; x < plate.x + plate.width - 2; x += 2) {
            const Color a = shown.at({x, y});
            const Color b = without.at({x, y});
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 2) << "the title beneath shows through the plate";
}

TEST_F(ScreenHelpers, OneTouchFilterBlocksUntilDismissedOrTimedOut) {
    bindButtons(*form->root, {{"ok", &Form::submit}});
    const auto& ok = *form->require("ok");
    popupTouchFilter();
    popupTouchFilter(1, false, "busy");
    // Three seconds on, touches are still blocked although the second call named one second: its
    // flag is false. A single dismiss then clears both calls.
    step(3);
    tap(ok);
    EXPECT_NE(toast(), nullptr);
    dismissTouchFilter();
    tap(ok);
    EXPECT_EQ(form->submitted, 1);

    // With the flag true the filter ends by itself: the tap at once is swallowed, the one after a
    // second raises the count to 2.
    popupTouchFilter(1, true);
    tap(ok);
    step(1);
    tap(ok);
    EXPECT_EQ(form->submitted, 2);
}

TEST_F(ScreenHelpers, AnEditBoxTakesItsOptions) {
    auto* box =
        replaceEditBox(*form->require<TextInput>("phone"), {.maxLen = 3, .endFunc = [this] { form->submit(); }});
    box->beginEditing();
    box->setText("12345");
    box->endEditing();
    EXPECT_EQ(box->text(), "123");
    // The markup asks for a height of 30; the replacement box comes out at 40.
    EXPECT_EQ(box->height(), 40);
    EXPECT_EQ(form->submitted, 1);
}

TEST_F(ScreenHelpers, OnlyTheSmallIphoneKeepsItsWebViewAsItIs) {
    stage().setWindowSize({960, 640});
    EXPECT_TRUE(visibleWebView(form, false));
    settings().platform = Platform::Ios;
    // Same window, other platform: the call now returns false and ignores the request to show, so
    // the form stays hidden from the call before.
    EXPECT_FALSE(visibleWebView(form, true));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ScreenHelpers, OnlyAClockThatRunsOutCallsBack) {
    HeadClockOptions options{.picture = "wait_res.png", .tag = 1, .duration = 2, .onEnd = [this] { form->submit(); }};
    // The weak handle turns empty once the clock is gone, so it can be tested after the node has
    // ended.
    const Weak running(CreateHeadClock(scene(), options));
    options.tag = 2;
    CreateHeadClock(scene(), options);
    step(1);
    EXPECT_NEAR(running->percent(), 50, 2);
    // Removing the second clock halfway must not run its `onEnd`; otherwise the count would end at
    // 2.
    RemoveHeadClock(2, &scene());
    step(1.1);
    EXPECT_FALSE(running);
    EXPECT_EQ(form->submitted, 1);
}

TEST_F(ScreenHelpers, ACountEndsExactlyOnItsValue) {
    auto* label = scene().add<Label>();
    rollNum(*label, 100, {.onEnd = [this] { form->submit(); }, .prefix = "+"});
    step(0.4);
    // `std::stoi` accepts a leading plus sign, so the prefix does not disturb the reading.
    EXPECT_NEAR(std::stoi(label->text()), 50, 5);
    step(0.6);
    EXPECT_EQ(label->text(), "+100");
    EXPECT_EQ(form->submitted, 1);
}

TEST_F(ScreenHelpers, ASkeletonReportsEachRoundAndMayEndItselfFromAnEvent) {
    supply("hand.json", R"({"bones": [{"name": "arm"}],
        "clips": {"animation": {"bones": {"arm": {"y": [[0, 0], [1, 20]]}}, "events": [[0.5, "tap"]]}}})");
    const Weak hand(addSpineWithCustomNode("hand", scene(), {.loop = true, .onComplete = [this] { form->submit(); }}));
    // The clip lasts one second, so 2.2 seconds hold two full rounds and leave the third at 0.2.
    // The next half second passes the event at 0.5, whose callback destroys the node while it is
    // still playing.
    step(2.2);
    EXPECT_EQ(form->submitted, 2);
    hand->setEventCallback([&] { hand->destroy(); });
    step(0.5);
    EXPECT_FALSE(hand);
}

TEST_F(ScreenHelpers, ATimelineNodeGoesAfterPlayingOnce) {
    supply("Flash.xml", R"(<layout size="0"><timeline fps="60"><track node="." property="opacity" keys="0:0 30:255"/>
        <clip name="flash" from="0" to="30"/></timeline></layout>)");
    const Weak node(scene().addChild(newTimelineToNode("Flash.csb")));
    node->playAnimation("flash", false, [this] { form->submit(); });
    // Frames 0 to 30 at 60 a second last 0.5 seconds: the node is there at 0.4 and has removed
    // itself by 0.6.
    step(0.4);
    EXPECT_TRUE(node);
    step(0.2);
    EXPECT_FALSE(node);
    EXPECT_EQ(form->submitted, 1);
}

} // namespace
} // namespace zandrel
