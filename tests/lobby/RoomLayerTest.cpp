/*
 * Covers the room list from its rules to its downloads. The first cases call the pure functions
 * that merge rooms, pick the best match and compute progress; the RoomListTest cases open rummy's
 * rooms from the plaza and read the rows as a player would see them. Those rows follow
 * user().roomlist and the balance, both in hundredths of a rupee, and downloads in progress are
 * found in tabUpdater().
 */
#include "lobby/rooms/RoomLayer.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/LobbyValues.h"
#include "lobby/rooms/GamePackages.h"
#include "lobby/rooms/RoomRules.h"
#include "tests/lobby/PlazaTest.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

GameRoom room(std::string name, Money enterScore, std::uint32_t players = 0) {
    GameRoom made;
    made.szServerName = std::move(name);
    made.lEnterScore = enterScore;
    made.dwOnLineCount = players;
    return made;
}

TEST(RoomRules, NamesakesFoldIntoTheFirst) {
    // The three rooms named A add up their players, 2 + 8 + 16 = 26, and keep the entry score of
    // the first.
    const auto merged =
        removeRepeated(std::vector{room("A", 1, 2), room("B", 2, 4), room("A", 3, 8), room("A", 4, 16)});
    ASSERT_EQ(merged.size(), 2U);
    EXPECT_EQ(merged[0].lEnterScore, 1);
    EXPECT_EQ(merged[0].dwOnLineCount, 26U);
    EXPECT_EQ(merged[1].dwOnLineCount, 4U);

    EXPECT_EQ(removeRepeated(std::vector{room("", 1), room("", 2)}).size(), 2U) << "nameless rooms stay apart";
}

// Having exactly the entry score is enough, as 4000 shows; below the first room's 800 there is no
// match.
TEST(RoomRules, TheBestMatchIsTheLastRoomAfforded) {
    const std::vector rooms{room("A", 800), room("B", 4000)};
    EXPECT_EQ(bestMatch(rooms, 799), std::nullopt);
    EXPECT_EQ(bestMatch(rooms, 3999), 0U);
    EXPECT_EQ(bestMatch(rooms, 4000), 1U);
}

TEST(GamePackages, ListProgressStaysWithin100DespiteRetries) {
    // The values fit the first number over the second plus one: 1 of 4 is 25 and 4 of 5 is 80. 6
    // of 2 would be 300 and is capped at 100.
    EXPECT_EQ(listPercent(1, 3), 25);
    EXPECT_EQ(listPercent(4, 4), 80);
    EXPECT_EQ(listPercent(6, 1), 100);
}

class RoomListTest : public PlazaTest {
protected:
    void openRooms() {
        showPlaza();
        press("57_icon");
    }
    bool downloadsEnd() {
        return stepUntil([] { return tabUpdater().empty(); }, 20);
    }
    static std::optional<std::int64_t> storedVersion(int kind) { return app().getVersionMgr().getResVersion(kind); }
};

TEST_F(RoomListTest, RowsShowStakesCountsAndWhatTheBalanceAllows) {
    server.run("catalog rooms.2.dwOnLineCount 0");
    // Gives the first room a maximum of ₹500. The guest's ₹1000 lies above it, and that row's play
    // button is off. The sixth room has no maximum, so it shows Infinite and its button asks for
    // the ₹8000 needed.
    user().roomlist[57][0].lMaxTableScore = 50000;
    openRooms();
    EXPECT_EQ(text("cell1/txt_boot"), "₹0.10");
    EXPECT_EQ(text("cell1/txt_min"), "₹8-500");
    EXPECT_EQ(text("cell6/txt_min"), "₹8000-Infinite");
    EXPECT_EQ(text("cell1/txt_player"), "214");
    EXPECT_EQ(text("cell2/txt_player"), "waiting…");
    EXPECT_FALSE(host->require<Widget>("cell1/btn_play")->isEnabled());
    press("cell6/btn_play");
    EXPECT_THAT(takeRequests(), ElementsAre("add cash 8000"));
}

TEST_F(RoomListTest, TheListAndPlayKeepTheirGameAfterTheCashButton) {
    clientConfig().isOpenGoldMode = 1;
    openRooms();
    // This button sets the current game to 0 while the list stays open. The later request still
    // names game 57, so the list remembers its own game and restores it on play.
    press("AssetsNode/coinContent");
    ASSERT_EQ(user().nCurGameKind, 0);
    user().setUserScore(800000);
    step(0.5);
    press("cell6/btn_play");
    EXPECT_THAT(takeRequests(), ElementsAre("game 57 level 6"));
}

TEST_F(RoomListTest, WithNoCurrentGameTheListShowsRummy) {
    clientConfig().isOpenGoldMode = 1;
    user().nCurGameKind = 0;
    showPlaza().enterRoomList();
    step(0.5);
    EXPECT_TRUE(shown("cell1"));
}

