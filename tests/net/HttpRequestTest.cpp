#include "engine/io/HttpClient.h"
#include "net/HttpUtils.h"
#include "tests/net/NetFixture.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WebRequests : public NetFixture {
protected:
    std::shared_ptr<HttpRequest> request(std::string method = "GET", std::string params = "dypass=secret") {
        return HttpUtils::getInstance().newRequest(std::move(method), url, std::move(params));
    }
    void answerWith(int status, std::string body) {
        webHandler = [=](const ServedRequest&, const HttpServer::Respond& respond) { respond({status, body}); };
    }
    void holdAnswers() {
        webHandler = [this](const ServedRequest&, HttpServer::Respond respond) { held.push_back(std::move(respond)); };
    }

    const std::string url = web.url() + "/x";
    std::vector<HttpServer::Respond> held;
    std::vector<std::string> results;
    const HttpRequest::Handler note = [this](RequestState state, const Json& data, const std::string& message) {
        results.push_back(fmt::format("{} {} {}", static_cast<int>(state), data.dump(), message));
    };
};

TEST_F(WebRequests, ClassifyTheAnswerWithoutRepeatingTheQuery) {
    struct Case {
        int status;
        std::string body;
        std::vector<std::string> results;
    };
    for (const Case& each : std::vector<Case>{
             {200, R"({"code":1})", {R"(0 {"code":1} )"}},
             {207, "[]", {"0 [] "}},
             {200, "<html>", {R"(-2 "<html>" Json Response error)"}},
             {200, "", {}},
             {208, "{}", {"-1 null unknown error" + url}},
             {302, "{}", {"-1 null unknown error" + url}},
             {404, "{}", {"-1 null message error" + url}},
             {500, "{}", {"-1 null server error" + url}},
             {0, "", {"-1 null unknown error" + url}},
         }) {
        answerWith(each.status, each.body);
        request()->bind(*newView()).subscribe(note);
        run();
        EXPECT_EQ(std::exchange(results, {}), each.results) << each.status;
        EXPECT_EQ(HttpUtils::getInstance().requestCount(), 0U);
    }
}

TEST_F(WebRequests, ParametersAreTheQueryOfAGetAndTheBodyOfAPost) {
    answerWith(200, "{}");
    for (const char* method : {"GET", "post"}) {
        request(method, "a=1")->send();
        request()->subscribe({});
        run();
    }
    ASSERT_EQ(webRequests.size(), 2U);
    EXPECT_EQ(std::tie(webRequests[0].method, webRequests[0].query, webRequests[0].body), std::tuple("GET", "a=1", ""));
    EXPECT_EQ(std::tie(webRequests[1].method, webRequests[1].query, webRequests[1].body),
              std::tuple("POST", "", "a=1"));
}

TEST_F(WebRequests, TimeOutAfterEightSeconds) {
    holdAnswers();
    request()->bind(*newView()).subscribe(note);
    run(7.5);
    EXPECT_THAT(results, IsEmpty());
    run(1);
    EXPECT_THAT(results, ElementsAre("-1 null unknown error" + url));
}

TEST_F(WebRequests, ARequestWithoutATimeOutEndsWhenItStalls) {
    holdAnswers();
    request()->setTimeOut(0).bind(*newView()).subscribe(note);
    run(stallSeconds - 1);
    EXPECT_THAT(results, IsEmpty());
    run(2);
    EXPECT_THAT(results, ElementsAre("-1 null unknown error" + url));
}

TEST_F(WebRequests, DeliverOnlyToAViewThatIsStillThere) {
    holdAnswers();
    request()->bind(*newView()).subscribe(note);
    run();
    HttpUtils::getInstance().unDispose();

    Node* leaving = newView();
    request()->bind(*leaving).subscribe(note);
    request()->bind(*leaving, ViewState::onCleanup).subscribe(note);
    request()->subscribe(note);
    Node* staying = newView();
    request()->bind(*staying).subscribe([&](RequestState, const Json&, const std::string&) {
        staying->removeFromParent();
        results.emplace_back("staying");
    });
    run();
    leaving->removeFromParent();
    EXPECT_EQ(HttpUtils::getInstance().requestCount(), 3U) << "an exit cancels only what is bound to it";

    ASSERT_EQ(held.size(), 5U);
    for (const auto& respond : held) {
        respond({200, "{}"});
    }
    run();
    EXPECT_THAT(results, ElementsAre("staying"));
}

TEST_F(WebRequests, AnAnchorThatIsNoNodeCancelsWhatItsEndShouldAndDeliversNothingAfterIt) {
    holdAnswers();
    AnchorPoint screen;
    request()->bind(screen).subscribe(note);
    request()->bind(screen, ViewState::onCleanup).subscribe(note);
    run();
    screen.end();
    EXPECT_EQ(HttpUtils::getInstance().requestCount(), 1U);

    ASSERT_EQ(held.size(), 2U);
    for (const auto& respond : held) {
        respond({200, "{}"});
    }
    run();
    EXPECT_THAT(results, IsEmpty());
}

} // namespace
} // namespace zandrel
