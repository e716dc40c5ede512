/*
 * Pins down the rules that arranging a hand rests on: how a card's number splits into deck, suit
 * and rank, what the card costs, which pictures make up its face, which groups are melds and what
 * a hand scores. The groups are written in the text notation, so a case reads as cards rather than
 * numbers. Classification decides which groups the score may leave out, which is why a change to a
 * group rule also moves the scores at the end.
 */
#include "games/rummy/arrange/CardFace.h"
#include "games/rummy/arrange/Player.h"
#include "tests/games/rummy/arrange/Notation.h"

namespace zandrel::rummy::arrange {
namespace {

TEST(ArrangeCard, DecodesBothDecksAndNamesItsSkin) {
    // The rank takes the low five bits and the suit field the bits above: 7 * 32 + 13 = 237.
    // Fields 4 to 7 are the four suits of the second deck, so 45 and 173, fields 1 and 5, look
    // alike without being equal.
    EXPECT_EQ(Card::makeCardValue(7, King), 237);
    EXPECT_EQ(Card(237).getCardTypeStr() + Card(237).getCardValueStr(), "fkk");
    EXPECT_EQ(Card(129).getCardTypeStr() + Card(129).getCardValueStr(), "bta");
    EXPECT_EQ(Card(10).getCardValueStr(), "10");
    EXPECT_EQ(Card(14).getCardValueStr(), "");
    EXPECT_TRUE(Card(45).looksLike(Card(173)));
    EXPECT_FALSE(Card(45) == Card(173));
}

TEST(ArrangeCard, TakesTheWildRankFromItsOwner) {
    // The card reaches the wild rank through its owner's game, so the same five costs 0 with this
    // owner and 5 without one.
    Game game{.wildCard = 5};
    const Player player{.game = &game};
    EXPECT_EQ(Card(5, &player).getPoint(), 0);
    EXPECT_EQ(Card(5).getPoint(), 5);
    EXPECT_EQ(Card(Ace, &player).getPoint(), 10);
    EXPECT_EQ(Card(RedJoker).getPoint(), 0);
}

TEST(ArrangeCard, ListsThePicturesOfItsFace) {
    const auto frames = [](const char* card, bool wild) {
        std::string names;
        for (const FacePart& part : faceParts(cards(card)[0].value, wild)) {
            names += part.frame + " ";
        }
        return names;
    };
    // The second deck leaves no trace in the names. A wild mark adds one picture right after the
    // background and one at the end, while a joker keeps its single picture even when marked.
    EXPECT_EQ(frames("Th'", false), "card_bg.png card_num_10_0.png card_type_1_0.png card_type_b_1_0.png ");
    EXPECT_EQ(frames("Qc", true),
              "card_bg.png card_wild_bg.png card_num_12_1.png card_type_2_0.png card_type_12.png card_wild2.png ");
    EXPECT_EQ(frames("Ys", true), "card_type_17.png ");
}

TEST(ArrangeMelds, ClassifiesGroups) {
    using enum GroupType;
    // The wild rank is 5. In 4s 5s 6s the five stands for itself and the run is pure; in 4s 6s 5h
    // it fills the gap and the run is mixed. Groups that could be either, such as 9d with two
    // jokers, count as runs, and a set ends at four cards.
    const std::pair<const char*, GroupType> cases[]{{"", None},
                                                    {"2s 3s", None},
                                                    {"3s As 2s", PureSeq},
                                                    {"As Qs Ks", PureSeq},
                                                    {"Ks As 2s", None},
                                                    {"6s 6s' 7s", None},
                                                    {"4s 5s 6s", PureSeq},
                                                    {"4s 6s 5h", MixSeq},
                                                    {"Xs Ys Xs'", MixSeq},
                                                    {"9d Xs Ys", MixSeq},
                                                    {"As Qs Xs", MixSeq},
                                                    {"Qs Ks Xs", MixSeq},
                                                    {"As 2s Qs Xs Ys", None},
                                                    {"7s 7s' 8s Xs Ys", None},
                                                    {"7s 7h Xs", Set},
                                                    {"7s 7h 7c 7d", Set},
                                                    {"7s 7s' 7h", None},
                                                    {"7s 7h 7c 7d Xs", None}};
    for (const auto& [group, type] : cases) {
        EXPECT_EQ(Melds(5).judgeGroupType(cards(group)), type) << group;
    }
    EXPECT_EQ(text(judgePureSeq(cards("As Ks Qs"))), "Qs Ks As");
    // Wild cards alone make no set when jokers are among them, but three fives of different suits
    // do, by their own rank.
    EXPECT_FALSE(Melds(5).judgeSet(cards("Xs Ys 5h")));
    EXPECT_TRUE(Melds(5).judgeSet(cards("5s 5c 5h")));
}

TEST(ArrangeMelds, FreesSetsOnlyBesideAPureRunAndASecondRun) {
    const Melds melds;
    // With a single run the set still counts: 3 * 7 + 9 = 30. The second run frees it and only the
    // 9 is left.
    EXPECT_EQ(melds.getScore(hand("2s 3s 4s | 7s 7h 7c | 9d")), 30);
    EXPECT_EQ(melds.getScore(hand("2s 3s 4s | 2h 3h Xs | 7s 7h 7c | 9d")), 9);
    // Without a pure run even the mixed runs count: 20 + 20 + 30 + 25 = 95. The second argument
    // lifts the cap of 80.
    const Hand noPureRun = hand("Ks Qs Xs | Kh Qh Ys | Ts Th Tc | Ad Jc 5d");
    EXPECT_EQ(melds.getScore(noPureRun, true), 95);
    EXPECT_EQ(melds.getScore(noPureRun), 80);
}

} // namespace
} // namespace zandrel::rummy::arrange
