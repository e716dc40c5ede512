#include "games/rummy/arrange/NearRuns.h"

#include "games/rummy/arrange/Groups.h"

namespace zandrel::rummy::arrange {

namespace {

/// A chain that ends in a 3 is given up for the 3 and an ace when it is worth less than those two.
constexpr int ThreeAndAcePoints = 13;

bool compareByTypeAndValue(const Card& a, const Card& b) {
    return a.cardType != b.cardType ? a.cardType < b.cardType : compareByValue2(a, b);
}

Group sortCardA(Group cards, int suit) {
    std::erase_if(cards, [suit](const Card& card) { return !card.isAce() || card.cardType != suit; });
    return cards;
}

class NearRunWalk {
public:
    NearRunWalk(const Melds& melds, const Group& cards)
        : melds_(melds), naturals_(sorted(melds.naturals(cards), compareByTypeAndValue)) {}

    Hand run() {
        for (const Card& card : naturals_) {
            if (chain_.empty() || card.cardType != chain_.back().cardType) {
                close();
                aces_ = sortCardA(naturals_, card.cardType);
                start(card);
            } else if (!follow(card)) {
                preferThreeWithAce();
                close();
                start(card);
            }
        }
        close();
        return std::move(found_);
    }

private:
    void start(const Card& card) {
        skipTaken_ = false;
        if (card.cardValue >= Queen && !aces_.empty()) {
            takeAce();
            skipTaken_ = card.cardValue == Queen;
        }
        chain_.push_back(card);
    }

    /// False when the card breaks the chain. Aces are passed over here: they join as a chain starts or closes.
    bool follow(const Card& card) {
        const int distance = chain_.back().cardValue - card.cardValue;
        if (distance > (skipTaken_ ? 1 : 2)) {
            return false;
        }
        if (distance > 0 && !card.isAce()) {
            chain_.push_back(card);
            skipTaken_ = skipTaken_ || distance == 2;
        }
        return true;
    }

    bool stuckAtThree() const { return skipTaken_ && chain_.back().cardValue == 3; }

    void preferThreeWithAce() {
        if (stuckAtThree() && !aces_.empty() && melds_.getCardsPoint(chain_) < ThreeAndAcePoints) {
            chain_ = {chain_.back(), aces_.back()};
        }
    }

    /// Puts an ace below a 2 or a 3, taking it from a candidate that is worth no more if need be.
    void resetMixSeqWithCardA() {
        const Card last = chain_.back();
        if ((last.cardValue != 2 && last.cardValue != 3) || stuckAtThree()) {
            return;
        }
        if (aces_.empty()) {
            const int worth = melds_.getCardsPoint(chain_) + TopCardPoints;
            reclaimAces(found_, aces_, last.cardType,
                        [&](const Group& other) { return worth >= melds_.getCardsPoint(other); });
        }
        if (!aces_.empty()) {
            takeAce();
        }
    }

    void takeAce() {
        chain_.push_back(aces_.back());
        aces_.pop_back();
    }

    void close() {
        if (!chain_.empty()) {
            resetMixSeqWithCardA();
        }
        if (chain_.size() >= 2) {
            found_.push_back(chain_);
        }
        chain_.clear();
    }

    const Melds& melds_;
    const Group naturals_;
    Group chain_;
    bool skipTaken_ = false; ///< Whether the chain already misses a rank.
    Group aces_;             ///< Those of the suit being walked that no candidate has taken.
    Hand found_;
};

} // namespace

Hand findNearRuns(const Melds& melds, const Group& cards) {
    return NearRunWalk(melds, cards).run();
}

} // namespace zandrel::rummy::arrange
