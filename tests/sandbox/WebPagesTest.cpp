/*
 * Sends requests to the sandbox's web server and checks both the answers and the state behind
 * them, such as the player's score or the published version. The fixture's ask sends one request
 * and steps until the reply is in; order uses it to place a deposit and returns the id that the
 * pay page's address needs. Published files are changed with commands through server.run and then
 * fetched by their web addresses, as a client would do it.
 */
#include "engine/io/HttpClient.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/startup/UpdateServer.h"
#include "tests/sandbox/LoginServer.h"

namespace zandrel::sandbox {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Pages and files that the sandbox serves besides its API: the update server's and the pay page.
class SandboxPages : public LoginServer {
protected:
    /// The status and body of one request.
    std::pair<int, std::string> ask(const std::string& target, const std::string& body = "",
                                    std::vector<std::string> headers = {}) {
        std::optional<std::pair<int, std::string>> reply;
        // An empty body makes the request a GET, anything else a POST, so a POST without a body
        // can't be asked for here.
        const auto id = http().send({.method = body.empty() ? "GET" : "POST",
                                     .url = server.web().url() + target,
                                     .body = body,
                                     .headers = std::move(headers)},
                                    [&](const HttpResponse& answer) { reply.emplace(answer.status, answer.body); });
        stepUntil([&] { return reply.has_value(); });
        // The callback writes to a local variable, so the request is ended before the return even
        // if the wait gave up.
        http().abort(id);
        // Status 0 equals none of the expected ones, so a missing answer fails the test that
        // asked.
        return reply.value_or(std::pair(0, "no answer"));
    }

    /// A deposit of ₹100 for the player, who is logged in: the order's id.
    std::string order() {
        const auto request = Json::object({{"UserId", player.userId}, {"Amount", 100}, {"PayIdentity", 0}}).dump();
        const auto [status, body] = ask("/v1/payin", request, {"Content-Type: application/json"});
        // An answer that isn't JSON or has no id ends as "no order", which doesn't begin with the
        // P that an id has.
        return Json::parse(body).value_or(Json())["data"]["orderId"].text().value_or("no order");
    }

