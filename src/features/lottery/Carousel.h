#pragma once

#include <array>

namespace zandrel {
class Node;
}

namespace zandrel::lottery {

/// Three panels around the middle of their parent: one in front, and two smaller ones behind, each under its "mask".
class Carousel {
public:
    /// The side whose panel comes to the middle.
    enum class Side { Left, Right };

    /// From left to right.
    explicit Carousel(std::array<Node*, 3> panels);

    /// Does nothing while the panels still move.
    void scrollPanel(Side side);

private:
    std::array<Node*, 3> panels_;
};

} // namespace zandrel::lottery
