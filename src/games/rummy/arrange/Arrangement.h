#pragma once

#include "games/rummy/arrange/Groups.h"
#include "games/rummy/arrange/Melds.h"

namespace zandrel::rummy::arrange {

enum class MeldKind { Run, Set };

/// The working state that all steps of the search share: the melds so far and the odd cards, which lie in none.
/// Most steps, the finders included, may rewrite any of these lists: hold no reference into them across a step.
struct Arrangement {
    Arrangement() = default;
    /// Every card starts odd.
    Arrangement(Melds rules, Group cards);

    int wildCardNum() const { return static_cast<int>(wildCards.size()); }
    std::size_t runCount() const { return pureCards.size() + mixCards.size(); }
    /// A pure run and a second run: only then do the other melds count as free.
    bool hasValidBase() const { return !pureCards.empty() && runCount() > 1; }
    bool mustDiscard() const { return allCards.size() == DrawnHandSize; }
    /// 0 when there is no pure run.
    std::size_t lastPureRunSize() const { return pureCards.empty() ? 0 : pureCards.back().size(); }
    Group oddNaturals() const { return melds.naturals(curCards); }
    /// The natural odd cards, less the one to be thrown: -1 for a drawn hand that has none.
    int oddCount() const;
    /// Pure runs, then mixed runs, then sets.
    Hand allMelds() const;

    /// Forgets all melds and staged runs, and starts again from these pure runs.
    void restart(Hand pureRuns);
    /// The refresh: moves mixed runs that test pure to the pure runs and works out the odd cards anew.
    void removeSortCards();
    /// Trims a wild card from either end of a run whose rest is pure. With `giveBack` it joins the odd cards
    /// directly; otherwise they are refreshed, so `run` must not lie in `mixCards`.
    void removeNeedLessWildCards(Group& run, bool giveBack);
    /// Commits the candidates, best first, giving the last wild card of `supply` to each that needs one.
    void seqWithWildCard(const Group& supply, Hand candidates, MeldKind kind);
    /// Replaces the runs by the staged ones. The caller refreshes.
    void copyTempCards();
    /// Frees the wild cards that mixed runs no longer need.
    void trimMixedRuns();

    Melds melds;
    Group allCards;
    Group curCards;  ///< The odd cards.
    Group wildCards; ///< The spare wild cards: those among the odd cards.
    Hand pureCards;
    Hand mixCards;
    Hand setCards;
    Hand tempPureCards; ///< The runs as a tentative borrowing would leave them.
    Hand tempMixCards;
};

} // namespace zandrel::rummy::arrange
