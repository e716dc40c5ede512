/*
 * Arranges a hand into melds, or tells whether a candidate card helps. sortCardCallFunc scores the
 * cards as given, tries a quick regroup that starts from the melds already there, and runs the
 * full search when that does not settle it. Both work in state_ and end in
 * showSortCardsAndOddCards, which picks the discard and makes the layout. After the full search a
 * probe is answered by candidateHelps, while a plain call goes to acceptOrKeep, which weighs the
 * result against beforeSortScore_ and the player's earlier count of odd cards.
 */
#include "games/rummy/arrange/SortCards.h"

#include "games/rummy/arrange/FullSearch.h"
#include "games/rummy/arrange/Layout.h"
#include "games/rummy/arrange/PassLoop.h"
#include "games/rummy/arrange/WildPlacement.h"

namespace zandrel::rummy::arrange {

namespace {

/// A drawn hand that scores less, and has only its discard left after the quick regroup, needs no full search.
constexpr int ShortcutScore = 14;

} // namespace

SortCards::SortCards(std::unique_ptr<const SelectLogic> chooser) : chooser_(std::move(chooser)) {}

bool SortCards::sortCardCallFunc(Player& player, const Hand& curCards, int cbMagicCard) {
    if (!player.game) {
        return false;
    }
    const bool probing = !curCards.empty();
    // The wild rank comes first: initValue may count odd cards with these melds, and the rebuilds
    // of state_ carry them over.
    state_.melds = Melds(cbMagicCard);
    initValue(player);
    cards_ = probing ? curCards : player.cards;
    state_ = Arrangement(state_.melds, flattened(cards_));
    beforeSortScore_ = state_.melds.getScore(cards_, true);

    if (beforeSortScore_ == 0) {
        if (!probing) {
            player.sortCards = player.cards;
        }
        player.game->sortCardEnd = true;
        return true;
    }
    if (resetAllCards(player, false).size() <= 1 && state_.mustDiscard() && beforeSortScore_ < ShortcutScore) {
        if (!probing) {
            resetAllCards(player, true);
        }
        player.game->sortCardEnd = true;
        // True tells a probe that the card helps; a plain call keeps true for a hand that scored
        // 0.
        return probing;
    }
    addSortCards(player);
    if (probing) {
        return candidateHelps(player);
    }
    acceptOrKeep(player);
    player.game->sortCardEnd = true;
    return false;
}

void SortCards::initValue(Player& player, bool reset) {
    cards_.clear();
    state_ = Arrangement(state_.melds, {});
    if (reset) {
        player.afterSortScore = MaxScore;
        player.preSeqOrSetCards.clear();
        // Counting the whole hand as odd lets an equal score with fewer odd cards pass isImproved.
        player.preOddCardsNum = static_cast<int>(DrawnHandSize);
    } else if (!player.preOddCardsNum) {
        player.preOddCardsNum = getOddCardsNum(player);
    }
}

int SortCards::getOddCardsNum(const Player& player) const {
    std::size_t count = 0;
    for (const Group& group : player.cards) {
        if (state_.melds.judgeGroupType(group) == GroupType::None) {
            count += state_.melds.naturals(group).size();
        }
    }
    return static_cast<int>(count);
}

Group SortCards::resetAllCards(Player& player, bool showCards) {
    player.sortCards.clear();
    player.seqOrSetCards.clear();
    state_.restart({});
    for (const Group& group : cards_) {
        switch (state_.melds.judgeGroupType(group)) {
        case GroupType::PureSeq: state_.pureCards.push_back(group); break;
        case GroupType::MixSeq: state_.mixCards.push_back(group); break;
        case GroupType::Set: state_.setCards.push_back(group); break;
        case GroupType::None: break;
        }
    }
    state_.removeSortCards();
    if (state_.curCards.size() >= MinMeldSize) {
        compareValueSortSeqOrSet(state_);
        setMultiWildCards(state_);
    }
    Group odd = state_.oddNaturals();
    // The layout step writes preSeqOrSetCards and maxCard even when showCards is false.
    const Hand layout = showSortCardsAndOddCards(player, player.preSeqOrSetCards);
    if (showCards) {
        player.sortCards = layout;
        player.cards = layout;
        player.seqOrSetCards = player.preSeqOrSetCards;
        player.preOddCardsNum = state_.oddCount();
    }
    return odd;
}

void SortCards::addSortCards(Player& player) {
    // The score has to be stored before the layout, because suggestDiscard may ask isImproved,
    // which reads it.
    player.afterSortScore = searchArrangement(state_);
    player.sortCards = showSortCardsAndOddCards(player, player.seqOrSetCards);
}

Hand SortCards::showSortCardsAndOddCards(Player& player, Hand& seqOrSetCards) {
    state_.removeSortCards();
    seqOrSetCards = state_.allMelds();
    player.maxCard = suggestDiscard(player);
    isNeedMoveCard_ = !player.maxCard || player.maxCard != player.curTouchCard;
    return layOut(state_, player.maxCard);
}

std::optional<Card> SortCards::suggestDiscard(Player& player) {
    if (!state_.mustDiscard() || !player.curTouchCard || state_.curCards.size() < 2 || state_.oddNaturals().empty()) {
        return std::nullopt;
    }
    player.sortCards = state_.allMelds();
    // The loose cards go last, where SelectLogic expects the odd ones.
    player.sortCards.push_back(state_.curCards);
    auto discard = getBestOutCardAfterSort(state_.melds, player.sortCards, *chooser_);
    if (discard && discard->looksLike(*player.curTouchCard)) {
        // Swapping a lookalike for the drawn card itself lets showSortCardsAndOddCards find the
        // two equal and clear isNeedMoveCard_.
        discard = player.curTouchCard;
    } else if (!isImproved(player)) {
        return std::nullopt;
    }
    // A melded card stays in its meld.
    return discard && holds(state_.curCards, *discard) ? discard : std::nullopt;
}

bool SortCards::isImproved(const Player& player) const {
    // With 30 points before and after, 4 odd cards against 5 earlier is an improvement, and 5
    // against 5 is not.
    return player.afterSortScore < beforeSortScore_ ||
           (player.afterSortScore == beforeSortScore_ && state_.oddCount() < player.preOddCardsNum);
}

void SortCards::acceptOrKeep(Player& player) const {
    const auto differs = [&] {
        return compareCardsIsChange(state_.melds, player.sortCards, player.cards) &&
               isChangeAfterRemoveWildCards(state_.melds, player.sortCards, player.cards);
    };
    // A hand that owes no discard also takes a layout that is no better, as long as both
    // comparisons find it different.
    if (isImproved(player) || (!state_.mustDiscard() && differs())) {
        player.cards = player.sortCards;
        player.preSeqOrSetCards = player.seqOrSetCards;
        player.preOddCardsNum = state_.oddCount();
    } else {
        player.sortCards = player.cards;
    }
}

bool SortCards::candidateHelps(const Player& player) const {
    if (player.afterSortScore == 0 && state_.hasValidBase()) {
        return true;
    }
    if (currentCardIsSortInSeq(cards_.back())) {
        const int givenPureRuns = countGivenGroups(GroupType::PureSeq);
        // The given groups had no pure run, and the search found one while the candidate lies in a
        // meld.
        if (givenPureRuns == 0 && !state_.pureCards.empty()) {
            return true;
        }
        if (givenPureRuns == 1 && countGivenGroups(GroupType::MixSeq) == 0 && state_.runCount() > 1) {
            // If its other copy is left odd, the hand had the second run without it.
            const Card candidate = cards_.back().back();
            // This answer is final; the count of odd cards below is not consulted.
            return std::ranges::none_of(state_.curCards, [&](const Card& odd) { return odd.looksLike(candidate); });
        }
    }
    return state_.hasValidBase() && state_.oddCount() < player.preOddCardsNum;
}

bool SortCards::currentCardIsSortInSeq(const Group& lastGroup) const {
    // The search covers allMelds, so a candidate that landed in a set passes too.
    return !lastGroup.empty() && holds(flattened(state_.allMelds()), lastGroup.back());
}

int SortCards::countGivenGroups(GroupType type) const {
    // Judges the groups as handed in, so that setting the count against state_ shows what the
    // search gained.
    const auto isOfType = [&](const Group& group) { return state_.melds.judgeGroupType(group) == type; };
    return static_cast<int>(std::ranges::count_if(cards_, isOfType));
}

} // namespace zandrel::rummy::arrange
