/*
 * Checks when the log file is opened, restarted, sent and cleared, using a clock that the test
 * moves by hand. Logging needs a request first, and that request has an effect only for the test
 * channel's client type.
 */
#include "engine/io/Files.h"
#include "foundation/ClientConfig.h"
#include "tests/platform/PlatformTest.h"
#include "ui/LogManager.h"

namespace zandrel {
namespace {

using LogsTest = PlatformTest;

TEST_F(LogsTest, TheLogOpensOnlyOnTheTestChannelAndStartsAfreshAfterTenMinutes) {
    auto& logs = LogManager::getInstance();
    logs.requestUserLogStatus();
    log::info("unheard");
    EXPECT_FALSE(isFile(logs.getLogPath()));

    clientConfig().ClientType = 100;
    logs.requestUserLogStatus();
    // The second request must not make each line appear twice.
    logs.requestUserLogStatus();
    log::info("one");
    clock.advance(600);
    log::info("two");
    EXPECT_EQ(readFile(logs.getLogPath()), "[2025-03-10 12:00:00]one\n[2025-03-10 12:10:00]two\n");
    // At exactly 600 seconds a line is still added to the file; at 601 the file begins anew.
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
    // This is the file's text in Base64, b2xkPj4+, with the plus sign escaped for the form.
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

} // namespace
} // namespace zandrel
