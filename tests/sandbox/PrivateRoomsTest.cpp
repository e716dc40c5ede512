#include "sandbox/private/PrivateRooms.h"

#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {
namespace {

using testing::ElementsAre;

class PrivateRoomSeats : public WithSandbox<RuntimeTest> {
protected:
    PrivateRoomSeats() {
        server.run(R"(catalog rooms.21 {"szServerName": "Private", "wServerType": 5, "wServerLevel": 2})");
        heard_ = rooms.onSeatChanged.connect([this](const PrivateRoom& room, std::uint32_t userId, bool sat) {
            heard.push_back({room.number, userId, sat});
        });
    }

    struct Heard {
        std::uint32_t room = 0;
        std::uint32_t userId = 0;
        bool sat = false;
        bool operator==(const Heard&) const = default;
    };

    PrivateRooms& rooms = server.get<PrivateRooms>();
    std::vector<Heard> heard;

private:
    Subscription heard_;
};

// Whoever holds a seat keeps it, and is told of once; a full or ended room gives no seat and tells nobody.
TEST_F(PrivateRoomSeats, ASeatIsGivenOnceWhileTheRoomHasOneFreeAndIsOpen) {
    PrivateRoom* room = rooms.create(1, 5, 100, 2, Define_Private::ONE_PAY, false);
    ASSERT_NE(room, nullptr);
    const std::uint32_t number = room->number;

    EXPECT_TRUE(rooms.takeSeat(*room, 1));
    EXPECT_TRUE(rooms.takeSeat(*room, 1));
    EXPECT_TRUE(rooms.takeSeat(*room, 2));
    EXPECT_FALSE(rooms.takeSeat(*room, 3));
    EXPECT_THAT(room->seated, ElementsAre(1, 2));

    PrivateRoom* other = rooms.create(1, 5, 100, 4, Define_Private::ONE_PAY, false);
    ASSERT_NE(other, nullptr);
    rooms.end(*other);
    EXPECT_FALSE(rooms.takeSeat(*other, 3));
    EXPECT_TRUE(other->seated.empty());

    EXPECT_THAT(heard, ElementsAre(Heard{number, 1, true}, Heard{number, 2, true}));
}

// A player who walks away ends every room that they still have a seat at, and no other.
TEST_F(PrivateRoomSeats, EndingThePlayersRoomsLeavesTheRoomsOfOthersOpen) {
    Account& player = server.accounts().create();
    server.accounts().setPlayer(player);
    PrivateRoom* first = rooms.create(player.userId, 5, 100, 4, Define_Private::ONE_PAY, false);
    PrivateRoom* second = rooms.create(player.userId, 5, 100, 4, Define_Private::ONE_PAY, false);
    PrivateRoom* others = rooms.create(player.userId, 5, 100, 4, Define_Private::ONE_PAY, false);
    ASSERT_TRUE(first && second && others);
    ASSERT_TRUE(rooms.takeSeat(*first, player.userId) && rooms.takeSeat(*second, player.userId) &&
                rooms.takeSeat(*others, player.userId + 1));

    server.run("private end");
    EXPECT_EQ(first->state, Define_Private::END_STATE);
    EXPECT_EQ(second->state, Define_Private::END_STATE);
    EXPECT_NE(others->state, Define_Private::END_STATE);
}

} // namespace
} // namespace zandrel::sandbox
