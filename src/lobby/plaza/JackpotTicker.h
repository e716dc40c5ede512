#pragma once

#include "engine/scene/Node.h"

#include <optional>
#include <vector>

namespace zandrel {

/// Counts the jackpot panels of the game grid up to their room's jackpot, then lets them drift within 5 % of it: a
/// run of 3 s in which every panel moves a 33rd of its way at each step, then a rest of 2 s that ends with new targets.
/// Its owner calls `step` every `stepSeconds`.
class JackpotTicker {
public:
    static constexpr double stepSeconds = 0.1;

    /// A panel with its label "num". Without a base value, in whole rupees, it is never shown moving.
    void add(Node& panel, std::optional<double> baseRupees);
    void step();
    [[nodiscard]] std::size_t size() const { return panels_.size(); }

private:
    struct Panel {
        Weak<Node> node;
        double base = 0;
        double target = 0;
        double shown = 0;
        double stepBase = 0;
    };

    void move();
    void retarget();

    std::vector<Panel> panels_;
    // Seconds, summed a tenth at a time as the phases are timed.
    double runSeconds_ = 0;
    double restSeconds_ = 0;
};

/// The panel's text for a value in rupees: "₹" and the value with two decimals, in groups of three.
std::string jackpotText(double rupees);

} // namespace zandrel
