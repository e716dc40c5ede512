#include "lobby/plaza/JackpotTicker.h"

#include "engine/scene/Label.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

class JackpotTickerTest : public EngineTest {
protected:
    /// A panel on the scene, as the grid makes them.
    Node& panel() {
        auto& jackpot = *scene().add<Node>();
        jackpot.add<Label>()->setName("num");
        return jackpot;
    }
    static std::string shown(const Node& panel) { return panel.find<Label>("num")->text(); }
    void steps(int count) {
        for (int step = 0; step < count; ++step) {
            ticker.step();
        }
    }

    JackpotTicker ticker;
};

TEST_F(JackpotTickerTest, TheFirstRunGoesThirtyThirtyThirdsOfTheWay) {
    auto& jackpot = panel();
    auto& empty = panel();
    ticker.add(jackpot, 1000);
    ticker.add(empty, 0);
    steps(1);
    EXPECT_EQ(shown(empty), "₹0.00");
    steps(29);
    EXPECT_EQ(shown(jackpot), "₹909.09");
    // The rest moves nothing until its last step.
    steps(19);
    EXPECT_EQ(shown(jackpot), "₹909.09");
}

TEST_F(JackpotTickerTest, LaterTargetsStayWithinFivePercentInStepsOfOnePercent) {
    auto& jackpot = panel();
    ticker.add(jackpot, 1000);
    const auto value = [&] {
        auto text = shown(jackpot).substr(std::string("₹").size());
        std::erase(text, ',');
        return std::stod(text);
    };
    // To the last step of the first rest, which draws the next target.
    steps(49);
    double before = value();
    for (int cycle = 0; cycle < 20; ++cycle) {
        // The target step and a full run: 31 moves of a 33rd of the way from where the target was drawn.
        steps(31);
        const double now = value();
        const double target = before + (now - before) * 33 / 31;
        const double percent = std::round(target / 10);
        EXPECT_NEAR(target, percent * 10, 0.03) << cycle;
        EXPECT_GE(percent, 95);
        EXPECT_LE(percent, 105);
        steps(19);
        EXPECT_EQ(value(), now);
        before = now;
    }
}

TEST_F(JackpotTickerTest, PanelsWithoutABaseOrOffTheScreenLeave) {
    auto& jackpot = panel();
    ticker.add(jackpot, std::nullopt);
    EXPECT_EQ(ticker.size(), 0U);
    ticker.add(jackpot, 500);
    jackpot.removeFromParent();
    steps(1);
    EXPECT_EQ(ticker.size(), 0U);
}

} // namespace
} // namespace zandrel
