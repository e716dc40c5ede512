/*
 * Checks how labels measure, wrap, shrink and swap glyphs by reading back sizes, line counts and
 * text. Where a test changes the box, text or overflow mode, it does so step by step on one label,
 * so later checks rest on the settings made before them.
 */
#include "engine/scene/Label.h"

#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using LabelTest = EngineTest;
constexpr const char* sentence = "Collect your bonus before it runs out";

TEST_F(LabelTest, ALineIsEquallyHighInEveryScript) {
    for (const char* text : {"Play", "खेलें", "₹5 जीतें 你好 🎁", "", "bad \xff byte", "<b>not markup"}) {
        EXPECT_NEAR(create<Label>(text, TextStyle{.size = 40})->height(), 50, 1) << text;
    }
}

TEST_F(LabelTest, WrapsAtItsBoxEvenInsideAWordAndKnowsWhenItSpills) {
    const auto label = create<Label>(sentence);
    // A box height of 0 sets no limit: the long text below takes several lines and still doesn't
    // overflow.
    label->setBox({label->width(), 0});
    EXPECT_EQ(label->lineCount(), 1);

    label->setText(std::string(60, 'm'));
    EXPECT_GT(label->lineCount(), 1);
    EXPECT_EQ(label->height(), 40.0F * label->lineCount());
    EXPECT_FALSE(label->overflows());

    label->setBox({300, 50});
    EXPECT_TRUE(label->overflows());
}

TEST_F(LabelTest, ShrinksToFitAndOverflowsOnlyBelowItsLeastSize) {
    const auto label = create<Label>(sentence);
    const float natural = label->width();
    label->setOverflow(Overflow::Shrink, 20);
    // If the 1.25 ratio of line height to text size holds, a 40 high line means size 32: 0.8 of
    // the width needs about 25.6, above the least size 20, but 0.4 needs about 12.8.
    label->setBox({natural * 0.8, 0});
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_LE(label->textSize().width, label->width() + 1);
    EXPECT_FALSE(label->overflows());

    label->setBox({natural * 0.4, 0});
    EXPECT_TRUE(label->overflows());
    label->setOverflow(Overflow::Ellipsis);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_FALSE(label->overflows());
}

TEST_F(LabelTest, APictureFontMapsItsGlyphs) {
    supply("fonts/skin.xml", R"(<skin><font name="win.fnt" fontSize="60" glyphs="/=₹ $=+"/></skin>)");
    const auto label = create<Label>("$/12");
    label->setPictureFont("fonts/win.fnt");
    EXPECT_EQ(label->text(), "$/12");
    EXPECT_EQ(label->shownText(), "+₹12");
    EXPECT_EQ(label->size(), measureText("+₹12", {.size = 60}));
}

} // namespace
} // namespace zandrel
