/*
 * Drives the help screen from its request to its rows against a local web server. The server's
 * handler stores the request and its responder, and a test answers through reply when it chooses,
 * which lets it place an answer before or after a time-out or a closing. Waiting is observed
 * through the host's counter, and time moves on through step.
 */
#include "features/older/help/HelpLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Settings.h"
#include "sandbox/core/HttpServer.h"
#include "tests/support/EngineTest.h"
#include "ui/WaitHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using ::testing::MatchesRegex;

/// The questions and answers over a scene that counts its wait overlays, against a web server that answers when told.
class HelpScreen : public EngineTest {
protected:
    // A counter rather than a flag, so a wait dismissed twice shows up as -1.
    struct Host : Node, WaitHost {
        void showPopWait() override { ++waits; }
        void dismissPopWait() override { --waits; }
        int waits = 0;
    };

    // The server is a member and already listens when this body runs, so its address is known. The
    // other base points at a different port, where a request sent by mistake would not reach this
    // server.
    HelpScreen() {
        // The web API of the questions is the web base, not the base of the other actions.
        settings().merge(fmt::format(R"({{"HTTP_URL":"{}","URL_REQUEST_PHP":"http://127.0.0.1:9"}})", server.url()));
    }

    // Network events are drained before the frame, so that requests and answers get through while
    // a test steps the clock.
    void frame() override {
        while (pollNetwork()) {
        }
        EngineTest::frame();
    }

    // Returns after half a second of frames, by which time the request has arrived and respond is
    // set.
    HelpLayer& open() {
        auto* help = host->add<HelpLayer>(host, 1);
        step(0.5);
        return *help;
    }
    void reply(const std::string& body) {
        ASSERT_TRUE(respond);
        // Emptying respond makes a second reply without a new request fail at the assertion above.
        std::exchange(respond, nullptr)({200, body});
        step(0.5);
    }
    static std::size_t rows() { return scene().require<ListView>("content")->itemCount(); }

    Host* host = scene().add<Host>();
    std::vector<ServedRequest> requests;
    HttpServer::Respond respond;
    // Declared after requests and respond, which its handler writes to, so it is destroyed before
    // them. Port 0 lets the system pick a free one.
    HttpServer server{*reactor(), 0, [this](const ServedRequest& served, HttpServer::Respond responder) {
                          requests.push_back(served);
                          respond = std::move(responder);
                      }};
};

TEST_F(HelpScreen, TheQuestionsAreAskedWithTheClockAndAwaitedFor30Seconds) {
    const auto opened = clock.nowMillis();
    open();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, "/WS/NewMoblieInterface.ashx");
    // The signature of a player not logged in, then the clock as the request went out, at the end of the opening.
    const std::string& query = requests[0].query;
    EXPECT_THAT(query, MatchesRegex("action=getquestionandanswerlist&time=[0-9]{14}&sign=[0-9a-f]{32}&t=[0-9]+"));
    if (const auto clockAt = query.rfind("&t="); clockAt != std::string::npos) {
        // The offset of 3 skips "&t=" itself.
        const std::int64_t sent = std::stoll(query.substr(clockAt + 3));
        EXPECT_GT(sent, opened);
        EXPECT_LE(sent, clock.nowMillis());
    }
    EXPECT_EQ(host->waits, 1);

    // With the half second spent in open this makes 29.5 seconds; the next step reaches 31, past
    // the limit.
    step(29);
    EXPECT_EQ(host->waits, 1) << "still waiting";
    step(1.5);
    EXPECT_EQ(host->waits, 0) << "given up";
    EXPECT_EQ(scene().childByName("toast_bg"), nullptr);
    EXPECT_EQ(rows(), 0U);
    reply(R"({"code":1,"data":{"valid":true,"list":[{"QuestionTitle":"late","SortID":1}]},"msg":"late"})");
    EXPECT_EQ(rows(), 0U) << "an answer after the time-out is no answer";
}

TEST_F(HelpScreen, TheRowsComeByOrderNumberedDownAndTheMessageShowsWithThem) {
    open();
    reply(R"({"code":0,"msg":"Updated","data":{"valid":true,"list":[
        {"QuestionTitle":"c","SortID":3},{"QuestionTitle":"a","SortID":1},{"QuestionTitle":"b","SortID":2}]}})");
    EXPECT_EQ(host->waits, 0);
    ASSERT_EQ(rows(), 3U);
    const auto* list = scene().require<ListView>("content");
    std::vector<std::string> shown;
    for (const Node* row : list->items()) {
        shown.push_back(row->require<Label>("txt_num")->text() + row->require<Label>("txt_question")->text());
    }
    // The order is ascending but the numbers run down from the row count, so the first of three
    // rows is number 3.
    EXPECT_THAT(shown, ::testing::ElementsAre("3a", "2b", "1c"));
    EXPECT_EQ(scene().require<Label>("toast_bg/toast_lab")->text(), "Updated");
}

TEST_F(HelpScreen, AnAnswerAfterTheScreenHasClosedLeavesItAlone) {
    open().removeFromParent();
    step(0.5);
    // The message would raise a toast on an open screen, so its absence shows that the answer was
    // dropped.
    reply(R"({"data":{"valid":true,"list":[]},"msg":"late"})");
    EXPECT_EQ(scene().childByName("toast_bg"), nullptr);
}

} // namespace
} // namespace zandrel
