/*
 * Finds pure runs in one pass over sorted cards. Neighbours gather in a chain, and a new suit, a
 * gap in rank or the end of the cards closes the chain and has it judged. Aces also wait in a list
 * of their own, because an ace that sorts first may be wanted after the king at the other end of
 * the suit.
 */
#include "games/rummy/arrange/PureRuns.h"

namespace zandrel::rummy::arrange {

namespace {

/// A low run worth less than this gives its ace up to a queen and a king.
constexpr int PointsThatKeepAnAce = 20;

class PureRunWalk {
public:
    explicit PureRunWalk(Arrangement& state) : state_(state) {}

    void step(const Card& card) {
        if (!chain_.empty() && card.cardType != chain_.back().cardType) {
            // Close before the aces go: a chain that ends in a king may still need an ace of its
            // own suit.
            close();
            aces_.clear();
        } else if (!chain_.empty() && card.cardValue > chain_.back().cardValue + 1) {
            close();
        }
        // A second copy, as in 4 5 5 6, is passed over, so the chain stays 4 5 6.
        if (chain_.empty() || !card.looksLike(chain_.back())) {
            chain_.push_back(card);
        }
        if (card.isAce()) {
            aces_.push_back(card);
        }
    }

    Hand finish() {
        close();
        return std::move(runs_);
    }

private:
    void close() {
        if (chain_.size() >= MinMeldSize && chain_.front().isAce()) {
            // The low run uses this ace, so it must not stay on offer for a later queen and king.
            removeCard(aces_, chain_.front());
        } else if (chain_.size() >= 2 && chain_.back().cardValue == King) {
            putAceAfterKing();
        }
        state_.removeNeedLessWildCards(chain_, false);
        if (Group run = judgePureSeq(chain_); !run.empty()) {
            runs_.push_back(std::move(run));
        }
        chain_.clear();
    }

    void putAceAfterKing() {
        if (aces_.empty()) {
            reclaimAces(runs_, aces_, chain_.back().cardType,
                        [this](const Group& run) { return state_.melds.getCardsPoint(run) < PointsThatKeepAnAce; });
        }
        if (!aces_.empty()) {
            chain_.push_back(aces_.back());
            aces_.pop_back();
        }
    }

    Arrangement& state_;
    Group chain_;
    Group aces_; ///< Those of the suit being walked that no run has taken.
    Hand runs_;
};

} // namespace

Hand findPureRuns(Arrangement& state, const Group& cards) {
    PureRunWalk walk(state);
    for (const Card& card : cards) {
        walk.step(card);
    }
    return walk.finish();
}

} // namespace zandrel::rummy::arrange
