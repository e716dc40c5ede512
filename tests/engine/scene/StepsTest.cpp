#include "engine/scene/Skeleton.h"
#include "tests/support/CountedAllocations.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using testing_allocations::allocationsOf;
class StepsTest : public EngineTest {
protected:
    // The nodes step once more as the fixture ends.
    int heard = 0;
    int frames = 0;
};

TEST_F(StepsTest, DecorationsAtRestStepWithoutMakingMemory) {
    supply("sway.json", R"({"bones": [{"name": "arm"}, {"name": "hand", "parent": "arm"}], "clips": {"loop": {
        "bones": {"arm": {"rotation": [[0, 0], [0.3, 20], [0.6, 0]]}, "hand": {"scale": [[0, 1], [0.6, 1.2]]}},
        "events": [[0.2, "peak"]]}}})");
    // What a lobby at rest steps: a skeleton's loop, with listeners, beside nodes on a beat of their own, one inside
    // another, and a timer of the frames themselves.
    auto* skeleton = scene().add<Skeleton>("sway.json");
    skeleton->setFrameRate(15);
    ASSERT_TRUE(skeleton->play("loop", Skeleton::forever));
    skeleton->own(skeleton->onEvent.connect([this](SkeletonEvent, const std::string&) { ++heard; }));
    auto* dot = scene().add<Node>();
    dot->setFrameRate(15);
    dot->every(0.2, [dot] { dot->setScale(dot->scale().x == 1 ? 1.1F : 1); });
    auto* inner = dot->add<Node>();
    inner->everyFrame([this](double) { ++frames; });
    const Node& arm = *skeleton->require("arm");

    // The first rounds size what the steps keep.
    step(1.2);
    const float rotation = arm.rotation();
    const int heardBefore = heard;
    EXPECT_EQ(allocationsOf([&] { step(3.1); }), 0);
    EXPECT_NE(arm.rotation(), rotation);
    EXPECT_EQ(heard - heardBefore, 10) << "a marker and a round's end in each of five rounds";
    EXPECT_GE(frames, 3 * 60);
}

} // namespace
} // namespace zandrel
