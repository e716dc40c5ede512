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
