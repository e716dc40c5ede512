/*
 * Finds the cheapest way to group a rummy hand, and judges groups that are already made. arrange
 * runs a Search: its constructor lists the candidate melds as bit masks of the hand, place tries
 * combinations of them, weigh keeps the cheapest, and build turns that one into cards. meldOf,
 * scoreOf and isWinning apply the same rules to finished groups, so a change to a rule has to be
 * made on both sides. Comparisons of Meld need the order None, Set, Run, PureRun.
 */
#include "sandbox/rummy/Solver.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <tuple>

namespace zandrel::sandbox::rummy {
namespace {

constexpr int leastMeld = 3;
constexpr int largestSet = 4;

/// The cards missing between the lowest and the highest, with an ace at its better end. Nothing unless all are of one
/// suit and differ.
std::optional<int> gapsOf(std::span<const Card> cards) {
    unsigned values = 0;
    for (const Card card : cards) {
        const unsigned bit = 1U << valueOf(card);
        if (isJoker(card) || suitOf(card) != suitOf(cards[0]) || (values & bit) != 0) {
            return std::nullopt;
        }
        values |= bit;
    }
    // The span from lowest to highest less the cards present: 5, 6 and 8 give 9 - 5 - 3 = 1. No
    // cards give 0, which lets a group of nothing but wild cards pass as a run in meldOf.
    const auto gaps = [](unsigned bits) {
        return bits == 0 ? 0 : static_cast<int>(std::bit_width(bits)) - std::countr_zero(bits) - std::popcount(bits);
    };
    constexpr unsigned lowAce = 1U << 1;
    constexpr unsigned highAce = 1U << 14;
    // The ace is tried as 1 and as 14, but not as both: queen, king, ace has no gap with the ace
    // high, while king, ace, two lacks ten cards either way.
    return std::min(gaps(values), gaps((values & lowAce) != 0 ? values ^ lowAce ^ highAce : values));
}

// A card of another value adds no suit and a repeated suit adds no bit, so in both cases the count
// falls short of the number of cards.
bool areOfAKind(std::span<const Card> cards) {
    unsigned suits = 0;
    for (const Card card : cards) {
        suits |= valueOf(card) == valueOf(cards[0]) ? 1U << suitOf(card) : 0;
    }
    return cards.size() >= 2 && std::popcount(suits) == std::ssize(cards);
}

/// The cards of a meld that stand for themselves, as bits of the hand, and how many wild cards complete it.
struct Candidate {
    unsigned cards;
    // Only a number is kept; build decides which wild cards they are.
    int wilds;
    Meld kind;
};

/// Tries every way to put the natural cards into melds, leaving a branch once its loose cards alone cost too much.
class Search {
public:
    // cards_ is a reference, so the hand must outlive the search.
    Search(const Cards& cards, Card magic) : cards_(cards) {
        std::array<unsigned, 5> suits{};
        std::array<unsigned, 16> values{};
        for (std::size_t index = 0; index < cards.size(); ++index) {
            const unsigned bit = 1U << index;
            // Wild cards are entered under their suit as well, since one can stand for itself in a
            // pure run. They are kept out of values, so sets start from natural cards alone.
            suits.at(suitOf(cards[index])) |= bit;
            (isWild(cards[index], magic) ? wilds_ : values.at(valueOf(cards[index]))) |= bit;
            points_.push_back(pointsOf({&cards[index], 1}, magic));
        }
        for (const unsigned suit : suits) {
            addRuns(suit);
        }
        for (const unsigned value : values) {
            addSets(value);
        }
    }

    Arrangement best() {
        place(everything() & ~wilds_, wilds_, 0, 0);
        return build();
    }

private:
    // The shift needs a hand of fewer cards than unsigned has bits.
    unsigned everything() const { return (1U << cards_.size()) - 1; }

