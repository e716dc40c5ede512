/*
 * Drives the widgets as a player would, with taps, drags, typed text, keys and the wheel, and
 * checks the callbacks they raise and the layout that results. Widgets are put at the bottom left
 * corner of the scene, so touch points and expected boxes can be written as plain numbers. Changes
 * of layout are mostly read after a frame, and movement after a step of time. ListTest adds a
 * filled list to the shared fixture.
 */
#include "engine/widgets/Bars.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/WebView.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;

class WidgetsTest : public EngineTest {
protected:
    /// With its bottom left corner at the parent's.
    template <typename T>
    static T* put(Size size, Node& parent = scene()) {
        T* widget = parent.add<T>();
        // With this anchor and no position set, a widget of 100 by 100 covers 0 to 100 on both
        // axes of its parent.
        widget->setAnchor(anchor::bottomLeft);
        widget->setSize(size);
        return widget;
    }
    // Text and keys go to the stage, not to a widget, so they reach whichever input is being
    // edited.
    static void type(std::string_view text) { stage().input().text(text); }
    static void press(Key key) { stage().input().key(key); }

    int clicks = 0;
};

TEST_F(WidgetsTest, AClickIsAReleaseInsideAnEnabledButton) {
    // This lies under the button and also covers the point where the drag below ends. Neither that
    // release nor the tap on the disabled button may count as a click on it.
    put<Widget>({500, 500})->onClick([] { FAIL() << "touched through the button"; });
    auto* button = put<Button>({100, 100});
    std::vector<TouchPhase> phases;
    button->onClick([this] { ++clicks; });
    button->onTouch([&](TouchPhase phase) { phases.push_back(phase); });

    tap(*button);
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Ended));
    // The press starts on the button and is released outside its 100 by 100, so it ends as
    // Cancelled and makes no click.
    drag({50, 50}, {300, 300});
    EXPECT_EQ(phases.back(), TouchPhase::Cancelled);
    EXPECT_FALSE(button->isPressed());
    button->setEnabled(false);
    tap(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ACheckBoxMayRemoveItselfWhenItChanges) {
    auto* box = put<CheckBox>({100, 100});
    box->onClick([this] { ++clicks; });
    // The second tap unselects the box, which then removes itself inside its own callback. The box
    // must not be touched after that.
    box->onChange([box](bool selected) {
        if (!selected) {
            box->removeFromParent();
        }
    });
    tap(*box);
    EXPECT_TRUE(box->isSelected());
    tap(*box);
    EXPECT_EQ(scene().childCount(), 0);
    // Only the first tap counts: the change is reported before the click, and by then the second
    // tap's box is gone.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ASliderFollowsTheFingerWithinItsEnds) {
    auto* slider = put<Slider>({400, 20});
    float heard = -1;
    slider->onChange([&](float percent) { heard = percent; });
    // The touch at y 35 lies above the 20 high slider and still takes hold. 100 of 400 is 25
    // percent.
    tap({100, 35});
    EXPECT_EQ(heard, 25);
    EXPECT_EQ(slider->thumb().position().x, 100);
    // The finger ends far beyond the right end, so the value stops at 100.
    drag({100, 10}, {900, 300});
    EXPECT_EQ(heard, 100);
    EXPECT_EQ(slider->bar().width(), 400);
}

TEST_F(WidgetsTest, AnInputEditsAtItsCaretAndReportsEachStep) {
    auto* input = put<TextInput>({400, 80});
    std::vector<InputEvent> events;
    input->onEvent([&](InputEvent event) { events.push_back(event); });
    input->setMasked(true);
    tap(*input);
    // The caret stands after the c. Left and Backspace remove the middle letter whole, though it
    // takes several bytes, and leave "ac".
    type("aरc");
    press(Key::Left);
    press(Key::Backspace);
    press(Key::Home);
    // At the start of the text there is nothing to remove, so this raises no Changed event.
    press(Key::Backspace);
    press(Key::Enter);
    type("ignored");

    EXPECT_EQ(input->text(), "ac");
    EXPECT_EQ(input->textLabel().text(), "••");
    using enum InputEvent;
    // The two changes are the typing and the first Backspace. Enter gives Return and then Ended,
    // after which typing has no effect.
    EXPECT_THAT(events, ElementsAre(Began, Changed, Changed, Return, Ended));
}

