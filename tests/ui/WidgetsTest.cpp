/*
 * Taps widgets by name in a test scene, lets time pass, and compares the nodes, pictures and
 * callback reports that result. press lets a frame pass before each tap, while step covers longer
 * stretches, for animations and for a keypad that is going away. Callbacks mostly write into lists
 * local to the test, whose order is then checked. They hold those locals by reference, so no
 * widget may report once the test body has ended.
 */
#include "engine/layout/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SandboxTest.h"
#include "ui/AnimationMgr.h"
#include "ui/AnimationNumberLabel.h"
#include "ui/DropItem.h"
#include "ui/InputLabel.h"
#include "ui/UIPageViewIndicator.h"
#include "ui/UiBase.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;

class Widgets : public WithSandbox<EngineTest> {
protected:
    // The frame comes before the tap, not after it: what the previous tap made can then be found,
    // and the checks that follow see just what the last tap left.
    void press(std::initializer_list<const char*> names) {
        for (const auto* name : names) {
            frame();
            tap(*scene().require(name));
        }
    }
    // Reads the number back as it is drawn. The cells run from the last character to the first, so
    // each goes in at the front. It is the one after the prefix in the picture's name, at position
    // 10 - 1 = 9, because std::size counts the literal's closing null.
    static std::string digitsOf(const AnimationNumberLabel& label) {
        std::string digits;
        for (auto* cell : label.children().front()->children()) {
            if (cell->isVisible()) {
                digits.insert(0, dynamic_cast<Sprite&>(*cell).pictureName(), std::size("num_gold_") - 1, 1);
            }
        }
        return digits;
    }
};

TEST_F(Widgets, TheKeypadEditsAFieldAndGoesWithIt) {
    auto* form = scene().addChild(
        buildNode("<column w='600' pad='500 0'><input name='code' maxLength='3'/><input name='next'/></column>"));
    form->setPosition(960, 600);
    form->layoutNow();
    // Taken before the field is replaced, to show later that the new label stands in exactly the
    // same place.
    const Rect place = form->require("code")->worldBox();
    auto* input = ExternalFun::replaceInputLabel(*form->require<TextInput>("code"));
    std::vector<std::string> reports;
    input->setInputChangedCallback([&](InputLabel&, const std::string& text) { reports.push_back(text); });
    input->setInputEndedCallback([&](InputLabel&) { reports.emplace_back("end"); });

    frame();
    EXPECT_EQ(scene().find("Keyboard"), nullptr) << "the keypad is made at the first tap";
    // The 9 brings no report, since 107 already fills a field of maxLength 3. The delete after it
    // takes off the 7.
    press({"code", "Button_del", "Button_1", "Button_0", "Button_7", "Button_9", "Button_del", "Button_ok"});
    EXPECT_THAT(reports, ElementsAre("", "", "1", "10", "107", "10", "end"));
    EXPECT_EQ(input->worldBox(), place);
    EXPECT_FALSE(scene().require("Keyboard")->isVisible());

    press({"code"});
    // The keypad is open at this point and has to leave with its field at once, with no frame in
    // between.
    form->removeFromParent();
    EXPECT_EQ(scene().find("Keyboard"), nullptr);
}

TEST_F(Widgets, ATapBesideTheKeypadEndsTheInputAndReachesNoOtherField) {
    auto* form =
        scene().addChild(buildNode("<column w='600' gap='40'><input name='code'/><input name='next'/></column>"));
    form->setPosition(960, 900);
    form->layoutNow();
    std::vector<std::string> heard;
    for (const auto* name : {"code", "next"}) {
        auto* input = ExternalFun::replaceInputLabel(*form->require<TextInput>(name));
        input->setInputBeganCallback([&heard, name] { heard.push_back(std::string("began ") + name); });
        input->setInputEndedCallback([&heard, name](InputLabel&) { heard.push_back(std::string("ended ") + name); });
    }
    press({"code", "Button_4"});
    // If the pad covered the other field, the next tap would hit the pad and prove nothing about
    // taps beside it.
    ASSERT_FALSE(scene().require("Image_1")->worldBox().intersects(form->require("next")->worldBox()))
        << "the other field lies beside the pad";
    press({"next"});
    EXPECT_THAT(heard, ElementsAre("began code", "ended code"));
    EXPECT_FALSE(scene().require("Keyboard")->isVisible());
    EXPECT_EQ(scene().require<InputLabel>("code")->getText(), "4");

    // Once the keypad has gone, the same tap begins the other field.
    step(1);
    press({"next"});
    EXPECT_THAT(heard, ElementsAre("began code", "ended code", "began next"));
    EXPECT_EQ(std::ranges::count_if(scene().children(),
                                    [](const Node* node) { return node->name() == "Keyboard" && node->isVisible(); }),
              1);
}

TEST_F(Widgets, ASelectorReportsChoicesButNotRefills) {
    std::vector<int> rows;
    const auto note = [&](int row) { rows.push_back(row); };
    auto* drop = scene().add<DropItem>(DropData{.radios = {"a", "b", "c"}, .index = 3, .callback = note});
    drop->setPosition(500, 700);
    press({"btn_defult"});
    tap(*drop->require<ListView>("list_select")->item(0));
    EXPECT_FALSE(drop->require("list_select")->isVisible());

    drop->reSetData({.radios = {"x", "y"}, .index = 2, .callback = note});
    // The index counts from one, so 2 of x and y shows y.
    EXPECT_EQ(drop->require<Label>("text_show")->text(), "y");
    drop->setEnabled(false);
    press({"btn_defult"});
    EXPECT_FALSE(drop->require("list_select")->isVisible());
    drop->setEnabled(true);
    EXPECT_THAT(rows, ElementsAre(1, 2));
}

