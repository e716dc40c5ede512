#include "app/DesktopHost.h"

#include "engine/scene/Label.h"
#include "platform/MultiPlatform.h"
#include "platform/Native.h"
#include "tests/support/EngineTest.h"

#include <sys/wait.h>

namespace zandrel {
namespace {

constexpr const char* payPage = "https://pay.example/order?id=42&sign=ab";

/// The desktop's host with a stand-in for the program that opens links.
class DesktopHostTest : public EngineTest {
protected:
    void useOpener(std::string program) {
        host_ = std::make_shared<DesktopHost>(std::move(program));
        Native::getInstance().attach(host_);
    }
    /// Until the opener has ended, and the host has had time to see it.
    void waitForOpener() {
        siginfo_t ended{};
        waitid(P_ALL, 0, &ended, WEXITED | WNOWAIT);
        step(1);
    }

    std::shared_ptr<DesktopHost> host_;
};

TEST_F(DesktopHostTest, ALinkThatNothingOpensIsShownToBeCopied) {
    // An opener that starts and then finds no browser, and one that cannot be started at all.
    for (const auto* opener : {"false", "/nowhere/opener"}) {
        useOpener(opener);
        const bool started = MultiPlatform::getInstance().openBrowser(payPage);
        EXPECT_EQ(started, std::string_view(opener) == "false");
        waitForOpener();
        ASSERT_NE(scene().find("LinkDialog"), nullptr) << opener;
        EXPECT_EQ(scene().require<Label>("LinkDialog/txt_link")->text(), payPage);

        tap(*scene().require("LinkDialog/btn_sure"));
        step(0.5);
        std::string copied;
        MultiPlatform::getInstance().getCopyBoardData([&](const std::string& text) { copied = text; });
        frame();
        EXPECT_EQ(copied, payPage);
        EXPECT_EQ(scene().find("LinkDialog"), nullptr);
    }
}

TEST_F(DesktopHostTest, AnOpenedLinkAsksNothingOfThePlayer) {
    useOpener("true");
    EXPECT_TRUE(MultiPlatform::getInstance().openBrowser(payPage));
    // No link but a web link reaches the opener.
    EXPECT_FALSE(MultiPlatform::getInstance().openBrowser("file:///etc/passwd"));
    waitForOpener();
    EXPECT_EQ(scene().find("LinkDialog"), nullptr);
}

} // namespace
} // namespace zandrel
