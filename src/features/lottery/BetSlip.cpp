/*
 * Keeps the picks and the bought bets, and turns bets into prices and label texts. Changing the
 * term, loading all bought bets or recording a purchase on the selected term empties the picks, so
 * picks never carry over to a different term. The free functions below work on the bets passed to
 * them and hold no state.
 */
#include "features/lottery/BetSlip.h"

#include <fmt/format.h>

#include <algorithm>

namespace zandrel::lottery {

void BetSlip::select(Term term) {
    selected_ = term;
    picks_.clear();
}

void BetSlip::setBought(std::vector<TermBets> bets) {
    bought_ = std::move(bets);
    picks_.clear();
}

void BetSlip::recordPurchase(const TermBets& bets) {
    // Erasing first leaves a single entry for the term, so bought() finds the new bets and not an
    // older list.
    std::erase_if(bought_, [&](const TermBets& earlier) { return earlier.term == bets.term; });
    bought_.push_back(bets);
    if (bets.term == selected_) {
        picks_.clear();
    }
}

std::vector<Bet> BetSlip::bought() const {
    const auto found = std::ranges::find_if(bought_, [this](const TermBets& bets) { return bets.term == selected_; });
    return found == bought_.end() ? std::vector<Bet>{} : found->betArr;
}

void BetSlip::removePick(std::size_t index) {
    if (index < picks_.size()) {
        picks_.erase(picks_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

Money BetSlip::totalPrice(const Tariff& prices) const {
    Money total = 0;
    for (const Bet& bet : picks_) {
        total += amountOf(bet, prices);
    }
    return total;
}

// Digits 1, 1, 2 give 112, 121 and 211: the other three orders repeat one of these and are
// skipped. A bet with fewer than three digits makes at() throw.
std::vector<Bet> permutation(const Bet& bet) {
    constexpr std::size_t orders[][DIGIT_COUNT]{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}};
    std::vector<Bet> bets;
    for (const auto& order : orders) {
        Bet reordered = bet;
        reordered.digit = {bet.digit.at(order[0]), bet.digit.at(order[1]), bet.digit.at(order[2])};
        if (std::ranges::find(bets, reordered) == bets.end()) {
            bets.push_back(std::move(reordered));
        }
    }
    return bets;
}

std::string betText(const Bet& bet) {
    return fmt::format("{}={}", getBetAreaName(bet.area), fmt::join(bet.digit, ""));
}

std::string countText(const Bet& bet) {
    return fmt::format("X{}", bet.count);
}

std::string totalText(Money total) {
    // The label's font draws this sign as the rupee's.
    return fmt::format("￥{:.14g}", static_cast<double>(total) / hundredthsPerRupee);
}

} // namespace zandrel::lottery