    Cards cardsOf(unsigned bits) const {
        Cards cards;
        for (; bits != 0; bits &= bits - 1) {
            cards.push_back(cards_[std::countr_zero(bits)]);
        }
        return cards;
    }

    int points(unsigned bits) const {
        int sum = 0;
        for (; bits != 0; bits &= bits - 1) {
            sum += points_[std::countr_zero(bits)];
        }
        return sum;
    }

    void addRuns(unsigned suit) {
        // Steps through every non-empty subset of the suit: 1010 is followed by 1000, then 0010,
        // then 0.
        for (unsigned bits = suit; bits != 0; bits = (bits - 1) & suit) {
            if (const auto gaps = gapsOf(cardsOf(bits))) {
                // Wild cards must fill the gaps and also bring the run up to three cards: 5 alone
                // needs two, 5 and 7 need one, and 5, 6, 7 none.
                const int wilds = std::max(*gaps, leastMeld - std::popcount(bits));
                // A wild card stands for itself only in a pure run.
                if (wilds == 0 || ((bits & wilds_) == 0 && wilds <= std::popcount(wilds_))) {
                    candidates_.push_back({bits, wilds, wilds == 0 ? Meld::PureRun : Meld::Run});
                }
            }
        }
    }

    void addSets(unsigned value) {
        for (unsigned bits = value; bits != 0; bits = (bits - 1) & value) {
            if (areOfAKind(cardsOf(bits))) {
                // A pair needs one wild card. A single card is left to addRuns, where it makes a
                // run with two.
                candidates_.push_back({bits, std::max(leastMeld - std::popcount(bits), 0), Meld::Set});
            }
        }
    }

    void place(unsigned naturals, unsigned freeWilds, int promisedWilds, int loosePoints) {
        // The loose points are the least this branch can still cost, so one that merely equals the
        // best is dropped too. The wild cards are counted again on each call, because a pure run
        // may have taken some that were promised.
        if (promisedWilds > std::popcount(freeWilds) || Cost{loosePoints, false, loosePoints} >= bestCost_) {
            return;
        }
        if (naturals == 0) {
            return weigh(std::popcount(freeWilds) - promisedWilds, loosePoints);
        }
        // The lowest card left goes into a meld or stays loose before any other is looked at, so
        // the same melds are not tried again in another order.
        const unsigned first = naturals & -naturals;
        for (const auto& meld : candidates_) {
            if ((meld.cards & first) != 0 && (meld.cards & ~(naturals | freeWilds)) == 0) {
                chosen_.push_back(meld);
                place(naturals & ~meld.cards, freeWilds & ~meld.cards, promisedWilds + meld.wilds, loosePoints);
                chosen_.pop_back();
            }
        }
        place(naturals & ~first, freeWilds, promisedWilds, loosePoints + points(first));
    }

    void weigh(int spareWilds, int loosePoints) {
        // Three or more spare wild cards form a run of their own, as they do in build.
        int runs = spareWilds >= leastMeld ? 1 : 0;
        unsigned pure = 0;
        for (const auto& meld : chosen_) {
            runs += meld.kind != Meld::Set ? 1 : 0;
            pure = meld.kind == Meld::PureRun ? meld.cards : pure;
        }
        // Without a show only the pure run is free, so sets and other runs count in full. Should
        // there be two pure runs, the hand shows and pure no longer matters.
        const bool shows = pure != 0 && runs >= 2;
        // A pure run beside loose wild cards scores nothing either, but only both runs make a show.
        const Cost cost{shows ? loosePoints : points(everything() & ~pure), !shows, loosePoints};
        if (cost < bestCost_) {
            bestCost_ = cost;
            best_ = chosen_;
        }
    }

