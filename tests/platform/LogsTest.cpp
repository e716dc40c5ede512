#include "engine/io/Files.h"
#include "foundation/ClientConfig.h"
#include "platform/EventLog.h"
#include "platform/LogManager.h"
#include "tests/platform/PlatformTest.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using LogsTest = PlatformTest;

TEST_F(LogsTest, TheLogOpensOnlyOnTheTestChannelAndStartsAfreshAfterTenMinutes) {
    auto& logs = LogManager::getInstance();
    logs.requestUserLogStatus();
    log::info("unheard");
    EXPECT_FALSE(isFile(logs.getLogPath()));

    clientConfig().ClientType = 100;
    logs.requestUserLogStatus();
    logs.requestUserLogStatus();
    log::info("one");
    clock.advance(600);
    log::info("two");
    EXPECT_EQ(readFile(logs.getLogPath()), "[2025-03-10 12:00:00]one\n[2025-03-10 12:10:00]two\n");
    clock.advance(1);
    log::info("three");
    EXPECT_EQ(readFile(logs.getLogPath()), "[2025-03-10 12:10:01]three\n");
}

TEST_F(LogsTest, AnEarlierRunsFileSurvivesClearingAndCanBeSent) {
    auto& logs = LogManager::getInstance();
    logs.openDocumentInResourceFolder();
    EXPECT_TRUE(exchange().empty());

    writeFile(logs.getLogPath(), "old>>>");
    logs.cleanGameLog();
    logs.openDocumentInResourceFolder();
    EXPECT_EQ(exchange().at(0).body, "err=b2xkPj4%2B");
}

TEST_F(LogsTest, TheTestersButtonsShowOnceAndSendAndClearTheLog) {
    clientConfig().ClientType = 100;
    auto& logs = LogManager::getInstance();
    logs.requestUserLogStatus();
    logs.requestUserLogStatus();
    frame();
    EXPECT_EQ(scene().childCount(), 1U);

    log::info("line");
    tap(*scene().require("report"));
    EXPECT_EQ(exchange().at(0).method, "POST");
    tap(*scene().require("clear"));
    EXPECT_FALSE(isFile(logs.getLogPath()));
}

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