TEST_F(WidgetsTest, AnInputThatKeepsTheKeyboardOnReturnTakesTheNextLine) {
    auto* input = put<TextInput>({400, 80});
    std::vector<InputEvent> events;
    input->onEvent([&](InputEvent event) {
        events.push_back(event);
        if (event == InputEvent::Return) {
            // Setting the text from code raises no Changed event, as the list of events below
            // shows.
            input->setText("");
        }
    });
    input->setKeepsKeyboardOnReturn(true);
    tap(*input);
    type("one");
    press(Key::Enter);
    type("two");
    EXPECT_TRUE(input->isEditing());
    EXPECT_EQ(input->text(), "two");
    // Tab ends the editing even though Return does not, and it raises no Return event.
    press(Key::Tab);
    type("lost");

    EXPECT_FALSE(input->isEditing());
    EXPECT_EQ(input->text(), "two");
    using enum InputEvent;
    EXPECT_THAT(events, ElementsAre(Began, Changed, Return, Changed, Ended));
}

TEST_F(WidgetsTest, PastedTextIsFilteredAndCut) {
    // Each case holds the mode, the pasted text and what is kept of it. Filtering comes before the
    // cut to six: "98 76-54x3210" first becomes 9876543210 and then 987654. The last case shows
    // that the limit counts characters and not bytes, and that a line break and an invalid byte
    // are dropped.
    const std::tuple<InputMode, const char*, const char*> cases[] = {
        {InputMode::Numeric, "98 76-54x3210", "987654"},
        {InputMode::Decimal, "₹1.2.5", "1.25"},
        {InputMode::Phone, "+91+ 2", "+912"},
        {InputMode::Email, "a b@रc", "ab@c"},
        {InputMode::Any,
         "न\nम\xff"
         "स्ते!!",
         "नमस्ते"},
    };
    for (const auto& [mode, pasted, kept] : cases) {
        auto* input = put<TextInput>({400, 80});
        input->setInputMode(mode);
        input->setMaxLength(6);
        // Inputs of earlier rounds stay in the scene, so each new one has to take over the
        // keyboard.
        input->beginEditing();
        type(pasted);
        EXPECT_EQ(input->text(), kept);
    }
}

class ListTest : public WidgetsTest {
protected:
    // The list is made by its member initialiser before this body runs. Thirty items of 100 in a
    // view of 400 let the offset run from 0 to 2600.
    ListTest() {
        for (int i = 0; i < 30; ++i) {
            put<Button>({400, 100}, list->content())->onClick([this] { ++clicks; });
        }
        frame();
    }

    ListView* list = put<ListView>({400, 400});
};

TEST_F(ListTest, ADragCancelsThePressAndCoastsToRest) {
    drag({200, 50}, {200, 250});
    const float released = list->offset();
    EXPECT_GE(released, 200);
    step(3);
    EXPECT_GT(list->offset(), released + 100);
    EXPECT_EQ(clicks, 0);
    // A list at rest must not keep a timer running.
    EXPECT_EQ(list->timerCount(), 0);

    // A move this small is still a tap and not a drag.
    drag({200, 200}, {203, 205});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListTest, ItSpringsBackAndHidesWhatIsOutOfView) {
    // Pulling down at the start drags the list past its end, so the offset turns negative until it
    // springs back.
    drag({200, 350}, {200, 50});
    EXPECT_LT(list->offset(), 0);
    step(1);
    EXPECT_EQ(list->offset(), 0);

    stage().input().wheel({200, 200}, {0, -2});
    EXPECT_EQ(list->offset(), 240);
    // At offset 240 the second button spans 440 to 540, so it lies under this touch but outside
    // the view of 400.
    tap({200, 450});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListTest, ScrollingByCodeSeesChangesOfTheSameFrame) {
    const auto first = create<Node>();
    first->setSize({400, 50});
    list->insertItem(first, 0);
    list->scrollToEnd();
    // No frame has passed since the insertion, yet the new item counts: 50 + 30 * 100 - 400 =
    // 2650.
    EXPECT_EQ(list->offset(), 2650);
    list->scrollToItem(3, Align::Start);
    // Item 3 comes after the 50 of the new item and two of 100.
    EXPECT_EQ(list->offset(), 250);
    list->removeAllItems();
    frame();
    EXPECT_EQ(list->offset(), 0);
}

