#pragma once

#include "features/lottery/Ticket.h"

namespace zandrel::lottery {

/// The player's bought bets on all undrawn terms, and the picks not yet paid, which belong to the selected term.
class BetSlip {
public:
    /// Drops the picks.
    void select(Term term);
    /// None until the server has named the terms.
    [[nodiscard]] const std::optional<Term>& selectedTerm() const { return selected_; }

    /// Replaces the bought bets of all terms, and drops the picks.
    void setBought(std::vector<TermBets> bets);
    /// Replaces the bought bets of one term. If that is the selected one, the picks are dropped.
    void recordPurchase(const TermBets& bets);
    /// On the selected term.
    [[nodiscard]] std::vector<Bet> bought() const;

    /// Equal picks stay apart.
    void pick(const std::vector<Bet>& bets) { picks_.insert(picks_.end(), bets.begin(), bets.end()); }
    /// An index past the end removes nothing.
    void removePick(std::size_t index);
    [[nodiscard]] const std::vector<Bet>& picks() const { return picks_; }
    /// Of the picks.
    [[nodiscard]] Money totalPrice(const Tariff& prices) const;

private:
    std::optional<Term> selected_;
    std::vector<TermBets> bought_;
    std::vector<Bet> picks_;
};

/// A bet like this one for each different order of its three digits.
std::vector<Bet> permutation(const Bet& bet);

/// "AB=25"
std::string betText(const Bet& bet);
/// "X3"
std::string countText(const Bet& bet);
/// In rupees, with only the decimals needed and never abbreviated.
std::string totalText(Money total);

} // namespace zandrel::lottery
