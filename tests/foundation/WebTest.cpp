/*
 * Sends real requests over the loopback network to a server inside the test and checks what the
 * client sends and reports. The server's callback stores each request and its responder, ask()
 * sends, and reply() answers when the test chooses, so delays and late answers can be played out.
 */
#include "foundation/WebRequest.h"
#include "foundation/WebSockets.h"
#include "sandbox/core/HttpServer.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using namespace ::testing;

class Web : public RuntimeTest {
protected:
    void frame() override {
        // Pending network work is drained before the frame, so what has arrived is handled in that
        // same frame.
        while (pollNetwork()) {
        }
        RuntimeTest::frame();
    }
    void ask(const std::string& method, const std::string& params) {
        appdf::onHttpJsionTable(server.url(), method, params, [this](const auto& reply, const auto& text) {
            answers.push_back(fmt::format("{} | {}", reply ? reply->dump() : "-", text.value_or("-")));
        });
        step(0.5);
    }
    void reply(int status, const std::string& body) {
        ASSERT_TRUE(respond);
        // The responder is emptied before it is called, so a second reply needs a new request.
        std::exchange(respond, nullptr)({status, body});
        step(0.5);
    }

    ServedRequest request;
    HttpServer::Respond respond;
    std::vector<std::string> answers;
    // Port 0 lets the system pick a free one. Declared last, the server is destroyed first, before
    // the members its callback writes to.
    HttpServer server{*reactor(), 0, [this](const ServedRequest& served, HttpServer::Respond responder) {
                          request = served;
                          respond = std::move(responder);
                      }};
};

TEST_F(Web, AGetCarriesTheTimeAndAPostItsJson) {
    const auto now = clock.nowMillis();
    ask("get", "action=x");
    EXPECT_EQ(request.query, fmt::format("action=x&t={}", now));
    ask("GET", "");
    EXPECT_THAT(request.query, StartsWith("t="));
    ask("post", "{}");
    EXPECT_THAT(std::tie(request.method, request.query, request.body), FieldsAre("POST", "", "{}"));
    EXPECT_EQ(request.headers["content-type"], "application/json");
}

TEST_F(Web, EachOutcomeIsReportedOnceAndTheQueryIsNeverLogged) {
    std::string logged;
    const auto listening = runtime().onLog.connect([&](log::Level, std::string_view line) { logged += line; });
    // 200 with JSON reports both the value and the text, 206 with other text reports only the
    // text, and 207 and 404 report neither.
    for (const auto& [status, body] : {std::pair{200, "[1]"}, {206, "<html>"}, {207, "[1]"}, {404, "[1]"}}) {
        ask("GET", "dypass=secret");
        reply(status, body);
    }
    ask("GET", "dypass=secret");
    // With the half second from ask(), 29.5 seconds have passed and nothing is reported; one more
    // second brings the timeout. The late reply then adds no second answer.
    step(29);
    EXPECT_THAT(answers, SizeIs(4));
    step(1);
    reply(200, "[1]");
    EXPECT_THAT(answers, ElementsAre("[1] | [1]", "- | <html>", "- | -", "- | -", "- | timeout"));
    EXPECT_THAT(logged, AllOf(HasSubstr("404"), Not(HasSubstr("secret"))));
}

TEST_F(Web, ARefusedWebSocketFailsClosesAndSendsNothing) {
    WebSockets socket(fmt::format("ws://127.0.0.1:{}/chat", server.port()));
    socket.onError.connect([this](const auto&) { answers.emplace_back("error"); }).detach();
    socket.onClose.connect([this] { answers.emplace_back("close"); }).detach();
    EXPECT_FALSE(socket.send("early"));
    // The handshake must reach the server before it can be refused; the limit on turns keeps a
    // lost connection from hanging the test.
    for (int turn = 0; turn < 20 && !respond; ++turn) {
        reactor()->wait(1);
    }
    reply(404, "");
    EXPECT_THAT(answers, ElementsAre("error", "close"));
    EXPECT_FALSE(socket.send("late"));
    EXPECT_FALSE(WebSockets("no address").isReady());
}

} // namespace
} // namespace zandrel
