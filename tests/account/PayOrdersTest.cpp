/*
 * Checks the payment helpers against a scripted web server: which locally noted orders still
 * count, which replies answer an order request, and which links paying opens. Orders are kept in a
 * sandboxed file and timed by the test's clock, while web replies arrive as the test steps time
 * on.
 */
#include "account/PayOrders.h"

#include "account/GlobalUserItem.h"
#include "engine/io/Files.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"
#include "tests/support/ScriptedHost.h"

namespace zandrel {
namespace {

using namespace ExternalFun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PayOrdersTest = WithSandbox<RuntimeTest>;

TEST_F(PayOrdersTest, LocalOrdersLastAnHourAndADamagedFileHoldsNone) {
    files().write("orders.json", "{damaged");
    EXPECT_THAT(getLocalOrder(), IsEmpty());

    // An order's number here is its age in seconds. 3601 is past the hour and drops out, the rest
    // come back newest first, and only 60 and 240 are recent enough for the count of 2.
    for (const int age : {3601, 240, 3599, 360, 60}) {
        insertLocalOrder({age, 0, clock.now() - age});
    }
    std::vector<Json> numbers;
    std::ranges::transform(getLocalOrder(), std::back_inserter(numbers), &LocalOrder::orderNo);
    EXPECT_EQ(Json::array(numbers).dump(), "[60,240,360,3599]");
    EXPECT_EQ(LocalOrderCountLastMins(), 2);
}

TEST_F(PayOrdersTest, AnOrderIsAnsweredOnlyForStatus200) {
    std::string posted;
    ServedReply reply;
    server.web().route("/v1/payin", [&](const sandbox::WebCall& call) {
        posted = call.params.dump();
        return reply;
    });
    const auto order = [&](int status, std::string body) {
        reply.status = status;
        reply.body = std::move(body);
        auto answer = std::make_shared<std::optional<PayOrderReply>>();
        // The callback shares ownership of the result, which stays empty when no answer comes, as
        // with status 500 below.
        requestOrder({.Amount = 500, .deeplink = 1}, [answer](const PayOrderReply& each) { *answer = each; });
        step(0.5);
        return *answer;
    };
    user().tabAccountInfo.dwUserID = 7;

    const auto made = order(200, R"({"code":1,"data":{"orderId":12,"links":{"h5":"https://pay.invalid"}}})").value();
    EXPECT_EQ(posted, R"({"Amount":500,"UserId":7,"PayIdentity":0,"DiscountId":0,"SchemeUrl":"","deeplink":1})");
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.links.at("h5"), "https://pay.invalid");
    EXPECT_FALSE(order(200, "<html>").value().created);
    EXPECT_FALSE(order(500, R"({"code":1})"));
}

TEST_F(PayOrdersTest, OneChannelAsksThePayPageWhereToGo) {
    const auto host = ScriptedHost::attach();
    user().tabSystemConfig.PayUrl = "/pay";
    goToPay("order=1");

    server.run(R"(answer /v1/gateway 200 {"data":5010})");
    server.run("answer /pay 200 https://pay.invalid/1");
    // With this channel answer goToPay opens the address that /pay returns, where the earlier call
    // opened the page itself.
    sychPhpPayChannel([] { goToPay("order=1"); });
    step(1);
    EXPECT_THAT(host->openedLinks(), ElementsAre(server.web().url() + "/pay?order=1", "https://pay.invalid/1"));
}

} // namespace
} // namespace zandrel