TEST_F(WidgetsTest, AListOfWholeItemsCutsNoneInTwoAtItsStart) {
    auto* list = scene().add<ListView>(Direction::Horizontal);
    list->setAnchor(anchor::bottomLeft);
    list->setSize({1000, 100});
    list->content().setFlow({.kind = Flow::Kind::Row, .gap = {20, 0}});
    // Items need at least 300. Three with two gaps of 20 fit into 1000, so each is stretched to
    // (1000 - 40) / 3 = 320, and the fourth starts at 3 * 340 = 1020, just out of view. At 700 two
    // fit, at (700 - 20) / 2 = 340.
    list->setWholeItems(300);
    const auto fill = [&](int count) {
        list->removeAllItems();
        for (int i = 0; i < count; ++i) {
            list->addItem(create<Widget>())->setSize({300, 100});
        }
        frame();
    };
    const auto widths = [&] {
        std::vector<float> seen;
        for (const Node* item : list->items()) {
            seen.push_back(item->width());
        }
        return seen;
    };

    fill(10);
    EXPECT_THAT(widths(), ::testing::Each(320));
    EXPECT_EQ(list->item(3)->worldBox().x, 1020);
    list->setSize({700, 100});
    frame();
    EXPECT_THAT(widths(), ::testing::Each(340));
    EXPECT_EQ(list->item(2)->worldBox().x, 720);
    // Items that all fit keep their length.
    fill(2);
    EXPECT_THAT(widths(), ElementsAre(300, 300));
}

TEST_F(WidgetsTest, APageViewRestsOnAPageEvenAfterAResize) {
    auto* pages = put<PageView>({400, 400});
    for (int i = 0; i < 3; ++i) {
        pages->addItem(create<Widget>());
    }
    std::vector<std::size_t> heard;
    pages->onPageChange([&](std::size_t page) { heard.push_back(page); });
    frame();
    // The drag covers 150 of 400, less than half a page, and still turns to the next one.
    drag({350, 200}, {200, 200});
    step(1);
    EXPECT_EQ(pages->offset(), 400);
    // A page number beyond the last stops at the last page, which must still fill the view after
    // the resize.
    pages->scrollToPage(99, 0);
    pages->setSize({500, 400});
    frame();
    EXPECT_EQ(pages->item(2)->worldBox(), Rect(0, 0, 500, 400));
    EXPECT_THAT(heard, ElementsAre(1, 2));
}

TEST_F(WidgetsTest, TableCellsCanEachHaveALengthOfTheirOwn) {
    auto* table = put<TableView>({400, 250});
    table->setCellFactory([] {
        auto cell = create<Node>();
        cell->setSize({400, 100});
        return cell;
    });
    // These lengths take the place of the 100 that the factory gives its cells.
    table->setCellLengths([](std::size_t index) { return index % 2 == 0 ? 60.F : 150.F; });
    table->setCells(1000, [](Node& cell, std::size_t index) { cell.setTag(static_cast<int>(index)); });
    ASSERT_NE(table->cell(1), nullptr);
    EXPECT_EQ(table->cell(0)->worldBox(), Rect(0, 190, 400, 60));
    EXPECT_EQ(table->cell(1)->worldBox(), Rect(0, 40, 400, 150));
    // Cell 3 would start at 60 + 150 + 60 = 270, beyond the view of 250, so it is not made.
    EXPECT_EQ(table->cell(3), nullptr);

    // 500 pairs of cells lie before cell 1000, less one: each pair is 210 long.
    table->scrollToCell(501);
    ASSERT_NE(table->cell(501), nullptr);
    ASSERT_NE(table->cell(502), nullptr);
    EXPECT_EQ(table->cell(501)->worldBox(), Rect(0, 100, 400, 150));
    EXPECT_EQ(table->cell(502)->worldBox(), Rect(0, 40, 400, 60));
    EXPECT_EQ(table->cell(500), nullptr);
}

