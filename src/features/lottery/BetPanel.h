#pragma once

#include "features/lottery/Ticket.h"

#include <functional>

namespace zandrel {
class InputLabel;
class Node;
} // namespace zandrel

namespace zandrel::lottery {

/// The fields and buttons with which the player makes bets on one, two or three digits.
class BetPanel {
public:
    using OnBets = std::function<void(const std::vector<Bet>&)>;

    /// `node` has a row for each of the areas.
    BetPanel(Node& node, const std::vector<TICKET_AREA>& areas, OnBets onBets);
    BetPanel(const BetPanel&) = delete;
    BetPanel& operator=(const BetPanel&) = delete;

    /// Of one note.
    void showTariff(Money price, Money award);

private:
    struct Row {
        TICKET_AREA area;
        Node* node;
        InputLabel* countField;
        std::vector<InputLabel*> digitFields{};

        [[nodiscard]] int count() const;
        [[nodiscard]] bool isFilled() const;
        [[nodiscard]] Bet bet() const;
    };

    static Row makeRow(Node& node, TICKET_AREA area);
    void bind(const Row& row);
    void onDigitEntered(const Row& row, std::size_t field);
    void changeCount(const Row& row, int step);
    void handleGuess();
    void refresh();

    Node& node_;
    OnBets onBets_;
    std::vector<Row> rows_;
};

} // namespace zandrel::lottery
