#include "sandbox/private/PrivateRooms.h"

#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

#include <set>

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

// Each open room has a table of the server to itself, whatever has been created and ended before it: a room that the
// player joins by its number is the one at its table. With every table held, no room is made.
TEST_F(PrivateRoomSeats, AnOpenRoomKeepsItsTableFromEveryLaterRoom) {
    PrivateRoom* friends = rooms.create(2, 5, 100, 4, Define_Private::ONE_PAY, true);
    ASSERT_NE(friends, nullptr);
    const std::uint16_t held = friends->tableId;
    for (int created = 0; created < 20; ++created) {
        PrivateRoom* room = rooms.create(1, 2, 100, 2, Define_Private::ONE_PAY, false);
        ASSERT_NE(room, nullptr) << "room " << created;
        EXPECT_NE(room->tableId, held) << "room " << created;
        rooms.end(*room);
    }

    std::set<std::uint16_t> tables{held};
    int made = 0;
    for (int tried = 0; tried < 20; ++tried) {
        if (PrivateRoom* room = rooms.create(1, 2, 100, 2, Define_Private::ONE_PAY, false)) {
            ++made;
            EXPECT_TRUE(tables.insert(room->tableId).second) << "table " << room->tableId << " twice";
        }
    }
    EXPECT_EQ(made, 7) << "the server has eight tables, one of them the friend's";
    rooms.end(*friends);
    PrivateRoom* again = rooms.create(1, 2, 100, 2, Define_Private::ONE_PAY, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tableId, held);
}

// A room that nobody has started within the announced time ends and frees its table; one that has started does not,
// nor one that waits for ever, as a scenario's does. The server's tables are held by no room for good.
TEST_F(PrivateRoomSeats, ARoomNeverStartedEndsInTimeAndFreesItsTable) {
    std::vector<std::uint32_t> numbers;
    while (PrivateRoom* room = rooms.create(1, 5, 100, 4, Define_Private::ONE_PAY, false)) {
        numbers.push_back(room->number);
    }
    ASSERT_EQ(numbers.size(), 8U);
    const std::uint32_t started = numbers.front();
    const std::uint32_t waiting = numbers.back();
    for (const std::uint32_t number : numbers) {
        if (number != waiting) {
            rooms.setStartBy(*rooms.find(number), rooms.find(number)->createdAt + PrivateRooms::secondsToStart);
        }
    }
    rooms.find(started)->played = 1;

    clock.advance(PrivateRooms::secondsToStart - 1);
    server.poll();
    EXPECT_EQ(rooms.create(1, 5, 100, 4, Define_Private::ONE_PAY, false), nullptr);
    clock.advance(1);
    server.poll();
    for (const std::uint32_t number : numbers) {
        const bool open = number == started || number == waiting;
        EXPECT_EQ(rooms.find(number)->state == Define_Private::END_STATE, !open) << number;
    }
    int made = 0;
    while (rooms.create(1, 5, 100, 4, Define_Private::ONE_PAY, false)) {
        ++made;
    }
    EXPECT_EQ(made, 6);
}

// A number that a command gave a room is passed over by the sequence, so no two rooms share one.
TEST_F(PrivateRoomSeats, ARoomNumberIsNeverGivenTwice) {
    server.run("private open number 100001");
    server.run("private open number 100002 rounds 1");
    std::set<std::uint32_t> numbers{100001, 100002};
    for (int created = 0; created < 4; ++created) {
        PrivateRoom* room = rooms.create(1, 5, 100, 2, Define_Private::ONE_PAY, false);
        ASSERT_NE(room, nullptr);
        EXPECT_TRUE(numbers.insert(room->number).second) << room->number << " twice";
        rooms.end(*room);
    }
    EXPECT_EQ(*numbers.begin(), 100000U);
}

} // namespace
} // namespace zandrel::sandbox