TEST_F(WidgetsTest, ATableMakesOnlyTheCellsInView) {
    auto* table = put<TableView>({400, 250});
    int made = 0;
    table->setCellFactory([&] {
        ++made;
        auto cell = create<Node>();
        cell->setSize({400, 100});
        return cell;
    });
    const auto fill = [](Node& cell, std::size_t index) { cell.setTag(static_cast<int>(index)); };
    table->setCells(10'000, fill);
    table->scrollToCell(5000);
    EXPECT_EQ(table->cell(5000)->tag(), 5000);
    EXPECT_EQ(table->cell(5000)->worldBox(), Rect(0, 150, 400, 100));
    EXPECT_EQ(table->cell(0), nullptr);
    // A view of 250 can touch at most four cells of 100, so the jump to cell 5000 must reuse cells
    // made for the start.
    EXPECT_LE(made, 4);

    // A change inside a cell lays the table out again, but does not fill the cells again.
    table->cell(5000)->setTag(-5);
    table->cell(5001)->setSize({300, 100});
    frame();
    EXPECT_EQ(table->cell(5000)->tag(), -5);

    table->setReversed(true);
    table->setCells(2, fill);
    EXPECT_EQ(table->cell(0)->tag(), 0);
    // Reversed, the table starts at its bottom edge.
    EXPECT_EQ(table->cell(0)->worldBox().y, 0);
}

TEST_F(WidgetsTest, RichTextWrapsRunsAndPicturesAtItsWidth) {
    // The width has room for "one two three" but not for "four", which therefore wraps although it
    // belongs to the same run as "three".
    auto* rich = put<RichText>({measureText("one two three", {}).width + 10, 0});
    rich->addText({"one two "});
    rich->addText({"three four"});
    const auto* picture = rich->addImage("icon:star", 30);
    rich->addText({"\nfive"});
    frame();

    std::vector<std::string> texts;
    for (const auto* child : rich->children()) {
        if (const auto* label = dynamic_cast<const Label*>(child)) {
            texts.push_back(label->text());
            EXPECT_LE(label->boundingBox().right(), rich->width());
        }
    }
    EXPECT_THAT(texts, ElementsAre("one two ", ::testing::StartsWith("three"), "four", "five"));
    // The picture follows "four" on the second line, so it starts where that word ends.
    EXPECT_NEAR(picture->boundingBox().x, measureText("four", {}).width, 0.1);
    EXPECT_NEAR(rich->height(), 3 * measureText("x", {}).height, 0.1);
}

TEST_F(WidgetsTest, AWebViewHandsOnlyWebAddressesToTheBrowser) {
    std::vector<std::string> opened;
    std::vector<bool> outcomes;
    // The comma lets the lambda note the address and still return true.
    WebView::setBrowser([&](const std::string& url) { return opened.push_back(url), true; });
    auto* view = put<WebView>({100, 100});
    view->onLoad([&](bool outcome) { outcomes.push_back(outcome); });
    view->loadUrl("https://example.com/pay");
    // This address never reaches the browser, but the view still reports an outcome, false.
    view->loadUrl("file:///etc/passwd");
    frame();
    EXPECT_THAT(opened, ElementsAre("https://example.com/pay"));
    EXPECT_THAT(outcomes, ElementsAre(true, false));
}

} // namespace
} // namespace zandrel
