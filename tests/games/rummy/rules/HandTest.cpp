/*
 * Checks how a rummy hand is judged, written to and read from flat card blocks, and rearranged by
 * the player. Hands are spelled as text with a bar between slots, so an empty stretch is an empty
 * slot. Moves act on raised cards: a test raises some, calls a move and compares the slots, and
 * the random test at the end checks that no card is lost on the way.
 */
#include "games/rummy/rules/Hand.h"

#include "games/rummy/rules/Verdict.h"
#include "tests/support/RummyCards.h"

#include <gmock/gmock.h>

#include <random>

namespace zandrel::rummy {
namespace {

using namespace written;

// Cards are raised by face, which reaches one copy of a doubled card; a test that wants the twin
// raises it by id. A face missing from the hand makes value() throw.
Hand handOf(const char* slots, const char* raised = "") {
    Hand hand;
    hand.assign(groups(slots));
    for (const auto face : cards(raised)) {
        hand.setRaised(hand.findCard(face).value(), true);
    }
    return hand;
}

TEST(Verdict, LabelsEachGroupByTheRestOfTheHand) {
    using enum Standing;
    struct Case {
        const char* slots;
        std::array<GroupVerdict, groupSlots> groups;
        int deadwood;
        bool show;
    };
    // With 9S wild, the first hand has no pure run, so its groups all count: 10 + 21 + 12 = 43.
    // The second has one but no second run, so its set still costs 21, and KC makes it 31. The
    // fourth holds 85 points, capped at 80. The last costs nothing, yet is no show without a
    // second run.
    const Case cases[] = {
        {"4H JK 6H | 7S 7H 7C | 2D KC", {{{NeedsFirstLife, 10}, {NeedsFirstLife, 21}, {NotCorrect, 12}}}, 43, false},
        {"4H 5H 6H | 7S 7H 7C | | KC | 9D JK",
         {{{FirstLife}, {NeedsSecondLife, 21}, {}, {Single, 10}, {Jokers}}},
         31,
         false},
        {"2C JK 4C | 4H 5H 6H | 7S 7H 7C | JS QS KS", {{{SecondLife}, {FurtherRun}, {Set}, {FirstLife}}}, 0, true},
        {"KS KS KH KH QS QS QH QH 5D", {{{NotCorrect, 85}}}, 80, false},
        {"2S 3S 4S 5S 6S 7S 8S 9S TS JS QS | JK JK", {{{FirstLife}, {Jokers}}}, 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.slots);
        const auto verdict = judgeHand(groups(each.slots), card("9S"));
        EXPECT_EQ(verdict.groups, each.groups);
        EXPECT_EQ(verdict.deadwood, each.deadwood);
        EXPECT_EQ(verdict.isComplete(), each.deadwood == 0);
        EXPECT_EQ(verdict.isShow(), each.show);
    }
    // A hand without cards has nothing left to count, but must not pass as complete.
    EXPECT_FALSE(judgeHand({}, noCard).isComplete());
}

TEST(GroupBlock, ClosesUpEmptyGroupsAndLosesNoCard) {
    EXPECT_EQ(readGroupBlock(cards("2H 3H 0 0 KS 0 0 0")), groups("2H 3H | KS"));
    EXPECT_EQ(readGroupBlock(cards("0 0 2H 0 KS")), groups("| 2H | KS"));
    // Seven groups meet six slots, so the seventh joins the sixth and 7D is kept.
    EXPECT_EQ(readGroupBlock(cards("AD 0 2D 0 3D 0 4D 0 5D 0 6D 0 7D")), groups("AD | 2D | 3D | 4D | 5D | 6D 7D"));

    const auto hand = groups("| 2H 3H | | KS");
    // slotBlock ends each slot with a zero, empty ones too, so positions survive: three cards and
    // six zeros. packedBlock moves the filled groups to the front and loses the gaps.
    EXPECT_EQ(slotBlock(hand), cards("0 2H 3H 0 0 KS 0 0 0"));
    EXPECT_EQ(packedBlock(hand), cards("2H 3H 0 KS 0 0 0 0 0 0"));
    EXPECT_TRUE(holdSameCards(hand, groups("KS 3H | 2H")));
    // Both sides have three cards and the same two faces, so the comparison has to count copies.
    EXPECT_FALSE(holdSameCards(groups("2H 2H KS"), groups("2H KS KS")));
}

TEST(Hand, TravelsFromHighToLowButStaysAsItLies) {
    const auto hand = handOf("2S 3S AS | 4D 9D");
    // A valid group is sent from high to low, while 4D 9D, which forms none, keeps its order.
    // Reading back sorts the valid groups for display and again leaves 9D 4D alone.
    EXPECT_EQ(hand.wireCards(), groups("AS 3S 2S | 4D 9D"));
    EXPECT_EQ(hand.cards(), groups("2S 3S AS | 4D 9D"));

    Hand back;
    back.assignFromWire(groups("AS 3S 2S | KH QH JK | 9S 9D 9C | 9D 4D"), card("5C"));
    EXPECT_EQ(back.cards(), groups("2S 3S AS | QH KH JK | 9D 9C 9S | 9D 4D"));
}

TEST(Hand, GroupsRaisedCardsOnlyWhereASlotIsFree) {
    auto hand = handOf("9S 2D | 4C | 5H 6H", "9S 4C");
    // Raising 4C empties slot 1, and the new group goes there.
    EXPECT_TRUE(hand.GroupCard());
    EXPECT_EQ(hand.cards(), groups("2D | 9S 4C | 5H 6H"));
    EXPECT_THAT(hand.raisedCards(), testing::IsEmpty());
    EXPECT_FALSE(handOf("9S 2D", "9S").GroupCard());

    constexpr auto sixGroups = "7H 7H | 2D 3D | 4D 5D | 6D 7D | 8D 9D | TD JD";
    // Taking one 7H and 2D empties none of the six slots, so the move is refused and the hand
    // stays as it was. With the second 7H raised too, slot 0 comes free.
    auto full = handOf(sixGroups, "7H 2D");
    EXPECT_FALSE(full.GroupCard());
    EXPECT_EQ(full.cards(), groups(sixGroups));
    full.setRaised(full.group(0)[1].id, true);
    EXPECT_TRUE(full.GroupCard());
    EXPECT_EQ(full.cards()[0], cards("7H 7H 2D"));
}

TEST(Hand, JoinsDraggedCardsSortedInTheFirstFreeSlot) {
    auto hand = handOf("| 9S 5H 2D | 6H 4H | KC", "5H KC");
    // Of slot 1 just the raised 5H moves. It joins 6H 4H from slot 2, and the three land sorted in
    // slot 0, the first free one. KC, raised in another slot, stays raised.
    hand.DragGroupCard(1, 2, noCard);
    EXPECT_EQ(hand.cards(), groups("4H 5H 6H | 9S 2D | | KC"));
    EXPECT_EQ(hand.raisedCards().size(), 1U);

    hand.DragGroupCard(1, 1, noCard);
    // The swap to the right passes over the empty slot 2 and trades places with KC; slot 0 has no
    // neighbour on its left, so the second swap changes nothing.
    hand.SwapGroup(1, Side::Right);
    hand.SwapGroup(0, Side::Left);
    EXPECT_EQ(hand.cards(), groups("4H 5H 6H | KC | | 2D 9S"));
}

TEST(Hand, KeepsItsCardsThroughAnyArranging) {
    // A fixed seed makes a failing move number come up again on the next run.
    std::mt19937 random(7);
    const auto below = [&](std::size_t limit) { return random() % limit; };
    auto hand = handOf("7H 7H JK JK 2D 2D 3D 9C TC KS KS AS 5H 6H");
    const auto dealt = hand.cards();
    for (int move = 0; move < 2000; ++move) {
        hand.setRaised(static_cast<CardId>(1 + below(cardsAfterDraw)), below(4) != 0);
        switch (below(12)) {
        case 0: hand.DragGroupCard(below(groupSlots), below(groupSlots), card("7S")); break;
        case 1: hand.SwapGroup(below(groupSlots), below(2) ? Side::Left : Side::Right); break;
        case 2: hand.splitBySuit(card("7S")); break;
        default: hand.GroupCard();
        }
        ASSERT_TRUE(holdSameCards(hand.cards(), dealt)) << "move " << move;
    }
    // The comparison above goes by face and cannot tell the two 7H apart, so the ids are looked up
    // as well.
    for (CardId id = 1; id <= static_cast<CardId>(cardsAfterDraw); ++id) {
        EXPECT_TRUE(hand.find(id));
    }
}

} // namespace
} // namespace zandrel::rummy