TEST_F(Widgets, ASelectorsRowsAre55ApartInAListOfAtMostFiveRowsThatScrollsFromFourOptions) {
    struct Case {
        int options;
        std::optional<float> width;
        Size list;
        float rowWidth;
        bool scrolls;
    };
    // Two or three options get a list as high as their rows, 3 * 55 = 165, but four already get
    // five rows, 275. Four rows need 220 and fit, so nothing scrolls; 14 need 770 and do.
    for (const Case& test : {Case{3, 300, {300, 165}, 300, false}, Case{4, 300, {300, 275}, 300, false},
                             Case{14, 300, {300, 275}, 300, true}, Case{2, std::nullopt, {340, 110}, 200, false}}) {
        DropData data{.radios = {}, .width = test.width};
        for (int option = 1; option <= test.options; ++option) {
            data.radios.push_back(std::to_string(option));
        }
        auto* drop = scene().add<DropItem>(std::move(data));
        drop->setPosition(500, 900);
        press({"btn_defult"});
        auto* list = drop->require<ListView>("list_select");
        EXPECT_EQ(std::pair(list->width(), list->height()), std::pair(test.list.width, test.list.height))
            << test.options;
        EXPECT_EQ(list->maxOffset() > 0, test.scrolls) << test.options;
        const Rect first = list->item(0)->worldBox();
        const Rect second = list->item(1)->worldBox();
        // y grows upwards, so the first row has the larger one.
        EXPECT_FLOAT_EQ(first.y - second.y, 55) << test.options;
        EXPECT_EQ(std::pair(first.width, first.height), std::pair(test.rowWidth, 55.F)) << test.options;
        const auto* text = list->item(0)->require<Label>("txt_option");
        EXPECT_FLOAT_EQ(text->style().size, 35) << test.options;
        EXPECT_FLOAT_EQ(text->worldBox().height, 53) << test.options;
        // Every selector names its button alike, and the next case has to tap its own.
        drop->removeFromParent();
    }
    auto* titled = scene().add<DropItem>(DropData{.radios = {"a"}, .title = "Type"});
    EXPECT_FLOAT_EQ(titled->require<Label>("txt_caption")->style().size, 35) << "the caption's size too";
}

TEST_F(Widgets, ANumberCountsEvenlyAndCompletesOnce) {
    auto* label = scene().add<AnimationNumberLabel>();
    int completions = 0;
    label->setAnimationCompletionHandler([&] { ++completions; });
    // Counts from 0 to 1234 in two seconds, so after one it shows 1234 / 2 = 617. The next step
    // runs past the end, where the number must stay.
    label->setNumber(1234, 2);
    EXPECT_EQ(digitsOf(*label), "0.00");
    EXPECT_FLOAT_EQ(label->children().front()->position().x, 5.5F * label->getUnitMaxSize().width);
    step(1);
    EXPECT_EQ(digitsOf(*label), "617.00");
    step(2);
    EXPECT_EQ(digitsOf(*label), "1234.00");

    // The second value is the end. This range falls, from 12345 to 5, and shows its end without
    // any step.
    label->setNumberRange(12345, 5, 1);
    EXPECT_EQ(digitsOf(*label), "5.00");
    label->setIsFloat(false);
    label->setNumberRange(5, -10.7);
    step(2);
    // Without decimals, -10.7 is cut to -10 and not rounded to -11.
    EXPECT_EQ(digitsOf(*label), "-10");
    EXPECT_EQ(completions, 1);
}

TEST_F(Widgets, PageDotsStandCentredAndMarkOnePage) {
    auto* indicator = scene().add<UIPageViewIndicator>("public/page_dot.png", "emoji:⭐");
    indicator->refreshIndicator(5);
    indicator->refreshIndicator(3);
    indicator->indicate(3);
    // Pages count from one, so 4 lies past the last of three dots, and the mark must still stand
    // on the third.
    indicator->indicate(4);
    const auto dots = indicator->children();
    ASSERT_EQ(dots.size(), 3);
    EXPECT_EQ(dots[0]->position().x, -30);
    EXPECT_EQ(dynamic_cast<Sprite&>(*dots[2]).pictureName(), "emoji:⭐");
}

TEST_F(Widgets, AnEffectStaysOrGoesByItsRepeatValue) {
    auto& effects = AnimationMgr::getInstance();
    for (const Repeat repeat : {Repeat(), Repeat(2), Repeat(-1), Repeat(0)}) {
        effects.createSpineAnime("Guider", scene(), repeat);
    }
    // The 1.3 shows up in the node's name, Guider13, so the removals of Guider below leave this
    // effect alone.
    effects.createSpineAnime("Guider", scene(), 0, {}, 1.3F);
    effects.createSpineAnime("absent", scene());
    effects.createMagicSpine(3, scene());
    step(2);
    EXPECT_EQ(scene().childCount(), 3);
    effects.clearMemory(false);
    EXPECT_EQ(scene().childCount(), 2);
    effects.removeSpineAnime("Guider");
    effects.removeSpineAnime("Guider");
    EXPECT_EQ(scene().children().at(0)->name(), "Guider13");
    effects.clearMemory(true);
    EXPECT_EQ(scene().childCount(), 0);
}

TEST_F(Widgets, AWrapperClosesOnceAndNotForAWidgetThatOthersRemoved) {
    int closes = 0;
    uiBase screen;
    screen.onCloseCallback = [&] { ++closes; };
    screen.widget = scene().add<Node>();
    screen.destroy();
    screen.destroy();
    screen.widget = scene().add<Node>();
    // The scene removes the node without telling the wrapper. Neither show nor destroy may fail on
    // that, and the single close counted belongs to the first widget.
    scene().removeAllChildren();
    screen.show();
    screen.destroy();
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace zandrel
