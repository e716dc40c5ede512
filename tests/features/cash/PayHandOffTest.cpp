/*
 * Places orders through handOffPayment and checks where the player ends up: on a web page, in a
 * UPI app or nowhere. The scripted host records links and calls and supplies the answers of the
 * platform, while the test server keeps a journal of orders and can be told how to reply. Each
 * order goes out from a pop-up that is already gone when the reply comes.
 */
#include "ui/PayHandOff.h"

#include "engine/io/HttpClient.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "platform/FunctionName.h"
#include "tests/features/cash/CashTest.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class PayHandOffTest : public CashTest {
protected:
    PayHandOffTest() {
        FunctionName::getInstance().set("jumpPayActivity", "");
        FunctionName::getInstance().set("startUpiPay", "");
    }

    /// Orders from a pop-up that closes at once.
    void order(Purchase purchase = {{.Amount = 500}}) {
        Node* popup = scene().add<Node>();
        handOffPayment(std::move(purchase), *popup, nullptr);
        // The pop-up goes before the step in which the reply is handled, so the hand-off must not
        // depend on it.
        popup->removeFromParent();
        step(1);
    }

    /// As a browser shows the page, and posts its form, which names the page's own origin.
    std::string visit(const std::string& page, const std::string& choice = "") {
        std::string body;
        const auto origin = page.substr(0, page.find('/', page.find("//") + 2));
        http().send({.method = choice.empty() ? "GET" : "POST",
                     .url = page,
                     .body = "choice=" + choice,
                     .headers = {"Origin: " + origin}},
                    [&body](const HttpResponse& response) { body = response.body; });
        // The callback writes into the local body, so the exchange has to finish before this
        // method returns.
        exchange();
        return body;
    }
};

TEST_F(PayHandOffTest, ThePayPageCreditsOnceAndACancelledOrderNever) {
    order();
    order();
    ASSERT_THAT(host->openedLinks(), SizeIs(2));
    const auto pages = host->openedLinks();
    EXPECT_THAT(visit(pages[0]), HasSubstr("PLAY MONEY"));
    EXPECT_THAT(visit(pages[1], "cancel"), HasSubstr("Cancelled"));
    // Cancelling is final: paying afterwards shows the same page and credits nothing.
    EXPECT_THAT(visit(pages[1], "pay"), HasSubstr("Cancelled"));
    EXPECT_EQ(player().score, 100000);

    visit(pages[0], "pay");
    EXPECT_THAT(visit(pages[0], "pay"), HasSubstr("Paid"));
    // Paying the first page twice adds 55000 once. A second credit would make it 210000.
    EXPECT_EQ(player().score, 155000);
}

TEST_F(PayHandOffTest, AUpiLinkGoesToThePickedAppOrNowhere) {
    clientConfig().useDeeplink = 1;
    // With this answer no app is started, and the order simply ends.
    host->answerLater("jumpPayActivity", "1");
    order();
    EXPECT_THAT(host->callsOf("startUpiPay"), IsEmpty());

    host->answerLater("jumpPayActivity", "com.example.pay");
    order();
    ASSERT_THAT(host->callsOf("startUpiPay"), SizeIs(1));
    EXPECT_THAT(host->callsOf("startUpiPay")[0].argument<std::string>(), testing::StartsWith("upi://pay?"));
    // Both orders asked for a UPI link, and neither was repeated for a web page.
    EXPECT_EQ(orders("deeplink=1"), 2U);
    EXPECT_THAT(host->openedLinks(), IsEmpty());
}

TEST_F(PayHandOffTest, WithoutAUpiAppTheOrderIsRepeatedForAWebPage) {
    clientConfig().useDeeplink = 1;
    order();
    EXPECT_EQ(orders("deeplink=1"), 1U);
    EXPECT_EQ(orders("deeplink=0"), 1U);
    EXPECT_THAT(host->openedLinks(), SizeIs(1));
    // The switch stays off, so later orders ask for a page at once.
    EXPECT_EQ(clientConfig().useDeeplink, 0);
}

TEST_F(PayHandOffTest, AServerThatInsistsOnUpiGetsOneRepeat) {
    server.run(R"(reply /v1/payin {"data": {"links": {"h5": "upi://pay"}}})");
    order();
    // The repeat gets the same UPI link as the first order, and there it stops instead of looping.
    EXPECT_EQ(orders(), 2U);
}

TEST_F(PayHandOffTest, AnOfferThatRepeatsOnlyUpiOrdersStopsOnceTheOrderAskedForAPage) {
    server.run(R"(reply /v1/payin {"data": {"links": {"h5": "upi://pay"}}})");
    Purchase purchase{.request = {.Amount = 500}, .repeatsOnlyUpiOrders = true};
    // The purchase is passed as a copy, so the second order below can use it again.
    order(purchase);
    EXPECT_EQ(orders(), 1U);
    clientConfig().useDeeplink = 1;
    order(purchase);
    EXPECT_EQ(orders("deeplink=1"), 1U);
    // One is the order above that asked for a page from the start, the other is the single repeat
    // of the UPI order.
    EXPECT_EQ(orders("deeplink=0"), 2U);
}

TEST_F(PayHandOffTest, OnlyAUsableReplyOpensALink) {
    // A scripted reply, the two options of the purchase, and how many refresh messages and opened
    // links should follow.
    struct Case {
        const char* reply;
        bool followsRefusal;
        bool browserOnly;
        int refreshes;
        std::size_t opened;
    };
    for (const Case& each : {
             // A reply with code 1 brings a refresh whether or not it holds a usable link. Code 0
             // is a refusal: it brings none, and its link is opened only if the purchase follows
             // links of refusals.
             Case{"not json", false, false, 0, 0},
             Case{R"({"code": 1})", false, false, 1, 0},
             Case{R"({"code": 1, "data": {"links": {"h5": ""}}})", false, false, 1, 0},
             Case{R"({"code": 1, "data": {"links": {"upi": "upi://pay"}}})", false, false, 1, 0},
             // The wheel's orders: no link for the browser is no reason to open the web base.
             Case{R"({"code": 1, "data": {"links": {"upi": "upi://pay"}}})", false, true, 1, 0},
             Case{R"({"code": 1, "data": {"links": {"h5": "upi://pay"}}})", false, true, 1, 1},
             Case{R"({"code": 0, "data": {"links": {"h5": "http://pay.test"}}})", false, false, 0, 0},
             Case{R"({"code": 0, "data": {"links": {"h5": "http://pay.test"}}})", true, false, 0, 1},
         }) {
        int refreshes = 0;
        // The listener lasts for one round, so it does not write to a counter of an earlier one.
        const auto listener = listenUserInfo(yl::VT_MSG_REFRESHBTN, [&refreshes] { ++refreshes; });
        server.run(std::string("once answer /v1/payin 200 ") + each.reply);
        // The host's calls add up over the rounds, so only the difference counts.
        const auto openedBefore = host->callsOf("openBrowser").size();
        order({.request = {.Amount = 500},
               .browserOnly = each.browserOnly,
               .followsLinksOfRefusal = each.followsRefusal});
        EXPECT_EQ(refreshes, each.refreshes) << each.reply;
        EXPECT_EQ(host->callsOf("openBrowser").size() - openedBefore, each.opened) << each.reply;
    }
}

} // namespace
} // namespace zandrel
