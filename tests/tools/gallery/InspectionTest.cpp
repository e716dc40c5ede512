#include "tools/gallery/Inspection.h"

#include "engine/layout/Layout.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using InspectionTest = EngineTest;

TEST_F(InspectionTest, FindsTextsThatAreCutOrOutOfPlace) {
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
        EXPECT_EQ(faults.size(), fault.empty() ? 0 : 1) << body;
        EXPECT_THAT(faults, ::testing::Each(::testing::HasSubstr(fault)));
    }
}

} // namespace
} // namespace zandrel
