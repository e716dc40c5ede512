/*
 * Checks the web page layer: it turns the stage to portrait while open, loads its address a moment
 * later, and puts the stage back when it goes. The two buttons differ in what they remove and
 * which notice they send to the lobby. A recording function takes the place of the browser, so the
 * tests see which addresses were opened.
 */
#include "features/service/WebViewLayer.h"

#include "engine/widgets/WebView.h"
#include "foundation/Notify.h"
#include "foundation/Settings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHost.h"

#include <gmock/gmock.h>

namespace zandrel {
namespace {

using ::testing::ElementsAre;

class WebPage : public EngineTest {
protected:
    // The function answers true, which stands for a page that opened.
    WebPage() {
        ScriptedHost::attach();
        WebView::setBrowser([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    WebViewLayer& open(std::string url = "https://pay.test/1") {
        host = scene().add<Node>();
        return *host->add<WebViewLayer>(nullptr, std::move(url), WebViewLayer::ADDCASH_TYPE);
    }

    // A weak reference, so that a test can see whether the host was destroyed along with the page.
    Weak<Node> host;
    std::vector<std::string> opened;
    std::vector<yl::NotifyCode> notices;
    Subscription lobby = listenClientNotify([this](const ClientNotify& notice) { notices.push_back(whatOf(notice)); });
};

TEST_F(WebPage, ShowsInPortraitAndClosingAsksForTheBalance) {
    WebViewLayer& page = open();
    EXPECT_TRUE(stage().isPortrait());
    // Loading does not start within open(), so some time must pass before the address is recorded.
    step(0.3);
    EXPECT_THAT(opened, ElementsAre("https://pay.test/1"));
    EXPECT_TRUE(page.require("content")->isShown());
    EXPECT_FALSE(page.require("panel_wait")->isShown());

    tap(*page.require("btn_exit"));
    EXPECT_FALSE(stage().isPortrait());
    // Closing takes the host away too, whereas the service button below removes the layer and
    // leaves the host empty.
    EXPECT_FALSE(host);
    EXPECT_THAT(notices, ElementsAre(yl::CLIENT_MSG_GETUSERINFO));
}

TEST_F(WebPage, AFailedLoadStaysEmptyAndServiceLeavesTheHost) {
    WebViewLayer& page = open("file:///etc/passwd");
    step(0.3);
    EXPECT_FALSE(page.require("content")->isShown());
    // The waiting panel must go after a failure as well, or it would cover the page for good.
    EXPECT_FALSE(page.require("panel_wait")->isShown());

    tap(*page.require("btn_service"));
    EXPECT_FALSE(stage().isPortrait());
    EXPECT_EQ(host->childCount(), 0U);
    EXPECT_THAT(notices, ElementsAre(yl::CLIENT_MSG_POP_VIEW));
}

TEST_F(WebPage, RemovedAtOnceItLoadsNothingAndRestoresLandscape) {
    // Removes the host before any time has passed, so the pending load must end with the layer.
    open().parent()->removeFromParent();
    step(0.3);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(stage().isPortrait());
}

TEST_F(WebPage, APlatformThatCannotTurnStaysInLandscape) {
    // Set before open(), because the page turns the stage as it opens.
    settings().platform = Platform::Ios;
    open();
    EXPECT_FALSE(stage().isPortrait());
}

} // namespace
} // namespace zandrel
