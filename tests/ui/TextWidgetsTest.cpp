/*
 * Tries the text helpers that split marked-up strings, and the widgets that cut, scroll, wrap and
 * fade text. The parsers are tested on plain strings, while the widgets need a scene and steps for
 * their animations.
 */
#include "tests/support/EngineTest.h"
#include "ui/ClipText.h"
#include "ui/Markup.h"
#include "ui/rich/RichLabel.h"
#include "ui/rich/Segments.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using TextWidgets = EngineTest;

TEST(Markup, TagsStyleWhatFollowsAndEscapedTextStaysLiteral) {
    // The two tags before b act together on one run, so there are three runs. Neither "<2 " nor
    // "<#xyz>" is a valid tag, and both stay in the text.
    const auto runs = parseMarkup("a<#F00><35>b<#00ff00>1<2 <#xyz>", {});
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1].style.fill, Paint(Color::hex(0xff0000)));
    EXPECT_EQ(runs[2].style.size, 35);
    EXPECT_EQ(runs[2].text, "1<2 <#xyz>");

    for (const std::string name : {"<99>", "<<#f00>", "x<"}) {
        // The tag behind the name must still be read as a tag. A name that ends in "<" would run
        // into it if it were not escaped.
        EXPECT_EQ(parseMarkup(escapeMarkup(name) + "<#123>!", {}).at(0).text, name);
    }
}

TEST(ClipTextCut, KeepsWholeCharactersAndRoomForTheReplacement) {
    // The Devanagari letters take three bytes each, so a cut counted in bytes could split one. In
    // the last case the box is so narrow that dots stand in for the whole text.
    constexpr WidthConfig widths{20, 30, 10, 10};
    const std::vector<std::tuple<std::string, float, std::string>> cases{{"aaaaaaaaaaaa", 100, "aaaaaaaa~"},
                                                                         {"a a a a a a a a ", 100, "a a a a a a a a "},
                                                                         {"तततत", 100, "ततत~"},
                                                                         {"AAAAA", 100, "AAAA~"},
                                                                         {"abc", 20, "..."}};
    for (const auto& [text, width, expected] : cases) {
        EXPECT_EQ(ClipText::stringEllipsis(text, widths, width, "~"), expected);
    }
}

TEST_F(TextWidgets, AWideTextIsCutOrRunsThroughItsBoxAndComesToRest) {
    const std::string text = "a text that is too wide";
    auto* box = scene().add<ClipText>(Size{150, 40}, text);
    const auto& label = box->getClipText();
    EXPECT_THAT(label.text(), EndsWith("..."));

    box->setClipMode(ClipText::kClipRunAct);
    EXPECT_EQ(label.text(), text);
    // The run begins with the text just outside the right edge of the box, which is 150 wide.
    EXPECT_EQ(label.position().x, 150);
    // Waits for three runs, whose length grows with the width of the text, and a little longer for
    // it to come to rest.
    step(3 * (6.5 + 2 * label.width() / 150) + 3.1);
    EXPECT_EQ(label.position().x, 0);
    tap(*box);
    step(1);
    EXPECT_LT(label.position().x, 0);
    box->setString("short");
    step(1);
    EXPECT_EQ(label.position().x, 0);
}

TEST(Segments, EndAtTheClosingTagOfTheirFirstName) {
    // "[1]" has no name and value and stays text. A segment ends at the closing tag of its first
    // name: "[b=c]" stays inside fc, and the last segment opens with fs, so "[/fc]" does not end
    // it.
    const auto segments = parseSegments("see [1] [fc=0033zz fs=36]a[b=c][/fc][im=coin][/im][fs=20 fc=f]x[/fc]");
    std::vector<std::string> texts;
    for (const auto& segment : segments) {
        texts.push_back(segment.text);
    }
    ASSERT_THAT(texts, ElementsAre("see [1] ", "a[b=c]", "", "x[/fc]"));
    // The last two digits of 0033zz cannot be read, and blue comes out as ff, as in the white
    // given as the default.
    EXPECT_EQ(segments[1].color(colors::white), Color::hex(0x0033ff));
    EXPECT_EQ(segments[1].number("fs"), 36);
}

TEST_F(TextWidgets, ARichLabelWrapsReportsAndFadesIn) {
    auto* label = scene().add<RichLabel>(RichLabelParams{.text = "a\\n\\nb", .dimensions = {100, 0}});
    label->setPosition(500, 500);
    // Three lines of 30, the empty one in the middle included.
    EXPECT_EQ(label->getHeight(), 90);

    std::vector<std::string> reports;
    label->setLabelString("[fu=true1]link[/fu][fb=true]copy this[/fb]", [&](const RichLabel::Message& message) {
        reports.push_back(fmt::format("{} {}", static_cast<int>(message.typeEnum), message.text));
    });
    EXPECT_LE(label->getWidth(), 100);
    const auto letters = label->children().front()->children();
    tap(*letters.at(2));
    // The tap lands on the third letter of "link". The fb text was reported before it, without any
    // tap.
    EXPECT_THAT(reports, ElementsAre("2 copy this", "1 link"));

    label->playFadeInAnim(13);
    step(0.5);
    // The letters fade in one after another: halfway through, the first is fully there and the
    // last has not begun.
    EXPECT_EQ(letters.front()->opacity(), 255);
    EXPECT_EQ(letters.back()->opacity(), 0);
    EXPECT_TRUE(label->isRunningAmim());
    step(0.6);
    EXPECT_FALSE(label->isRunningAmim());
}

} // namespace
} // namespace zandrel