    // Set up with the fixture, so the guest has an account before a test's body runs. As a
    // reference it shows later changes of the score.
    Account& player = *server.accounts().find(guest().dwUserID);
};

TEST_F(SandboxPages, AnOrderIsPlacedOnlyForAPlayerWhoIsLoggedIn) {
    // This account exists but never logged in, so the refusal can't be put down to an unknown
    // user.
    const auto& other = server.accounts().create();
    const auto request = Json::object({{"UserId", other.userId}, {"Amount", 100}, {"PayIdentity", 0}}).dump();
    const auto [status, body] = ask("/v1/payin", request, {"Content-Type: application/json"});
    EXPECT_EQ(Json::parse(body).value_or(Json())["data"]["orderId"], Json());
    EXPECT_THAT(body, HasSubstr("log in again"));
    EXPECT_THAT(order(), testing::StartsWith("P"));
}

TEST_F(SandboxPages, TheUpdateServerListsAGroupOnlyInsideThePackage) {
    server.run("update put groups/ads/banner.txt banner");
    const auto [status, list] = ask("/update/groups/ads/list.json");
    EXPECT_EQ(status, 200);
    EXPECT_THAT(list, HasSubstr(R"("name":"banner.txt")"));

    // The package's own folder, reached from outside it, and folders above it.
    for (const auto* path : {"/update/groups/%2E%2E/%2E%2E/package/client/res/public/list.json",
                             "/update/groups/ads/%2E%2E/%2E%2E/%2E%2E/package/base/list.json",
                             "/update/appstore/groups/%2E%2E/%2E%2E/package/client/list.json"}) {
        // %2E%2E is ".." in percent-encoding. Status and body are compared together, so a 404 that
        // still carried a list would fail.
        EXPECT_EQ(ask(path), std::pair(404, std::string())) << path;
    }
}

TEST_F(SandboxPages, ARollbackPublishesTheFilesAndVersionOfAnEarlierUpdate) {
    const auto& updates = server.get<UpdateServer>();
    server.run("update put client/res/news.txt first");
    const auto first = updates.clientVersion();
    server.run("update put client/res/news.txt second");
    server.run("update put client/res/more.txt more");
    // Takes back the last two puts, the second news.txt and more.txt.
    server.run("update rollback 2");
    EXPECT_EQ(updates.clientVersion(), first);
    EXPECT_EQ(ask("/update/client/res/news.txt"), std::pair(200, std::string("first")));
    EXPECT_EQ(ask("/update/client/res/more.txt").first, 404);
    EXPECT_THAT(ask("/update/client/res/filemd5List.json").second, Not(HasSubstr("more.txt")));

    // What comes next is newer than all that was published.
    server.run("update put client/res/news.txt third");
    // The two puts that were taken back had used first + 1 and first + 2. The rollback doesn't
    // free those numbers, so this put gets first + 3.
    EXPECT_EQ(updates.clientVersion(), first + 3);
    // Only four updates were put in all, so there is nothing five steps back.
    EXPECT_THROW(server.run("update rollback 5"), CommandError);
}

TEST_F(SandboxPages, ThePayPageTakesAChoiceOnlyFromItsOwnPage) {
    const auto id = order();
    const auto page = "/pay/order?id=" + id;
    // Has no slash at its end. With "0.evil/" added it names another site whose address still
    // begins with this text, so a comparison of beginnings alone would fail that case.
    const auto own = server.web().url();
    const std::string form = "Content-Type: application/x-www-form-urlencoded";
    struct Case {
        const char* what;
        // Kept per case because the plain text form repeats its choice in the address.
        std::string target;
        std::string body;
        std::vector<std::string> headers;
    };
    // The order is placed but not paid, so a payment by one of the refused posts would show as a
    // difference.
    const auto balance = player.score;
    const std::vector<Case> refused{
        {"another site's form", page, "choice=pay", {form, "Origin: http://evil.example"}},
        {"another site's plain text form",
         page + "&choice=pay",
         "choice=pay\r\n",
         {"Content-Type: text/plain", "Origin: http://evil.example"}},
        {"another site's cancel", page, "choice=cancel", {form, "Origin: http://evil.example"}},
        {"a page that hides its origin", page, "choice=pay", {form, "Origin: null", "Referer: " + own + "/pay"}},
        {"another port of this machine", page, "choice=pay", {form, "Origin: http://127.0.0.1:1"}},
        {"another site's page that sends no origin", page, "choice=pay", {form, "Referer: http://evil.example/"}},
        {"a site whose name begins as this one's", page, "choice=pay", {form, "Referer: " + own + "0.evil/"}},
        {"a post that says nowhere", page, "choice=pay", {form}},
    };
    for (const auto& [what, target, body, headers] : refused) {
        EXPECT_EQ(ask(target, body, headers).first, 403) << what;
        // The page must still offer the pay button, which shows that the refused post, a cancel
        // included, left the order open.
        EXPECT_THAT(ask(page).second, HasSubstr(R"(value="pay")")) << what;
    }
    EXPECT_EQ(player.score, balance);

    // The page's own form, from a browser that names its origin or only the page.
    EXPECT_THAT(ask(page, "choice=pay", {form, "Origin: " + own}).second, HasSubstr("Paid"));
    // A lower bound, so that a deposit may credit more than the amount paid.
    EXPECT_GE(player.score, balance + 100 * hundredthsPerRupee);
    // Needs an order of its own, since the first one is paid by now.
    const auto second = order();
    EXPECT_THAT(
        ask("/pay/order?id=" + second, "choice=cancel", {form, "Referer: " + own + "/pay/order?id=" + second}).second,
        HasSubstr("Cancelled"));

    // A body that names neither button leaves the order open.
    const auto third = order();
    EXPECT_THAT(ask("/pay/order?id=" + third, "choice=maybe", {form, "Origin: " + own}).second,
                testing::AllOf(HasSubstr(R"(value="pay")"), Not(HasSubstr("Cancelled"))));
}

} // namespace
} // namespace zandrel::sandbox
