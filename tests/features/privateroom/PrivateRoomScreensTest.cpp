/*
 * Checks the private-room texts and ownership rule as plain functions, then the record list and
 * the detail layer on a logged-in scene. Both parts build their rooms with roomRecord, so the
 * expected dates and seat counts come from its fixed values. The layer tests attach PriRoom to the
 * scene first and destroy it before the base fixture shuts down.
 */
#include "features/privateroom/PrivateRoomScreens.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Gives a room with two of six seats taken, created at 07:05:02 on 9 March 2025. The last
// parameter fills index 8, the ninth player entry, which lies just outside the eight that
// isOwnRoom looks at.
tagPersonalRoomInfo roomRecord(std::uint32_t id, std::uint8_t state, std::uint32_t playerAt8 = 0) {
    tagPersonalRoomInfo room{
        .dwPersonalRoomID = id, .dwGameKindID = 57, .dwPlayTurnCount = 10, .cbIsDisssumRoom = state};
    room.sysCreateTime = {.wYear = 2025, .wMonth = 3, .wDay = 9, .wHour = 7, .wMinute = 5, .wSecond = 2};
    room.lPlayerCount = 6;
    room.wCurSitCount = 2;
    room.PersonalUserScoreInfo.at(8).dwUserID = playerAt8;
    return room;
}

TEST(PrivateInvitation, APasswordStandsBetweenTheGameTextAndTheTail) {
    const std::string tail = "(Copy this message and open the game to enter the game room directly***###***)";
    EXPECT_EQ(copiedInvitation("RoomID[004711],Your friends call you to play rummy!", 0),
              "RoomID[004711],Your friends call you to play rummy!" + tail);
    // A password of 0 stands for none and adds nothing; another value appears in braces directly
    // after the game's text.
    EXPECT_EQ(copiedInvitation("RoomID[004711],", 246810), "RoomID[004711],password{246810}" + tail);
    EXPECT_EQ(copiedInvitation("", 0), tail) << "a game without a copy text";
}

TEST(PrivateInvitation, OnlyTheFirstEightPlayersMakeARoomThePlayersOwn) {
    auto room = roomRecord(1, 0);
    room.PersonalUserScoreInfo.at(7).dwUserID = 42;
    EXPECT_TRUE(isOwnRoom(room, 42));
    // Index 7 is cleared so that the player is named at index 8 alone.
    room.PersonalUserScoreInfo.at(7).dwUserID = 0;
    room.PersonalUserScoreInfo.at(8).dwUserID = 42;
    EXPECT_FALSE(isOwnRoom(room, 42));
}

class PrivateRoomScreens : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        PriRoom::getInstance().initFrame(scene());
    }
    // PriRoom is a singleton, so its state would outlive the test if it were not destroyed here.
    void TearDown() override {
        PriRoom::destroyInstance();
        LoginTest::TearDown();
    }
};

TEST_F(PrivateRoomScreens, FiveRoomsMakeThreeRowsAndATabWithoutRoomsShowsTheHint) {
    PrivateRecordParam param;
    for (std::uint32_t id = 1; id <= 5; ++id) {
        // Rooms 1 to 4 are free and room 5 has ended. At two cards a row, five rooms need three
        // rows, and room 5 lands alone in the last.
        param.list.push_back(roomRecord(id, id == 5 ? Define_Private::END_STATE : Define_Private::FREE_STATE));
    }
    Weak<PrivateRecordLayer> records = scene().add<PrivateRecordLayer>(nullptr, param, 2);
    step(0.5);
    auto* list = records->require<ListView>("content");
    ASSERT_EQ(list->itemCount(), 3U);
    const auto cards = list->item(2)->children();
    // The last row still holds two cards; the unused one is made transparent rather than left out.
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_EQ(cards.front()->require<Label>("txt_roomid")->text(), "000005");
    EXPECT_EQ(cards.back()->opacity(), 0) << "the last room stands alone on the left";
    EXPECT_EQ(cards.front()->require<Label>("txt_count")->text(), "") << "an ended room shows no seats";
    EXPECT_FALSE(cards.front()->require<Widget>("mark_sp_cellbg")->isEnabled());
    // Room 1 shows month and day before the time, and the seats as taken/total, here 2/6.
    const Node* first = list->item(0)->children().front();
    EXPECT_EQ(first->require<Label>("txt_time")->text(), "03.09 07:05");
    EXPECT_EQ(first->require<Label>("txt_count")->text(), "2/6");
    EXPECT_FALSE(records->require("txt_tips")->isVisible());

    // None of the five rooms appears under this tab, so the rows go and the hint takes their
    // place.
    records->onBoxSelectedEvent(PrivateRecordLayer::BOX_ROOMMY);
    EXPECT_EQ(list->itemCount(), 0U);
    EXPECT_TRUE(records->require("txt_tips")->isVisible());
    records->onBoxSelectedEvent(PrivateRecordLayer::BOX_ROOMMY);
    EXPECT_TRUE(records->require<Widget>("CheckBox_2")->isSelected()) << "the selected tab stays selected";
}

TEST_F(PrivateRoomScreens, TheDetailPadsTheIdAndDismissesAtOnceWithoutAsking) {
    Weak<PrivateDetailLayer> detail = scene().add<PrivateDetailLayer>(nullptr, roomRecord(4711, 1), 2);
    step(0.5);
    EXPECT_EQ(detail->require<Label>("txt_roomid")->text(), "004711");
    EXPECT_EQ(detail->require<Label>("txt_date")->text(), "2025-03-09");
    EXPECT_EQ(detail->require<Label>("txt_time")->text(), "07:05:02");
    // A single tap is enough: no question comes up, the request leaves with the unpadded id 4711,
    // and the layer closes.
    tap(*detail->require("btn_dissume"));
    step(0.5);
    EXPECT_FALSE(detail);
    EXPECT_THAT(server.journal().find("SUB_MB_DISSUME_SEARCH_SERVER_TABLE"),
                testing::ElementsAre(HasSubstr("dwPersonalRoomID:4711")));
}

} // namespace
} // namespace zandrel
