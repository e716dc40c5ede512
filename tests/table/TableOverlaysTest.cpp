/*
 * Presses the buttons of the table's menu and of the winnings tip and checks what they ask for.
 * Popups are not opened: a listener collects the requests sent to the lobby. Actions for the table
 * itself arrive through callbacks given to the layer.
 */
#include "account/GlobalUserItem.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "table/CommonBackLayer.h"
#include "table/WithdrawTipLayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;

class TableOverlays : public WithSandbox<EngineTest> {
protected:
    // The step lets the press and the animation after it finish before the next check.
    void press(std::string_view name) {
        tap(*scene().require(name));
        step(0.4);
    }
    static bool shows(std::string_view name) { return scene().require(name)->isShown(); }

    std::vector<PopLayerRequest> requests;
    // Declared after the vector it fills, so it is destroyed first.
    Subscription lobby =
        listenClientNotify<PopLayerRequest>([this](const PopLayerRequest& popup) { requests.push_back(popup); });
};

TEST_F(TableOverlays, TheMenuTakesTouchesOnlyWhileItIsOpen) {
    int tableTouches = 0;
    int exits = 0;
    // Lies beneath the menu and counts the touches that get through.
    scene().add<Node>()->setTouchListener({.ended = [&](const Touch&) { ++tableTouches; }});
    scene().add<CommonBackLayer>([&] { ++exits; });
    press("btn_More");
    EXPECT_FALSE(shows("btn_More"));
    press("panel_more");
    EXPECT_EQ(tableTouches, 0);
    // The press that closed the menu ended its click: the rest of it reaches nothing beneath.
    press("panel_more");
    EXPECT_EQ(tableTouches, 0);
    step(0.2);
    press("panel_more");
    EXPECT_EQ(tableTouches, 1);

    for (const auto* entry : {"btn_BackToLobby", "btn_Help", "btn_Set"}) {
        press("btn_More");
        press(entry);
    }
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].popLayer, yl::POP_LAYER::INTRODUCTION);
    EXPECT_EQ(requests[1].popLayer, yl::POP_LAYER::SETTING);
}

TEST_F(TableOverlays, DepositsAreOfferedWhereTheyAreOpen) {
    clientConfig().isOpenAddCash = 0;
    user().m_enterServerInfo.emplace().lEnterScore = 50'000;
    scene().add<CommonBackLayer>();
    EXPECT_FALSE(shows("btn_FristPay"));
    press("btn_AddCash");
    // The suggested price follows from the entry score: 50,000 / 100 = 500.
    EXPECT_EQ(requests.at(0).preferredPrice, 500);

    user().setFirstChargeData({.bVisible = true});
    // Each row holds closed, kind and offered. Deposits show for kind 57 while open, not for kind
    // 63, and not once closed is 1.
    for (const auto& [closed, kind, offered] : {std::array{0, 57, 1}, {0, 63, 0}, {1, 57, 0}}) {
        clientConfig().isOpenAddCash = closed;
        user().nCurGameKind = kind;
        // The menu looks at the settings again when this notice arrives.
        sendUserInfo(yl::VT_MSG_USERWEALTH);
        EXPECT_EQ(shows("btn_FristPay"), offered == 1);
        EXPECT_EQ(shows("btn_AddCash"), offered == 1);
    }
}

TEST_F(TableOverlays, TheWinningsTipActsAfterItHasGone) {
    // Collects the calls of both layers below, in order; the 3 is the room level set further down.
    std::vector<std::string> calls;
    const WithdrawTipActions game{[&] { calls.emplace_back("stand"); }, [&] { calls.emplace_back("exit"); },
                                  [&](int level) { calls.push_back(fmt::format("room {}", level)); }};
    scene().add<WithdrawTipLayer>(game);
    press("Button_26");
    EXPECT_EQ(requests.at(0).popLayer, yl::POP_LAYER::WITHDRAW);
    EXPECT_TRUE(requests.at(0).force);

    user().nCurGameKind = 62;
    user().nCurRoomLevel = 3;
    scene().add<WithdrawTipLayer>(game, true);
    press("Button_close");
    EXPECT_THAT(calls, ElementsAre("exit", "stand", "room 3"));
    // Both layers have removed themselves.
    EXPECT_EQ(scene().childCount(), 0);
}

} // namespace
} // namespace zandrel
