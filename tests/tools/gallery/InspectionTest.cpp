/*
 * Loads small inline layouts into the scene and checks which faults the gallery's text inspections
 * report. For each case the scene is emptied first, so that a fault left by the case before cannot
 * be counted again. One inspection looks at how texts fit and where they lie, the other at words
 * written straight into a layout, which it compares with a set of fixed texts read beforehand. The
 * last test needs no scene: it claims picture names in a register that remembers earlier claims,
 * so the order of its calls matters.
 */
#include "tools/gallery/Inspection.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using InspectionTest = EngineTest;

TEST_F(InspectionTest, FindsTextsThatAreCutOrOutOfPlace) {
    // Each layout is paired with a part of the fault it must give, or with an empty string if it
    // must pass. In the first horizontal list the second row spans 200 to 400, so its centred word
    // lies across the list's edge at 300 and is cut. With rows 150 wide the third starts exactly
    // at 300, and nothing is cut. In the list 100 high the third row spans 90 to 135 and is cut at
    // the foot, which is accepted.
    const std::pair<std::string, std::string> cases[] = {
        {"<label raw='Much too long for this' w='100'/>", "does not fit"},
        {"<column h='60'><label raw='One'/><label raw='Two'/></column>", "spills out"},
        {"<label raw='Edge' right='-30'/>", "leaves the screen"},
        {"<label raw='Much too long for this' w='100' ellipsis='true'/>", ""},
        {"<label raw='Much too long for this' w='100' visible='false'/>", ""},
        {"<list h='100'><label repeat='40' raw='Row'/></list>", ""},
        // A list that cuts a word at its side shows another word; one that cuts a line at its foot shows it goes on.
        {"<list direction='horizontal' size='300 60' gap='0'><label repeat='3' raw='Andar' w='200' "
         "align='center'/></list>",
         "is cut off at a side"},
        {"<panel size='300 60' clip='true'><label raw='Andar' left='250' w='200'/></panel>", "cut off at a side"},
        {"<list size='300 100' gap='0'><label repeat='5' raw='Row' h='45'/></list>", ""},
        {"<list direction='horizontal' size='300 60' gap='0'><label repeat='3' raw='Andar' w='150'/></list>", ""},
        {"<button style='round'><badge raw='+15%'/></button>", ""},
    };
    for (const auto& [body, fault] : cases) {
        supply("Screen.xml", "<layout>" + body + "</layout>");
        scene().removeAllChildren();
        scene().addChild(loadLayout("Screen"));
        const auto faults = gallery::inspectTexts(scene());
        // The exact count matters for repeated rows: a list that cuts one word must not report its
        // other rows too.
        EXPECT_EQ(faults.size(), fault.empty() ? 0 : 1) << body;
        // Every string contains the empty one and an empty list passes this check, so for layouts
        // without a fault the count above is the real test.
        EXPECT_THAT(faults, ::testing::Each(::testing::HasSubstr(fault)));
    }
}

TEST_F(InspectionTest, FindsWordsThatALayoutWritesOutUnlessTheyAreFixed) {
    // The comment and the blank line are dropped. The backslash and n in the list become a real
    // line break, without which the entry would not match the label below that writes its break as
    // &#10;.
    const auto fixed = gallery::readFixedTexts("# a comment\n\nOTP\n点我\\n日志\n");
    EXPECT_EQ(fixed, (std::set<std::string>{"OTP", "点我\n日志"}));
    const std::pair<std::string, bool> cases[] = {
        {"<label raw='Final Standings'/>", true},
        {"<button style='gold' raw='Invite'/>", true},
        {"<input placeholder='' raw='Type ID' w='400'/>", true},
        {"<label raw='亲友圈房间'/>", true},
        {"<label raw='अंतिम'/>", true},
        {"<label raw='OTP'/>", false},
        {"<label raw='点我&#10;日志' wrap='true'/>", false},
        {"<label raw='₹0'/>", false},
        {"<label raw='--:--:--'/>", false},
        {"<label raw='Hidden' visible='false'/>", false},
        {"<label text='missing_key_stands_for_itself'/>", false},
    };
    for (const auto& [body, isFault] : cases) {
        supply("Screen.xml", "<layout>" + body + "</layout>");
        scene().removeAllChildren();
        scene().addChild(loadLayout("Screen"));
        const auto faults = gallery::inspectLiterals(scene(), fixed);
        EXPECT_EQ(faults.size(), isFault ? 1 : 0) << body;
    }

    // What code has put in place of the layout's text is not the layout's.
    supply("Screen.xml", "<layout><label name='txt' raw='Round'/></layout>");
    scene().removeAllChildren();
    auto* label = scene().addChild(loadLayout("Screen"))->require<Label>("txt");
    EXPECT_THAT(gallery::inspectLiterals(scene(), fixed), ::testing::ElementsAre(::testing::HasSubstr("Round")));
    // The label still has its raw attribute, but the words on it now differ from it, so the fault
    // just seen must go.
    label->setText("Round 2");
    EXPECT_THAT(gallery::inspectLiterals(scene(), fixed), ::testing::IsEmpty());

    // A layout whose root marks its literal texts as its screen's fixed texts passes all of them, those of imported
    // components and of rows built again from a template included; without the mark the same words fail.
    supply("parts.xml", "<theme><component name='caption' words=''><label raw='{words}'/></component></theme>");
    for (const bool marked : {true, false}) {
        supply("Screen.xml", fmt::format("<layout{}><import src='parts.xml'/><column><label raw='亲友圈房间'/>"
                                         "<caption words='Final Standings'/><list name='lv' h='200'>"
                                         "<row name='item' template='true'><label raw='Round'/></row></list>"
                                         "</column></layout>",
                                         marked ? " fixedTexts='true'" : ""));
        scene().removeAllChildren();
        // The added row is built from the template after loading. Unmarked, the layout gives three
        // faults: the label, the caption's words handed in through the component, and the new row.
        // The template itself must not add a fourth.
        scene().addChild(loadLayout("Screen"))->require<ListView>("lv")->addItem();
        EXPECT_EQ(gallery::inspectLiterals(scene(), fixed).size(), marked ? 0 : 3) << marked;
    }
}

TEST(ShotNamesTest, APictureTakenByTwoEntriesIsAFaultOfTheSecond) {
    gallery::ShotNames names;
    EXPECT_THAT(names.claim("login/notices", {"notices", "notices-scrolled"}), ::testing::IsEmpty());
    // The same entry takes its pictures again in the other language.
    EXPECT_THAT(names.claim("login/notices", {"notices", "notices-scrolled"}), ::testing::IsEmpty());
    // The name "board" is still free, so the one fault is about "notices". It names the entry that
    // came second, the picture, and the entry that holds it.
    EXPECT_THAT(names.claim("plaza/board", {"board", "notices"}),
                ::testing::ElementsAre(::testing::AllOf(::testing::HasSubstr("plaza/board"),
                                                        ::testing::HasSubstr("\"notices\""),
                                                        ::testing::HasSubstr("login/notices"))));
}

} // namespace
} // namespace zandrel
