/*
 * Checks which pop-ups follow when a player comes back from a game, and in what order. The fixture
 * sets up a player with a balance of 1000, and each test changes the few user fields its case
 * depends on. leave() stands in for the screen: it notes each requested pop-up and runs its stored
 * close callback, so a whole chain runs within one call.
 */
#include "table/BackFromGame.h"
#include "account/GlobalUserItem.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/RewardKinds.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using yl::POP_LAYER;

class BackFromGame : public RuntimeTest {
protected:
    BackFromGame() {
        user().tabAccountInfo.dwUserID = 7;
        user().tabAccountInfo.lUserScore = 1000;
        user().tabServerAccountInfo.TGR = 5;
    }

    /// Every pop-up that follows, each closed as soon as it has opened.
    std::vector<POP_LAYER> leave(int kind, int level = 1) {
        std::vector<POP_LAYER> shown;
        // Must listen before decideAfterGame runs, because no frame passes here and the first
        // request comes during that call.
        const auto listening =
            listenClientNotify<PopLayerRequest>([&](const PopLayerRequest& popup) { shown.push_back(popup.popLayer); });
        decideAfterGame(kind, level);
        // The bound grows while the loop runs, since next() can append the following pop-up to
        // shown. With one open at a time, the size is closed + 1 on every pass.
        for (std::size_t closed = 0; closed < shown.size(); ++closed) {
            EXPECT_EQ(shown.size(), closed + 1) << "two pop-ups are open";
            if (const auto next = user().tLoginPopDialogCallback[shown[closed]]) {
                next();
            }
        }
        return shown;
    }
};

TEST_F(BackFromGame, ANewcomerIsSentIntoTheThreeCardGame) {
    std::vector<int> entered;
    const auto listening =
        listenClientNotify<notice::EnterGame>([&](const notice::EnterGame& game) { entered.push_back(game.nKindID); });
    user().tabServerAccountInfo.TGR = 4;
    user().tabServerAccountInfo.hasEmail = 2;
    EXPECT_THAT(leave(57), IsEmpty());
    EXPECT_THAT(leave(63), ElementsAre(POP_LAYER::MAIL));
    user().tabServerAccountInfo.PayTotalMoney = 1;
    EXPECT_THAT(leave(57), ElementsAre(POP_LAYER::MAIL));
    EXPECT_THAT(entered, ElementsAre(62));
}

TEST_F(BackFromGame, TheBankruptcyOfferDependsOnTheGameAndRoom) {
    // Kind 66 at level 1 pins the limit from both sides: 4999 gets the offer and 5000 does not.
    const struct {
        int kind;
        int level;
        Money balance;
        bool offered;
    } cases[] = {{66, 1, 4999, true},  {66, 1, 5000, false}, {71, 1, 1999, true}, {58, 3, 49999, true},
                 {58, 2, 5000, false}, {58, 1, 1000, false}, {57, 3, 1000, false}};
    for (const auto& [kind, level, balance, offered] : cases) {
        user().tabAccountInfo.lUserScore = balance;
        EXPECT_EQ(leave(kind, level), offered ? std::vector{POP_LAYER::BANKRUPTCY} : std::vector<POP_LAYER>{})
            << kind << " " << balance;
    }
}

TEST_F(BackFromGame, ThePopUpsComeOneAfterAnother) {
    auto& standing = user().tabServerAccountInfo;
    standing.PayTotalMoney = 100'000;
    standing.hasEmail = 2;
    standing.AccountBonus = {{.GoldType = yl::BonusType::Bonus}};
    user().tabUserTasks.emplace_back().TaskStatus = UserTask::rewardReady;
    user().tabAccountInfo.lUserScore = 999;
    EXPECT_THAT(leave(57), ElementsAre(POP_LAYER::GUIDE_TO_TASK, POP_LAYER::MAIL, POP_LAYER::BONUS_TRANSEER,
                                       POP_LAYER::BASE_ENSURE, POP_LAYER::TG_LINK));

    user().tabUserTasks.clear();
    // The key begins with the user ID, 7 in this fixture. A time ten seconds ahead takes the bonus
    // out of the chain although AccountBonus is still set.
    store().setInteger("7nextGetBonusTime", clock.now() + 10);
    EXPECT_THAT(leave(57), ::testing::Not(::testing::Contains(POP_LAYER::BONUS_TRANSEER)));
}

} // namespace
} // namespace zandrel
