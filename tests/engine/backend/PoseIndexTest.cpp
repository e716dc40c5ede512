#include "engine/backend/PoseIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zandrel {
namespace {

Pose poseOf(int step, int degrees = 0) {
    const float scale = 0.5F + static_cast<float>(step) / 64;
    return {{scale, scale}, static_cast<float>(degrees)};
}

TEST(PoseIndex, FindsWhatWasAddedByDrawingAndPoseThroughGrowthAndRemoval) {
    PoseIndex<int> index;
    // A drawing's particles met at many sizes, beside drawings of one or two textures each: keys and poses that
    // differ in one of the two must not find each other.
    std::vector<int> values(400);
    std::map<std::pair<std::size_t, int>, int*> kept;
    for (int each = 0; each < 400; ++each) {
        const std::size_t key = each < 200 ? 7 : static_cast<std::size_t>(each);
        const int step = each < 200 ? each : each % 2;
        index.insert(key, poseOf(step), &values[static_cast<std::size_t>(each)]);
        kept[{key, step}] = &values[static_cast<std::size_t>(each)];
    }
    EXPECT_EQ(index.size(), 400U);
    EXPECT_GE(index.capacity(), 800U);
    // Taken away in an order of their own, every other one: each left is still found, each taken is not.
    std::mt19937 random(5);
    std::vector<std::pair<std::size_t, int>> order;
    for (const auto& [where, value] : kept) {
        order.push_back(where);
    }
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t at = 0; at < order.size(); at += 2) {
        index.erase(order[at].first, poseOf(order[at].second), kept[order[at]]);
    }
    EXPECT_EQ(index.size(), 200U);
    for (std::size_t at = 0; at < order.size(); ++at) {
        const auto& [key, step] = order[at];
        EXPECT_EQ(index.find(key, poseOf(step)), at % 2 == 0 ? nullptr : kept[order[at]]) << key << " " << step;
    }
    EXPECT_EQ(index.find(7, poseOf(3, 1)), nullptr);
    EXPECT_EQ(index.find(8, poseOf(3)), nullptr);
    // What is taken away twice, or was never there, changes nothing.
    index.erase(order[0].first, poseOf(order[0].second), kept[order[0]]);
    int stranger = 0;
    index.erase(order[1].first, poseOf(order[1].second), &stranger);
    EXPECT_EQ(index.size(), 200U);
    EXPECT_EQ(index.find(order[1].first, poseOf(order[1].second)), kept[order[1]]);
    index.clear();
    EXPECT_EQ(index.find(order[1].first, poseOf(order[1].second)), nullptr);
}

TEST(PoseIndex, TheLastAddedOfOneDrawingAndPoseComesFirstThroughGrowthAndRemoval) {
    PoseIndex<int> index;
    int first = 1;
    int second = 2;
    int third = 3;
    index.insert(3, poseOf(1), &first);
    index.insert(3, poseOf(1), &second);
    EXPECT_EQ(index.find(3, poseOf(1)), &second);
    // Many more, so that the table grows and its runs are laid out again.
    std::vector<int> others(100);
    for (std::size_t each = 0; each < others.size(); ++each) {
        index.insert(each + 10, poseOf(1), &others[each]);
    }
    EXPECT_EQ(index.find(3, poseOf(1)), &second);
    index.insert(3, poseOf(1), &third);
    EXPECT_EQ(index.find(3, poseOf(1)), &third);
    index.erase(3, poseOf(1), &third);
    EXPECT_EQ(index.find(3, poseOf(1)), &second);
    index.erase(3, poseOf(1), &second);
    EXPECT_EQ(index.find(3, poseOf(1)), &first);
    for (std::size_t each = 0; each < others.size(); ++each) {
        EXPECT_EQ(index.find(each + 10, poseOf(1)), &others[each]);
    }
}

} // namespace
} // namespace zandrel
