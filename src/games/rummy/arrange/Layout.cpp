/*
 * Turns an arrangement into the groups to show, picks a discard from such a view, and tells
 * whether two views differ. The layout takes the melds first and then sorts a copy of the odd
 * cards into what remains. The discard is left to the chooser passed in, and this code only
 * decides which cards or groups to put before it.
 */
#include "games/rummy/arrange/Layout.h"

#include "games/rummy/arrange/Finders.h"

#include <map>

namespace zandrel::rummy::arrange {

Hand layOut(Arrangement& state, const std::optional<Card>& discard) {
    Hand groups = state.allMelds();
    Group odd = state.curCards;
    if (discard) {
        removeCard(odd, *discard);
    }
    // What is left in `odd` afterwards is shown as single cards, so this relies on each finder
    // taking out the cards it groups. Near-runs are looked for first and so have first pick.
    append(groups, sortMixSeq(state.melds, odd, ManyCandidates));
    append(groups, sortSet(state, odd, ManyCandidates));

    Group singles;
    Group jokers;
    for (const Card& card : sorted(odd, compareByType)) {
        (card.isJoker() ? jokers : singles).push_back(card);
    }
    append(groups, {singles, jokers, discard ? Group{*discard} : Group{}});
    std::erase(groups, Group{});
    return groups;
}

std::optional<Card> getBestOutCardAfterSort(const Melds& melds, const Hand& view, const SelectLogic& chooser) {
    if (flattened(view).size() != DrawnHandSize || melds.getScore(view) == 0) {
        return std::nullopt;
    }
    std::map<GroupType, SelectLogic::Positions> positions;
    Hand unmelded;
    int position = 0;
    for (const Group& group : view) {
        const GroupType type = melds.judgeGroupType(group);
        // Positions start at 1 and count the unmelded groups too, so they match places in `view`.
        positions[type].push_back(++position);
        if (type == GroupType::None) {
            unmelded.push_back(group);
        }
    }
    if (const Group invalidCards = melds.naturals(flattened(unmelded)); !invalidCards.empty()) {
        return chooser.getBestOutCard(sorted(invalidCards, compareByValue));
    }
    // Reached when no natural card is unmelded but the hand still scores, as with sets and only
    // one run.
    return chooser.getBestOutCardWithNoInvaliaCard(positions[GroupType::Set], positions[GroupType::MixSeq],
                                                   positions[GroupType::PureSeq], view, melds.wildRank());
}

bool compareCardsIsChange(const Melds& melds, const Hand& cardsA, const Hand& cardsB) {
    const auto alike = [&](const Card& a, const Card& b) { return melds.isWild(a) ? melds.isWild(b) : a.looksLike(b); };
    const auto sameGroup = [&](const Group& a, const Group& b) { return std::ranges::equal(a, b, alike); };
    // Order counts: the same groups in another order, or the same cards in another order within a
    // group, are a change.
    return !cardsA.empty() && !cardsB.empty() && !std::ranges::equal(cardsA, cardsB, sameGroup);
}

bool isChangeAfterRemoveWildCards(const Melds& melds, Hand cardsA, Hand cardsB) {
    for (Hand* hand : {&cardsA, &cardsB}) {
        for (Group& group : *hand) {
            melds.removeWildCards(group);
        }
        // A group of wild cards alone is now empty, and would shift the groups after it out of
        // step in the comparison.
        std::erase(*hand, Group{});
    }
    return compareCardsIsChange(melds, cardsA, cardsB);
}

} // namespace zandrel::rummy::arrange
