#include "sandbox/core/Sandbox.h"
#include "sandbox/core/Scenario.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel::sandbox {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

/// A sandbox that is closed and started again from its save, as the program is.
class SandboxRestart : public testing::Test {
protected:
    std::unique_ptr<Sandbox> start(const std::vector<std::string>& scenarios = {}) {
        return launchSandbox(clock, {.saveFile = folder.path() / "saved.json"}, scenarios,
                             [this](const std::string& line) { console.push_back(line); });
    }

    SteppableClock clock;
    TemporaryFolder folder;
    std::vector<std::string> console;
};

TEST_F(SandboxRestart, PrintsWhatItsScenariosSayAtEveryStart) {
    start({"friends"});
    EXPECT_THAT(console, Contains(AllOf(HasSubstr("135790"), HasSubstr("246810"))));
    console.clear();
    start({"friends"});
    EXPECT_THAT(console, Contains(AllOf(HasSubstr("135790"), HasSubstr("246810"))));
}

} // namespace
} // namespace zandrel::sandbox