TEST_F(RoomListTest, TheBestMatchRisesToTheTopEvenNearTheEnd) {
    // The distance from the list's top edge to the row's; 0 means that the row stands first in
    // view.
    const auto atTop = [this](std::string_view row) {
        return host->require(row)->worldBox().top() - host->require("listview_room")->worldBox().top();
    };
    openRooms();
    const auto& list = *host->require<ListView>("listview_room");
    ASSERT_TRUE(shown("cell3/Panel_best"));
    EXPECT_NEAR(atTop("cell3"), 0, 1) << "six rooms fit, and a spacer lets the third rise";

    auto& rooms = user().roomlist[57];
    for (const char* name : {"G", "H", "I", "J"}) {
        rooms.push_back(rooms.back());
        // Each copy needs a name of its own, or the four would fold into the sixth room. They keep
        // its ₹8000 entry, so with that balance the last one, row 10, is the best match.
        rooms.back().szServerName = name;
    }
    user().setUserScore(800000);
    step(0.5);
    EXPECT_NEAR(atTop("cell10"), 0, 1);

    user().setUserScore(100);
    step(0.5);
    EXPECT_EQ(list.offset(), 0) << "nothing is afforded";
}

TEST_F(RoomListTest, PracticeRoomsAreListedApartAndAreFree) {
    // The second room leaves the main list, where the third moves up to row 2. In the practice
    // list it stands alone as row 1.
    user().roomlist[57][1].wServerType = yl::GAME_GENRE_SCORE;
    openRooms();
    EXPECT_EQ(text("cell2/txt_boot"), "₹1");
    host->require<RoomLayer>(yl::PLAZA_ROOMLIST_LAYER)->onButtonClickedEvent(RoomLayer::BT_PRICITICE);
    EXPECT_EQ(text("cell1/txt_boot"), "Free");
    EXPECT_FALSE(shown("cell2"));
}

TEST_F(RoomListTest, ABalanceThatFellUnannouncedIsAskedToAddCash) {
    openRooms();
    // Writing the field directly bypasses setUserScore, so the open list is not told. The balance
    // has to be checked again when play is pressed.
    user().tabAccountInfo.lUserScore = 100;
    press("cell3/btn_play");
    EXPECT_THAT(text("LackGoldLayer/txt_content"), testing::HasSubstr("₹80 "));
    press("btn_sure");
    EXPECT_THAT(takeRequests(), ElementsAre("add cash 1"));
}

TEST_F(RoomListTest, AFailedUpdateClosesTheListAndIsRetriedAsAnArchive) {
    // Puts the server one version ahead of the installed copy, so an update is due. The failure
    // must leave the stored version alone, or the retry would find nothing to do.
    app()._gameList[0]._ServerResVersion = packaged + 1;
    server.run("answer /update/game/rummy/res/filemd5List.json 404");
    openRooms();
    press("57_tab/btnBg");
    ASSERT_TRUE(downloadsEnd());
    EXPECT_FALSE(shown(yl::PLAZA_ROOMLIST_LAYER));
    EXPECT_EQ(storedVersion(57), packaged);

    tap(*scene().require("DownloadRetry/btn_sure"));
    ASSERT_TRUE(downloadsEnd());
    EXPECT_EQ(storedVersion(57), packaged + 1);
}

TEST_F(RoomListTest, ADownloadThatFailsAtOnceBlocksNoOther) {
    app()._gameList[0]._ServerResVersion = packaged + 1;
    // This module leads out of the game folder, so the download fails during the press itself. It
    // must leave no entry in tabUpdater(), where other downloads would find it.
    app()._gameList[0]._Module = "../outside/";
    openRooms();
    press("57_tab/btnBg");
    EXPECT_NE(scene().find("DownloadRetry"), nullptr);
    EXPECT_THAT(tabUpdater(), IsEmpty());
}

TEST_F(RoomListTest, TheGridFetchesTeenPattiAndARoomWaitsForIt) {
    clientConfig().isOpenGoldMode = 1;
    listGame(62, "TeenPatti");
    // A copy of rummy's third room, which is why the request at the end says level 3.
    user().roomlist[62] = {user().roomlist[57][2]};
    user().roomlist[62][0].wKindID = 62;
    server.run("update put game/teenpatti/res/table.txt cards");
    // The delay keeps the download running while play is pressed.
    server.run("delay /update/game/teenpatti.zip 5");
    openRooms();
    EXPECT_EQ(text("62_icon/62_bar_tips"), "0%");
    press("62_tab/btnBg");
    press("cell1/btn_play");
    EXPECT_TRUE(shown("TpUpdateLayer"));
    // Play is not refused but held back: the request goes out by itself once the download has
    // ended, with no second press.
    EXPECT_THAT(takeRequests(), IsEmpty());

    ASSERT_TRUE(downloadsEnd());
    EXPECT_EQ(storedVersion(62), packaged);
    EXPECT_EQ(host->find("62_bar_tips"), nullptr);
    EXPECT_THAT(takeRequests(), ElementsAre("game 62 level 3"));
}

} // namespace
} // namespace zandrel
