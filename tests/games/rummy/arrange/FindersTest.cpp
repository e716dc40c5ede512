/*
 * Feeds small hands to the single search functions and compares, as text, both what a function
 * found and what it left behind. Several tests go through expectFinds, which builds an Arrangement
 * and a working list from the same cards, runs the finder once and reads the list afterwards. The
 * finders take what they use out of that list, so a card shows up on just one side of the slash.
 * The later tests call functions that extend a candidate or change an arrangement in place.
 */
#include "games/rummy/arrange/Finders.h"
#include "tests/games/rummy/arrange/Notation.h"

namespace zandrel::rummy::arrange {
namespace {

struct Case {
    const char* cards;
    const char* found; ///< The results, a slash, and what stays in the list.
    int wildRank = NoWildRank;
    std::size_t limit = ManyCandidates;
};

template <class Finder>
void expectFinds(Finder finder, std::initializer_list<Case> cases) {
    for (const Case& each : cases) {
        Group list = cards(each.cards);
        Arrangement state(Melds(each.wildRank), list);
        const Hand found = finder(state, list, each.limit);
        EXPECT_EQ(text(found) + "/" + text(list), each.found) << each.cards;
    }
}

TEST(ArrangeFinders, FindsPureRuns) {
    // An ace may close Q K or open 2 3, but K A 2 is no run. In A 2 3 Q K the ace goes to the
    // costlier Q K A; once 4 and 5 are there, the longer low run gets it. With limit 1, the run
    // without the ten, here the wild rank, is the one returned.
    expectFinds(sortPureSeq,
                {{"As 2s 3s Qs Ks", "Qs Ks As/2s 3s"},
                 {"As 2s 3s 4s 5s Qs Ks", "As 2s 3s 4s 5s/Qs Ks"},
                 {"As As' 2s 3s Qs Ks", "Qs Ks As' | As 2s 3s/"},
                 {"As As' 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks", "As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks/As'"},
                 {"5s 5s' 6s 7s", "5s 6s 7s/5s'"},
                 {"5s 6s 7s 8s", "6s 7s 8s/5s", 5},
                 {"9s Ts Js 2h 3h 4h", "2h 3h 4h/9s Ts Js", 10, 1}});
}

TEST(ArrangeFinders, FindsNearRuns) {
    // A near run lacks one rank at most: 9 8 6 4 gives 6 8 9, since adding the 4 would leave the 5
    // missing besides the 7. The joker is not spent here and stays in the list.
    expectFinds([](Arrangement& state, Group& list, std::size_t limit) { return sortMixSeq(state.melds, list, limit); },
                {{"9h 7h Xs", "7h 9h/Xs"},
                 {"Ah Kh", "Kh Ah/"},
                 {"5c 3c Ac", "Ac 3c/5c"},
                 {"9c 8c 6c 4c", "6c 8c 9c/4c"},
                 {"9c 8c 6c 5c", "5c 6c 8c 9c/"},
                 {"Qh Ah 2h", "Qh Ah/2h"},
                 {"Qh Ah 2h 3h 4h 5h", "Ah 2h 3h 4h 5h/Qh"}});
}

TEST(ArrangeFinders, FindsSetsByPoints) {
    expectFinds(sortSet,
                {{"7s 7s' 7h", "7s 7h/7s'"}, {"2s 2h 2c Ks Kd", "Ks Kd | 2s 2h 2c/"}, {"5s 5h 9c", "/5s 5h 9c", 5}});
}

TEST(ArrangeFinders, FindsPairsForTwoWildCards) {
    // 5h and 8h lack 6 and 7, one rank for each wild card. 2h and 5h lack two ranks as well, but
    // the pair with more points is taken.
    expectFinds(
        [](Arrangement& state, Group& list, std::size_t) { return Hand{sortSeqWithMultiWildCards(state.melds, list)}; },
        {{"2h 5h 8h", "5h 8h/2h"}, {"4h 5h 8h", "/4h 5h 8h"}, {"Ah 5h Jh", "Jh Ah/5h"}});
}

TEST(ArrangeFinders, ExtendsRuns) {
    Group odd = cards("2h 9h");
    EXPECT_EQ(text(sortSeqWithMultiWildCards(Melds(), odd, cards("5h 6h Xs"))), "5h 6h 9h Xs");
    EXPECT_EQ(text(odd), "2h");

    Group candidate = cards("5h 6h 7h");
    odd = cards("Th 8h 4h 3h Xs");
    resetMixSeqWithOddCards(Melds(), candidate, odd);
    EXPECT_EQ(text(candidate) + "/" + text(odd), "3h 5h 6h 7h 8h/4h Th");
}

TEST(ArrangeFinders, FreesTheWildCardOfALongMixedRun) {
    // The six is missing in both spellings, so the joker's place in the text must not matter: 3 4
    // 5 and 7 8 9 are pure without it.
    for (const char* run : {"3s 4s 5s Xs 7s 8s 9s", "3s 4s 5s 7s 8s 9s Xs"}) {
        Arrangement state = arranged(run);
        resetPureCards(state);
        EXPECT_EQ(state.pureCards.size(), 2U) << run;
        EXPECT_EQ(text(state.curCards), "Xs") << run;
    }
}

TEST(ArrangeFinders, GivesScarceWildCardsToTheCostliestNearRuns) {
    // Written without bars, the eight cards form no meld and all start as odd cards. Two jokers
    // then meet three near runs worth 20, 16 and 5 points, and the cheapest goes without.
    Arrangement state = arranged("2s 3s Qh Kh 7c 9c Xs Ys");
    commitMixSeq(state, ManyCandidates);
    EXPECT_EQ(text(state), "Qh Kh Ys | 7c 9c Xs / 2s 3s");
}

} // namespace
} // namespace zandrel::rummy::arrange
