#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/ScrollView.h"
#include "features/club/ClubGameSelectLayer.h"
#include "foundation/AppContext.h"
#include "foundation/Notify.h"
#include "table/privateroom/PriRoom.h"
#include "tests/support/EngineTest.h"
#include "update/Version.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ClubGamePicker : public EngineTest {
protected:
    class App final : public AppContext {
    public:
        void enterSceneEx(std::string_view) override {}
        Version& getVersionMgr() override { return versions_; }

    private:
        Version versions_;
    };

    ClubGamePicker() { runtime().install<AppContext>(std::make_shared<App>()); }

    /// The picker over the scene, opened, with private rooms open for each of these games.
    ClubGameSelectLayer& open(std::initializer_list<int> kinds) {
        for (const int kind : kinds) {
            app()._gameList.push_back({._KindID = kind, ._GameName = fmt::format("Game {}", kind)});
            PriRoom::getInstance().m_tabPriModeGame.insert(kind);
        }
        auto* picker =
            scene().addChild(create<ClubGameSelectLayer>(&scene(), PrivateRoomParam{}, TransitionLayer::SECOND_LEVEL));
        step(0.5);
        return *picker;
    }
    static Node& row(int kind) { return *scene().require(fmt::format("list_game/game_{}", kind)); }
    static float heightOf(std::string_view name) { return scene().require(name)->worldBox().height; }

    std::vector<int> picks;
    Subscription heard = listenUserInfoNotice([this](const UserInfoNotify& notice) {
        if (const auto* changed = std::get_if<ClubRoomKindChanged>(&notice)) {
            picks.push_back(changed->kindId);
        }
    });
};

TEST_F(ClubGamePicker, ATouchPicksARowOnlyWhenItEndsWithin30UnitsInBothDirections) {
    open({200, 57});
    const Vec2 centre = row(200).worldBox().center();
    struct Case {
        Vec2 moved;
        bool picks;
    };
    for (const Case& test : {Case{{0, 0}, true}, Case{{30, -30}, true}, Case{{31, 0}, false}, Case{{0, -31}, false},
                             Case{{-31, 31}, false}, Case{{150, 0}, false}}) {
        picks.clear();
        drag(centre, centre + test.moved);
        EXPECT_EQ(picks.size(), test.picks ? 1U : 0U) << test.moved.x << "," << test.moved.y;
    }
    EXPECT_TRUE(scene().require("panel_list")->isVisible()) << "a pick neither hides nor closes the picker";
}

TEST_F(ClubGamePicker, AFewGamesMakeAListAsTallAsItsRowsInAPanel15UnitsTaller) {
    open({200, 57, 63});
    EXPECT_FLOAT_EQ(heightOf("list_game"), 300);
    EXPECT_FLOAT_EQ(heightOf("panel_list") - heightOf("list_game"), 15);
}

TEST_F(ClubGamePicker, FiveGamesOrMoreScrollInTheLayoutsHeightAndOnlyTheShownPartPicks) {
    open({1, 2, 3, 4, 5, 6});
    auto* list = scene().require<ListView>("list_game");
    EXPECT_FLOAT_EQ(heightOf("list_game"), 500);
    EXPECT_FLOAT_EQ(heightOf("panel_list") - heightOf("list_game"), 15);
    EXPECT_GT(list->maxOffset(), 0);

    // The sixth row lies half below the list's edge. A touch that ends past that edge, too short a way for the list
    // to take it as a drag, ends on the hidden half of the row: no pick.
    list->scrollTo(50);
    frame();
    const Rect sixth = row(6).worldBox();
    const float edge = list->worldBox().y;
    ASSERT_LT(sixth.y, edge - 10);
    const float x = sixth.center().x;
    drag({x, edge + 5}, {x, edge - 8});
    EXPECT_THAT(picks, IsEmpty());
    tap(Vec2{x, edge + 10});
    EXPECT_THAT(picks, ElementsAre(6));
}

} // namespace
} // namespace zandrel
