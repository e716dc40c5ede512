#include "lobby/rooms/RoomNewLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

GameRoom room(int level, Money entry, std::uint16_t type = yl::GAME_GENRE_GOLD, std::uint32_t online = 10) {
    GameRoom made;
    made.wServerLevel = static_cast<std::uint16_t>(level);
    made.lEnterScore = entry;
    made.wServerType = type;
    made.dwOnLineCount = online;
    made.dwAndroidCount = 1;
    return made;
}

TEST(RoomSelectionTest, RoomsThatTheBalanceFitsComeFirstInTheirOwnOrder) {
    const std::vector<GameRoom> rooms{room(1, 50000),
                                      room(2, 800),
                                      room(3, 100000),
                                      room(4, 0, yl::GAME_GENRE_PERSONAL),
                                      room(5, 0, yl::GAME_GENRE_MATCH),
                                      room(6, 4000)};
    const auto selection = selectRooms(rooms, yl::GAME_GENRE_GOLD, 10000);
    std::vector<int> levels;
    for (const GameRoom& each : selection.rooms) {
        levels.push_back(each.wServerLevel);
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 6, 1, 3}));
    EXPECT_EQ(selection.online, 44);
    EXPECT_TRUE(fitsRoom(rooms[1], 10000));
    EXPECT_FALSE(fitsRoom(rooms[0], 10000));
    EXPECT_TRUE(fitsRoom(rooms[0], 50000));
}

} // namespace
} // namespace zandrel
