#include "engine/backend/Areas.h"

#include <limits>

namespace zandrel {
namespace {

float areaOf(const Rect& rect) {
    return rect.width * rect.height;
}

void erase(std::vector<Rect>& areas, std::size_t index) {
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

void joinAreas(std::vector<Rect>& areas, float nearby, std::size_t most) {
    // Every pair whose first lies before `first` is known to be apart. A join into `first` changes only that area, so
    // of the pairs before it only those with it can have come near, and the first of them is the next join; once none
    // is, the pairs of the area that grew are looked at again, and on from there.
    for (std::size_t first = 0; first < areas.size();) {
        std::size_t second = first + 1;
        while (second < areas.size() && !nearEnough(areas[first], nearby, areas[second])) {
            ++second;
        }
        if (second == areas.size()) {
            ++first;
            continue;
        }
        areas[first] = areas[first].united(areas[second]);
        erase(areas, second);
        for (bool joined = true; joined;) {
            std::size_t before = 0;
            while (before < first && !nearEnough(areas[before], nearby, areas[first])) {
                ++before;
            }
            joined = before < first;
            if (joined) {
                areas[before] = areas[before].united(areas[first]);
                erase(areas, first);
                first = before;
            }
        }
    }
    while (areas.size() > most) {
        std::pair<std::size_t, std::size_t> best{0, 1};
        float leastWaste = std::numeric_limits<float>::max();
        for (std::size_t first = 0; first < areas.size(); ++first) {
            for (std::size_t second = first + 1; second < areas.size(); ++second) {
                const float waste =
                    areaOf(areas[first].united(areas[second])) - areaOf(areas[first]) - areaOf(areas[second]);
                if (waste < leastWaste) {
                    leastWaste = waste;
                    best = {first, second};
                }
            }
        }
        areas[best.first] = areas[best.first].united(areas[best.second]);
        erase(areas, best.second);
    }
}

} // namespace zandrel
