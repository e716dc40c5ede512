#pragma once

#include "games/rummy/arrange/Card.h"

namespace zandrel::rummy::arrange {

/// The cap of a score, and the value of a candidate that cannot be played.
inline constexpr int MaxScore = 80;
inline constexpr std::size_t MinMeldSize = 3;
/// The size of a hand after a draw: one of its cards will be thrown.
inline constexpr std::size_t DrawnHandSize = 14;

enum class GroupType { None, PureSeq, MixSeq, Set };

/// True for a run that can lose a card and still be long enough.
inline bool canSpareCard(const Group& run) {
    return run.size() > MinMeldSize;
}

/// Whether a group is a pure run, in whatever order it is stored. A card of the wild rank stands for itself.
bool isPureSeq(const Group& cards);
/// The cards in run order if they are a pure run, else nothing.
Group judgePureSeq(const Group& cards);

/// Meld tests and points under one wild rank. They are the arranger's own, and differ from the table's rules.
class Melds {
public:
    explicit Melds(int wildRank = NoWildRank) : m_cbMagicCard(wildRank) {}

    int wildRank() const { return m_cbMagicCard; }
    bool isWild(const Card& card) const { return isWildRank(card.cardValue); }
    bool holdsWild(const Group& cards) const;
    Group wilds(Group cards) const;
    Group naturals(Group cards) const;
    void removeWildCards(Group& cards) const;

    /// Needs a wild card. Wild cards beyond those that fill gaps are always accepted.
    bool judgeMixSeq(const Group& cards) const;
    bool judgeSet(const Group& cards) const;
    /// The first of pure run, mixed run and set that the group passes for.
    GroupType judgeGroupType(const Group& cards) const;

    int getPoint(int rank) const;
    int getCardsPoint(const Group& cards) const;
    int getAllCardsPoint(const Hand& hand) const;
    /// The deadwood of a hand as it is grouped, capped at MaxScore unless `unlimited`.
    int getScore(const Hand& hand, bool unlimited = false) const;

    /// More points first; at equal points the longer group.
    bool compareMixCardsByValue(const Group& a, const Group& b) const;
    void sortBestFirst(Hand& groups) const;

private:
    bool isWildRank(int rank) const { return rank >= BlackJoker || rank == m_cbMagicCard; }

    int m_cbMagicCard;
};

} // namespace zandrel::rummy::arrange
