#include "platform/ErrorReport.h"
#include "platform/EventClientTrack.h"
#include "platform/EventLog.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel {
namespace {

using SandboxReportsTest = WithSandbox<RuntimeTest>;

TEST_F(SandboxReportsTest, TheSandboxTakesEveryKindOfReportAndFlagsAWrongSign) {
    EventClientTrack::record(ClientPoint::MAIL_BTN);
    ExternalFun::reportCash("old>>>");
    EventLog::getInstance().reportLog();
    for (const char* answer : {"getddownloadlog 200", "addapperrlog 200", "/reportCrash 200"}) {
        EXPECT_TRUE(stepUntil([&] { return server.journal().count(answer, Sender::Server) == 1; })) << answer;
    }
    EXPECT_THAT(server.journal().takeFlags(), testing::IsEmpty());

    settings().trackingSalt = "another";
    EventClientTrack::record(ClientPoint::MAIL_BTN);
    stepUntil([&] { return server.journal().count("getddownloadlog 200", Sender::Server) == 2; });
    EXPECT_THAT(server.journal().takeFlags(), testing::ElementsAre("web getddownloadlog: wrong sign"));
}

} // namespace
} // namespace zandrel
