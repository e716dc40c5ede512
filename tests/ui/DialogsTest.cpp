/*
 * Opens the dialogs and waiting overlays on a test scene, presses their buttons or the space
 * beside them, and checks which answers arrive. The fixture's callback gathers the answers in a
 * list, so a test sees their order as well as any answer given twice. Dialogs are held through
 * weak references, which turn false once the scene has let go of them. Time passes only by steps,
 * which is how countdowns and time-outs of many seconds are tried.
 */
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Language.h"
#include "foundation/Preferences.h"
#include "tests/support/EngineTest.h"
#include "ui/BackKeyStep.h"
#include "ui/BootQueryDialog.h"
#include "ui/ClientPopWait.h"
#include "ui/PayTip.h"
#include "ui/QueryInfoDialog.h"
#include "ui/QueryInfoImageDlg.h"
#include "ui/WaitHost.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// A point in a corner of the screen, beside the panels.
constexpr Vec2 outside{20, 20};

class Dialogs : public EngineTest {
protected:
    /// The dialog, once it has opened.
    template <typename T, typename... Args>
    Weak<T> open(Args... args) {
        auto* dialog = scene().add<T>(args...);
        // Lets the opening run to its end, so that the presses that follow meet a dialog at rest.
        step(0.3);
        return dialog;
    }
    // Searches the whole scene. With several dialogs open, a test asks the dialog itself for its
    // button instead.
    void press(std::string_view name) { tap(*scene().require(name)); }
    static std::string textOf(std::string_view name) { return scene().require<Label>(name)->text(); }

    std::vector<bool> answers;
    std::function<void(bool)> record = [this](bool confirmed) { answers.push_back(confirmed); };
};

