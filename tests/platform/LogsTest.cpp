#include "engine/io/Files.h"
#include "platform/EventLog.h"
#include "tests/platform/PlatformTest.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using LogsTest = PlatformTest;

TEST_F(LogsTest, AReportHoldsTheLatestEntriesAndIsDeletedOnlyOnceDelivered) {
    TestUser user;
    const auto folder = Path(files().writablePath()) / "eventlog/2025-03-10";
    auto& events = EventLog::getInstance();
    for (int i = 0; i < 500; ++i) {
        events.pushLog(std::to_string(i), false);
    }
    reply_.status = 500;
    events.reportLog();
    const auto failed = exchange().at(0);
    EXPECT_EQ(failed.path + '?' + failed.query, "/reportCrash?userId=7&fileName=12-00-00");
    EXPECT_THAT(failed.body, HasSubstr(R"(name="file")"));
    const auto kept = Json::parse(readFile(folder / "12-00-00.json").value()).value();
    ASSERT_EQ(kept.size(), 401U);
    EXPECT_EQ(kept.items().front().dump(), R"({"log":"99"})");
    EXPECT_EQ(kept.items().back().dump(), R"({"time":"2025-03-10 12:00:00","log":"499"})");

    clock.advance(1);
    reply_.status = 200;
    events.reportLog();
    EXPECT_THAT(exchange().at(0).body, HasSubstr("\r\n{}\r\n"));
    EXPECT_THAT(listFiles(folder), testing::ElementsAre("12-00-00.json"));
}

} // namespace
} // namespace zandrel
