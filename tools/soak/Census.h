#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a client holds that a leak makes grow: counted at the same moment of every hand, the figures stay level.
namespace zandrel::soak {

struct Census {
    /// Every node alive in the process, shown or not.
    std::size_t nodes = 0;
    /// Named events, the loop's and the stage's signals, and the nodes that take touches.
    std::size_t listeners = 0;
    /// The scheduler's timers and those of the shown nodes.
    std::size_t timers = 0;
    std::size_t textures = 0;

    static Census take();
    std::string describe() const;
};

/// Counts of one kind, taken in turn. A leak shows as every late count above every early one; what only comes and goes
/// with the screen does not. The first quarter fills the caches, and is left out.
class Growth {
public:
    explicit Growth(std::string what) : what_(std::move(what)) {}

    void add(std::size_t count) { counts_.push_back(count); }
    /// How far the least of the last quarter lies above the most of the second; 0 with fewer than eight counts.
    std::size_t growth() const;
    /// Beyond what the screen of the moment explains: 5 % and 5 more.
    bool grows() const;
    const std::string& what() const { return what_; }
    std::size_t first() const { return counts_.empty() ? 0 : counts_.front(); }
    std::size_t last() const { return counts_.empty() ? 0 : counts_.back(); }

private:
    std::string what_;
    std::vector<std::size_t> counts_;
};

} // namespace zandrel::soak