TEST_F(Dialogs, AQuestionIsAnsweredOnceAndThenGoes) {
    for (const auto* button : {"btn_sure", "btn_cancel"}) {
        const auto dialog = open<QueryDialog>("Leave?", record);
        press(button);
        // Neither the second press nor the touch beside the panel may add an answer while the
        // dialog is closing.
        press(button);
        tap(outside);
        step(0.1);
        EXPECT_FALSE(dialog);
    }
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(Dialogs, ThePayTipNamesWholeRupeesAndActsOnlyOnAYes) {
    int shopOpenings = 0;
    for (const auto* button : {"btn_cancel", "btn_sure"}) {
        // The digit separator makes this 15050, an amount in hundredths of a rupee. The text names
        // 150 and leaves out the 50.
        ExternalFun::showPayTip(
            scene(), [&] { ++shopOpenings; }, 150'50);
        step(0.3);
        EXPECT_EQ(textOf("txt_content"), "You need ADD CASH ₹150 to bet!");
        press(button);
        step(0.3);
    }
    EXPECT_EQ(shopOpenings, 1);
}

TEST_F(Dialogs, ATouchBesideThePanelAnswersNoOnlyIfAllowed) {
    const auto dialog = open<BootQueryDialog>("Retry?", record);
    // A press on the panel's own text is not one beside it and must not count as an answer.
    press("txt_content");
    dialog->setCanTouchOutside(false);
    tap(outside);
    EXPECT_THAT(answers, IsEmpty());
    dialog->setCanTouchOutside(true);
    tap(outside);
    EXPECT_THAT(answers, ElementsAre(false));
}

TEST_F(Dialogs, ANoticeHasOneCentredButtonAndTheBackKeyDoesNotAnswerIt) {
    const auto dialog = open<QueryDialog>("Done", record, 40, QueryDialog::QUERY_SURE);
    EXPECT_FALSE(dialog->require("btn_cancel")->isVisible());
    EXPECT_NEAR(dialog->require("btn_sure")->worldBox().center().x, 960, 1);
    // Closing it this way takes the dialog out at once and does not call the callback.
    dialog->animationRemove();
    EXPECT_FALSE(dialog);
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(Dialogs, OverATableTheBackKeyAnswersTheFrontQuestionAsItsCancelAndLeavesANoticeOpen) {
    std::vector<std::string> heard;
    const auto hear = [&](const char* who) {
        return [&heard, who](bool yes) { heard.push_back(fmt::format("{} {}", who, yes)); };
    };
    const Weak<QueryDialog> below = open<QueryDialog>("Drop?", hear("question"));
    const Weak<QueryInfoDialog> notice =
        open<QueryInfoDialog>("Room closed", hear("notice"), QueryInfoDialog::QUERY_SURE);
    // The hidden dialog was opened last and lies in front, but the back key has to pass over it.
    open<QueryDialog>("Hidden?", hear("hidden"))->setVisible(false);

    // The notice takes the key, so nothing beneath it sees it, but it stays open and gives no
    // answer. Only after its button is pressed does the key reach the question, which hears a no.
    EXPECT_TRUE(offerBackKey(scene()));
    EXPECT_TRUE(notice);
    EXPECT_THAT(heard, IsEmpty());
    tap(*notice->require("btn_sure"));
    EXPECT_TRUE(offerBackKey(scene()));
    EXPECT_THAT(heard, ElementsAre("notice true", "question false"));
    EXPECT_FALSE(offerBackKey(scene())) << "a question that is closing, and one that is hidden, let the key go on";
    step(0.5);
    EXPECT_FALSE(below);
}

TEST_F(Dialogs, AMessageMayBeAKeyOrAServersOwnWords) {
    preferences().bLanguageEn = false;
    EXPECT_EQ(open<QueryDialog>("wait_tip1")->require<Label>("txt_content")->text(), "कृपया प्रतीक्षा करें");
    // This is no known key, so it is shown as it stands. Its placeholders must not be filled in,
    // and it must not be listed as a missing key.
    EXPECT_EQ(open<QueryDialog>("Room {0} %s")->require<Label>("txt_content")->text(), "Room {0} %s");
    EXPECT_THAT(missingTextKeys(), IsEmpty());
}

TEST_F(Dialogs, AVeryLongMessageLeavesTheButtonsOnTheScreen) {
    std::string message;
    while (message.size() < 3000) {
        message += "The server has a lot to say. ";
    }
    const auto question = open<QueryDialog>(message, record);
    const Rect screen({}, stage().visibleSize());
    EXPECT_TRUE(screen.contains(question->require("btn_sure")->worldBox().origin()));
    question->removeFromParent();
    // A press where a dialog that went by itself lay reaches nothing for a double click's time.
    clock.advance(1);

    const auto info = open<QueryInfoDialog>(message, record);
    // The text scrolls inside this dialog, so its length does not push the button away.
    EXPECT_GT(info->require<ListView>("scroll_text")->maxOffset(), 0);
    // Nobody has allowed touches outside for this dialog, so the only answer comes from the
    // button.
    tap(outside);
    press("btn_sure");
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_FALSE(info);
}

TEST_F(Dialogs, TheCountdownBelongsToOneDialogAndEndsWithIt) {
    const auto first = open<QueryInfoDialog>("Paying");
    const auto second = open<QueryInfoDialog>("Paying");
    first->initTimer();
    second->initTimer();
    step(1);
    // The first dialog already has the countdown, so the second one's call starts nothing and its
    // field stays empty.
    EXPECT_EQ(second->require<Label>("txt_time")->text(), "");
    second->removeFromParent();
    step(1);
    // Two seconds have passed since the start at 120. Removing the second dialog has not stopped
    // the first one's count.
    EXPECT_EQ(textOf("txt_time"), "118s");

    first->removeFromParent();
    // The countdown became free when its dialog went, so a new dialog can start one from the
    // beginning.
    open<QueryInfoDialog>("Paying")->initTimer();
    // Two seconds more than the whole countdown, to show that it stops at zero.
    step(122);
    EXPECT_EQ(textOf("txt_time"), "0s");
}

TEST_F(Dialogs, TheMessageStyleLeavesOutAnEmptyBlock) {
    const auto dialog = open<QueryInfoDialog>("gone");
    dialog->initMessageStyle("", "It is on its way.");
    // The empty first block makes no item, so the list has one entry and not a blank one above it.
    EXPECT_EQ(dialog->require<ListView>("scroll_text")->itemCount(), 1U);
    EXPECT_EQ(textOf("scroll_text/txt_block"), "It is on its way.");
}

TEST_F(Dialogs, TheImageDialogAnswersOnce) {
    const auto dialog = open<QueryInfoImageDlg>("Please update", "New version", record);
    dialog->setCanTouchOutside(false);
    tap(outside);
    press("btn_sure");
    press("btn_sure");
    step(0.1);
    EXPECT_FALSE(dialog);

    open<QueryInfoImageDlg>("Please update", "New version", record);
    // Unlike the first dialog, this one still has its default, under which a touch outside counts
    // as a no.
    tap(outside);
    EXPECT_THAT(answers, ElementsAre(true, false));
}

struct WaitingScene : Node, WaitHost {
    void showPopWait() override { overlay = create<PopWait>()->show(*this); }
    void dismissPopWait() override { overlay->dismiss(); }
    // The overlay belongs to the scene; this reference only tells whether it is still there.
    Weak<PopWait> overlay;
};

TEST_F(Dialogs, TheBusyOverlayBlocksTouchesUntilTheSharedTimeOut) {
    open<QueryDialog>("Leave?", record);
    auto* host = scene().add<WaitingScene>();
    for (const double seconds : {8, 20}) {
        host->showPopWait();
        // The time-out is set after the overlay has come up, so it holds only for the next one.
        // The first overlay goes after 8 seconds, the second after 20. Each is looked at 0.2
        // seconds before its end and 0.1 after.
        PopWait::setTimeOut(20);
        step(seconds - 0.2);
        press("btn_sure");
        EXPECT_TRUE(host->overlay);
        step(0.3);
        EXPECT_FALSE(host->overlay);
    }
    host->overlay = create<PopWait>(true)->showWithNoTimeout(*host);
    // Longer than the shared 20 seconds, which must not end this overlay.
    step(21);
    press("btn_sure");
    EXPECT_TRUE(host->overlay);
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(Dialogs, TheReconnectOverlayCountsOnBelowZeroButShowsNoLess) {
    std::vector<int> ticks;
    auto* overlay = scene().add<ReConnectPopWait>(2, [&](int left) { ticks.push_back(left); });
    EXPECT_THAT(textOf("txt_waittip"), EndsWith("... 10"));
    step(1.1);
    EXPECT_THAT(textOf("txt_waittip"), EndsWith("... 01"));
    step(2);
    EXPECT_THAT(textOf("txt_waittip"), EndsWith("... 00"));
    overlay->removeFromParent();
    step(2);
    // Three ticks fall into the first 3.1 seconds. The last is -1 while the text stays at 00, and
    // the two seconds after the removal add none.
    EXPECT_THAT(ticks, ElementsAre(1, 0, -1));
}

} // namespace
} // namespace zandrel
