#include "engine/backend/Areas.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace zandrel {
namespace {

/// The join as it is defined: the first near pair in the order of the list joined, and every pair looked at again,
/// until none is near; then the pairs that waste least.
std::vector<Rect> joinedOneByOne(std::vector<Rect> areas, float nearby, std::size_t most) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t first = 0; first < areas.size() && !joined; ++first) {
            for (std::size_t second = first + 1; second < areas.size() && !joined; ++second) {
                if (areas[first].grown(nearby).intersects(areas[second])) {
                    areas[first] = areas[first].united(areas[second]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
                    joined = true;
                }
            }
        }
    }
    while (areas.size() > most) {
        std::pair<std::size_t, std::size_t> best{0, 1};
        float leastWaste = std::numeric_limits<float>::max();
        for (std::size_t first = 0; first < areas.size(); ++first) {
            for (std::size_t second = first + 1; second < areas.size(); ++second) {
                const Rect both = areas[first].united(areas[second]);
                const float waste = both.width * both.height - areas[first].width * areas[first].height -
                                    areas[second].width * areas[second].height;
                if (waste < leastWaste) {
                    leastWaste = waste;
                    best = {first, second};
                }
            }
        }
        areas[best.first] = areas[best.first].united(areas[best.second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best.second));
    }
    return areas;
}

TEST(AreasTest, NearEnoughIsTheGrownRectanglesOverlap) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const Rect a{10, 10, 20, 20};
    for (const Rect& b : {Rect{46, 10, 5, 5}, Rect{45.9F, 10, 5, 5}, Rect{-11, -11, 5, 5}, Rect{-10.9F, -10.9F, 5, 5},
                          Rect{15, 15, 0, 4}, Rect{15, 15, -3, 4}, Rect{nan, 0, 4, 4}, Rect{0, 0, nan, 4}}) {
        for (const float margin : {0.F, 16.F}) {
            EXPECT_EQ(nearEnough(a, margin, b), a.grown(margin).intersects(b))
                << b.x << " " << b.width << " " << margin;
        }
    }
}

TEST(AreasTest, JoinsAsTheOneByOneJoinDoes) {
    // Changes of a frame: the old and new reaches of many small decorations, on a grid or not, some the same, some
    // chains that one join brings within reach of areas looked at before it.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const int count = 1 + round % 60;
        const bool onGrid = round % 3 == 0;
        const float spread = round % 2 == 0 ? 1920 : 600;
        std::uniform_real_distribution<float> place(0, spread);
        std::uniform_real_distribution<float> side(1, round % 5 == 0 ? 300 : 60);
        std::vector<Rect> areas;
        for (int index = 0; index < count; ++index) {
            if (!areas.empty() && random() % 5 == 0) {
                areas.push_back(areas[random() % areas.size()]);
                continue;
            }
            Rect rect{place(random), place(random), side(random), side(random)};
            if (onGrid) {
                rect = {std::floor(rect.x / 16) * 16, std::floor(rect.y / 16) * 16, std::ceil(rect.width / 16) * 16,
                        std::ceil(rect.height / 16) * 16};
            }
            areas.push_back(rect);
        }
        for (const std::size_t most : {std::size_t{12}, std::size_t{3}}) {
            std::vector<Rect> joined = areas;
            joinAreas(joined, 16, most);
            ASSERT_EQ(joined, joinedOneByOne(areas, 16, most)) << "round " << round << " most " << most;
        }
    }
}

} // namespace
} // namespace zandrel