    Arrangement build() {
        // With the best kinds in front, a second run, if there is one, is at index 1.
        std::ranges::stable_sort(best_, std::greater(), &Candidate::kind);
        unsigned unplaced = everything();
        for (const auto& meld : best_) {
            unplaced &= ~meld.cards;
        }
        Arrangement result{.loose = cardsOf(unplaced & ~wilds_), .score = std::get<0>(bestCost_)};
        Cards spare = cardsOf(unplaced & wilds_);
        for (const auto& meld : best_) {
            auto& group = result.melds.emplace_back(cardsOf(meld.cards));
            std::ranges::sort(group);
            // place has made sure that there are enough spare wild cards for what the chosen melds
            // promised.
            group.insert(group.end(), spare.end() - meld.wilds, spare.end());
            spare.resize(spare.size() - meld.wilds);
        }
        if (std::ssize(spare) >= leastMeld) {
            result.melds.push_back(spare);
        } else {
            // One or two leftover wild cards can lengthen the second run without spoiling it. In
            // the first they could cost the hand its pure run, and a set might grow past four
            // cards.
            const bool hasSecondRun = best_.size() >= 2 && best_[1].kind != Meld::Set;
            auto& home = hasSecondRun ? result.melds[1] : result.loose;
            home.insert(home.end(), spare.begin(), spare.end());
        }
        std::ranges::sort(result.loose);
        return result;
    }

    const Cards& cards_;
    unsigned wilds_ = 0;
    std::vector<int> points_;
    std::vector<Candidate> candidates_;
    std::vector<Candidate> chosen_;
    std::vector<Candidate> best_;
    /// The score, whether it falls short of a show, and the loose points.
    using Cost = std::tuple<int, bool, int>;
    // Must exceed the points of any hand, or no arrangement would be accepted.
    Cost bestCost_{1000, true, 1000};
};

bool hasBothRuns(const Groups& groups, Card magic) {
    const auto atLeast = [&](Meld kind) {
        return std::ranges::count_if(groups, [&](const Cards& group) { return meldOf(group, magic) >= kind; });
    };
    // A pure run counts towards both conditions, so two pure runs are enough.
    return atLeast(Meld::PureRun) >= 1 && atLeast(Meld::Run) >= 2;
}

} // namespace

Meld meldOf(std::span<const Card> cards, Card magic) {
    if (std::ssize(cards) < leastMeld) {
        return Meld::None;
    }
    // This comes before wild cards are set aside: 5, 6, 7 of one suit is pure even if the 6 is
    // wild.
    if (gapsOf(cards) == 0) {
        return Meld::PureRun;
    }
    Cards naturals(cards.begin(), cards.end());
    const auto wilds = static_cast<int>(std::erase_if(naturals, [magic](Card card) { return isWild(card, magic); }));
    // Wild cards beyond the gaps extend the run. Testing for a run before a set gives one natural
    // card with two wild ones the higher kind.
    if (const auto gaps = gapsOf(naturals); gaps && *gaps <= wilds) {
        return Meld::Run;
    }
    return std::ssize(cards) <= largestSet && areOfAKind(naturals) ? Meld::Set : Meld::None;
}

int scoreOf(const Groups& groups, Card magic) {
    // With both runs in place any meld is free; otherwise only pure runs are, and a set beside a
    // single pure run is charged.
    const Meld leastFree = hasBothRuns(groups, magic) ? Meld::Set : Meld::PureRun;
    int score = 0;
    for (const auto& group : groups) {
        score += meldOf(group, magic) >= leastFree ? 0 : pointsOf(group, magic);
    }
    return score;
}

bool isWinning(const Groups& groups, Card magic) {
    // A score of 0 is not enough, as a hand can reach it without its second run.
    return hasBothRuns(groups, magic) && scoreOf(groups, magic) == 0;
}

Groups Arrangement::groups() const {
    Groups all = melds;
    if (!loose.empty()) {
        all.push_back(loose);
    }
    return all;
}

// An empty hand gives no groups and a score of 0.
Arrangement arrange(const Cards& cards, Card magic) {
    return Search(cards, magic).best();
}

} // namespace zandrel::sandbox::rummy
