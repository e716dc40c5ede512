/*
 * Plays skeletons, picture animations, particles and sounds in a stage driven by hand, and checks
 * poses, events and the drawing they cause. Each test supplies its recipe as a small JSON file,
 * adds the node to the scene and moves time on with step or frame. Skeleton events collect in the
 * fixture's list, so their order can be compared as a whole. The drawing tests also call render,
 * and read from the backend which areas were drawn and how many textures have been made.
 */
#include "engine/scene/Audio.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum SkeletonEvent;

class EffectsTest : public EngineTest {
protected:
    // The clip runs from x = 0 to 100 in one second, so x is also the percentage of the round
    // played, with a marker halfway. The resting x of 7 lies apart from the clip's start, which
    // lets a test tell a reset from a replay.
    Skeleton& addSkeleton() {
        supply("wave.json", R"({"bones": [{"name": "arm", "x": 7, "scale": 2}],
            "clips": {"wave": {"bones": {"arm": {"x": [[0, 0], [1, 100]]}}, "events": [[0.5, "top"]]}}})");
        auto& skeleton = *scene().add<Skeleton>("wave.json");
        // The skeleton owns the connection, so the listener goes with it. It is connected before
        // any that a test adds.
        skeleton.own(skeleton.onEvent.connect([this](SkeletonEvent event, const auto&) { heard.push_back(event); }));
        return skeleton;
    }

    std::vector<SkeletonEvent> heard;
};

TEST_F(EffectsTest, ASkeletonPlaysItsRoundsAndKeepsItsLastPose) {
    auto& skeleton = addSkeleton();
    const auto& arm = *skeleton.require("arm");
    EXPECT_FALSE(skeleton.play("other"));
    // Two rounds, 2 seconds in all.
    ASSERT_TRUE(skeleton.play("wave", 2));
    step(0.25);
    // The clip's x replaces the resting one: 25, and not 7 + 25.
    EXPECT_NEAR(arm.position().x, 25, 0.1);
    // Goes to 2.25 seconds, past the end, in a single call; no event may be lost or come out of
    // order on the way.
    step(2);
    EXPECT_THAT(heard, ElementsAre(Start, Marker, Complete, Marker, Complete, End, Dispose));
    EXPECT_EQ(arm.position().x, 100);
    // A finished skeleton leaves no timer running, though it keeps its last pose.
    EXPECT_EQ(skeleton.timerCount(), 0U);
    skeleton.resetPose();
    EXPECT_EQ(arm.position().x, 7);
    EXPECT_EQ(arm.scale(), Vec2(2, 2));
}

TEST_F(EffectsTest, ALoopOnItsBeatsStepsByWholeBeatsFromItsStartAndMeetsItsOwnPosesAgain) {
    supply("sway.json", R"({"bones": [{"name": "arm"}],
        "clips": {"sway": {"bones": {"arm": {"x": [[0, 0], [0.5, 100], [1, 0]]}}, "events": [[0.01, "early"]]}}})");
    auto& skeleton = *scene().add<Skeleton>("sway.json");
    skeleton.own(skeleton.onEvent.connect([this](SkeletonEvent event, const auto&) { heard.push_back(event); }));
    // A beat is now 0.1 seconds, so a round of one second has ten.
    skeleton.setFrameRate(10);
    const auto& arm = *skeleton.require("arm");
    // Well between two beats, where a first step worth the time since the start would put every pose off the beats.
    step(0.03);
    ASSERT_TRUE(skeleton.play("sway", Skeleton::forever));
    std::vector<float> first;
    std::vector<float> second;
    // The first round gives about 20, 40, 60, 80, 100, 80, 60, 40, 20, 0.
    for (auto* round : {&first, &second}) {
        for (int beat = 0; beat < 10; ++beat) {
            step(0.1);
            round->push_back(arm.position().x);
        }
    }
    // Compared exactly and not nearly: even a small drift from round to round would give the
    // second one poses of its own.
    EXPECT_EQ(first, second);
    EXPECT_NEAR(first.front(), 20, 1e-3) << "its first step is a whole beat";
    for (std::size_t out = 0; out < 4; ++out) {
        // Pairs the beats around the peak at index 4: 0 with 8, 1 with 7, 2 with 6 and 3 with 5.
        EXPECT_NEAR(first[out], first[8 - out], 1e-3) << "its way back passes through the poses of its way out";
    }
    EXPECT_THAT(heard, ElementsAre(Start, Marker, Complete, Marker, Complete)) << "its early marker in every round";
}

TEST_F(EffectsTest, ASkeletonMayBeRestartedAndRemovedFromItsOwnEvents) {
    auto& skeleton = addSkeleton();
    // Playing from inside Complete interrupts the running loop, and the Interrupt removes the
    // skeleton while its events are still being sent out. The new clip's Start must not be heard
    // any more.
    skeleton.own(skeleton.onEvent.connect([&](SkeletonEvent event, const auto&) {
        if (event == Complete) {
            skeleton.play("wave");
        } else if (event == Interrupt) {
            skeleton.removeFromParent();
        }
    }));
    skeleton.play("wave", Skeleton::forever);
    step(3);
    // From here only the list and the scene are read, since the reference may no longer lead to a
    // living skeleton.
    EXPECT_THAT(heard, ElementsAre(Start, Marker, Complete, Interrupt));
    EXPECT_EQ(scene().childCount(), 0U);
}

TEST_F(EffectsTest, AHigherTrackWinsAndTheBonesGoOnPosingAsTheTreesChangeAndTheirSceneComesBack) {
    supply("pair.json", R"({"bones": [{"name": "arm"}, {"name": "leg"}],
        "clips": {"out": {"bones": {"arm": {"x": [[0, 0], [1, 100]]}, "leg": {"x": [[0, 0], [1, 100]]}}},
                  "back": {"bones": {"arm": {"x": [[0, 0], [1, -100]]}}}}})");
    auto& skeleton = *scene().add<Skeleton>("pair.json");
    auto* arm = skeleton.require("arm");
    auto* leg = skeleton.require("leg");
    // The last argument is the track. Both clips move the arm, but only "out" moves the leg, so
    // the leg follows track 0 even while track 1 holds the arm.
    ASSERT_TRUE(skeleton.play("back", Skeleton::forever, 1));
    ASSERT_TRUE(skeleton.play("out", Skeleton::forever, 0));
    step(0.25);
    EXPECT_NEAR(arm->position().x, -25, 0.1) << "the higher track, though it began first";
    EXPECT_NEAR(leg->position().x, 25, 0.1);
    EXPECT_EQ(skeleton.playing(0), "out");
    EXPECT_EQ(skeleton.playing(1), "back");

    // Held here so that the pointer to the leg stays good while it is outside the tree.
    const auto held = leg->detach();
    step(0.25);
    EXPECT_NEAR(leg->position().x, 50, 0.1) << "a bone set aside, not cleaned up, is still the skeleton's";
    // Adding and then removing it cleans the leg up, unlike the detach above, and after that the
    // skeleton lets go of it. The new node changes the tree once more before the next step.
    scene().addChild(held)->removeFromParent();
    scene().add<Node>();
    step(0.25);
    EXPECT_NEAR(arm->position().x, -75, 0.1);
    EXPECT_NEAR(leg->position().x, 50, 0.1) << "a bone gone is left as it was";

    // The skeleton's scene ends, a clip is played on it meanwhile, and the scene comes back.
    skeleton.clearTracks();
    // Keeps the scene alive, and the skeleton with it, while another scene takes its place.
    const auto kept = scene().shared_from_this();
    stage().replaceScene(create<Scene>());
    frame();
    ASSERT_TRUE(skeleton.play("out"));
    stage().replaceScene(kept);
    frame();
    step(0.5);
    EXPECT_NEAR(arm->position().x, 50, 1);
}

TEST_F(EffectsTest, ASkeletonThatDoesNotShowKeepsItsTimeAndIsPosedBeforeItIsDrawnAgain) {
    auto& skeleton = addSkeleton();
    // A second skeleton plays the same clip in step with the first and is never hidden, so it
    // shows the pose that the first should have at any moment.
    auto& shown = *scene().add<Skeleton>("wave.json");
    auto& holder = *scene().add<Node>();
    const auto& arm = *skeleton.require("arm");
    const auto& shownArm = *shown.require("arm");
    ASSERT_TRUE(skeleton.play("wave", Skeleton::forever));
    ASSERT_TRUE(shown.play("wave", Skeleton::forever));
    step(0.25);
    ASSERT_NEAR(arm.position().x, 25, 0.1);

    skeleton.setVisible(false);
    step(0.5);
    EXPECT_NEAR(arm.position().x, 25, 0.1) << "its bones wait while it does not show";
    // The marker at 0.5 seconds is passed while hidden, at 0.75 in all.
    EXPECT_THAT(heard, ElementsAre(Start, Marker)) << "its clip's events come on time";
    skeleton.setVisible(true);
    // Called for its effect alone: collecting what must be drawn again is what poses the skeleton,
    // without a step.
    static_cast<void>(stage().takeDamage());
    EXPECT_EQ(arm.position().x, shownArm.position().x) << "posed before it is drawn, though it has not stepped";
    EXPECT_NEAR(arm.position().x, 75, 1);

    // Hidden by an ancestor over the end of a round, and shown again: its next step poses it as usual.
    holder.addChild(skeleton.detach());
    holder.setVisible(false);
    step(0.5);
    holder.setVisible(true);
    step(0.125);
    // Both are at 1.375 seconds, 37.5 into the second round. The comparison is exact, since they
    // have had the same steps.
    EXPECT_EQ(arm.position().x, shownArm.position().x);

    // A clip played once that ends unseen leaves the bones as it ends.
    ASSERT_TRUE(skeleton.play("wave"));
    holder.setVisible(false);
    // The clip lasts one second, so it ends in the dark, and the last pose and the stopped timer
    // have to come without the skeleton being shown.
    step(1.5);
    EXPECT_EQ(arm.position().x, 100);
    EXPECT_EQ(skeleton.timerCount(), 0U);
}

TEST_F(EffectsTest, ASkeletonMadeAgainFollowsItsFileOnceItChanges) {
    addSkeleton();
    EXPECT_EQ(scene().add<Skeleton>("wave.json")->require("arm")->position().x, 7);
    // The same name now holds other contents. A skeleton made after this must not get the data
    // read before: the bone rests at 12 and the clip is gone.
    supply("wave.json", R"({"bones": [{"name": "arm", "x": 12}]})");
    auto& changed = *scene().add<Skeleton>("wave.json");
    EXPECT_EQ(changed.require("arm")->position().x, 12);
    EXPECT_FALSE(changed.hasClip("wave"));
}

TEST_F(EffectsTest, AFaultySkeletonIsReportedAndPlaysNothing) {
    // In turn: broken JSON, a parent that no bone has, a clip for an unknown bone, and keys that
    // run backwards in time. Each leaves one error naming the file, and taking the errors in every
    // round keeps them apart.
    for (const char* text :
         {"{", R"({"bones": [{"parent": "none"}]})", R"({"clips": {"a": {"bones": {"b": {}}}}})",
          R"({"bones": [{"name": "b"}], "clips": {"a": {"bones": {"b": {"x": [[1, 0], [0, 0]]}}}}})"}) {
        supply("bad.json", text);
        EXPECT_FALSE(scene().add<Skeleton>("bad.json")->play("a"));
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("bad.json"))) << text;
    }
}

TEST_F(EffectsTest, FramesShowInTurnAndTheFirstPictureMayComeBack) {
    auto* sprite = scene().add<Sprite>("icon:star");
    const std::vector frames{pictures().get("icon:add"), pictures().get("icon:remove")};
    // Each picture shows for 0.1 seconds, so the second is up at 0.15. The last argument brings
    // the first picture back, seen at 0.25.
    sprite->runAction(act::animate(frames, 0.1, true));
    step(0.15);
    EXPECT_EQ(sprite->picture(), frames[1]);
    step(0.1);
    EXPECT_EQ(sprite->pictureName(), "icon:star");
}

TEST_F(EffectsTest, ParticlesShowWhereTheNodeIsAndEndWithTheirDuration) {
    supply("sparks.json", R"({"burst": 5, "rate": 20, "duration": 0.5, "life": 1, "size": 80, "colors": ["#f00"]})");
    auto* sparks = scene().add<Particles>("sparks.plist");
    sparks->setPosition(500, 500);
    sparks->setRemoveWhenDone(true);
    step(0.6);
    // 5 at once and 20 a second for 0.5 seconds make 15, and with a life of one second none has
    // gone at 0.6.
    EXPECT_NEAR(sparks->particleCount(), 15, 1);
    const auto shot = backend().capture();
    EXPECT_GT(shot.at({500, 500}).r, 200);
    EXPECT_EQ(shot.at({5, 5}), colors::black);
    // At 1.6 seconds the last particle, born by 0.5, has died, and the node removes itself.
    step(1);
    EXPECT_EQ(scene().childCount(), 0U);
}

TEST_F(EffectsTest, ParticlesInFlightChangeOneAreaFromFrameToFrame) {
    const std::vector<std::string> recipes = {
        R"({"rate": 6, "life": [0.8, 1.2], "speed": [20, 60], "angle": [-30, 30], "size": [12, 20], "endScale": 0.3,
            "area": [200, 40]})",
        R"({"rate": 8, "life": 1.5, "speed": [40, 80], "angle": [60, 120], "size": 16, "gravity": [0, -150]})",
        R"({"rate": 8, "life": 1, "speed": [-50, 30], "angle": [10, 20], "size": [8, 30], "endScale": 1.5,
            "spin": [-90, 90]})",
    };
    for (const auto& recipe : recipes) {
        scene().removeAllChildren();
        supply("steady.json", recipe);
        auto* sparks = scene().add<Particles>("steady.plist");
        sparks->setPosition(800, 500);
        sparks->setFrameRate(15);
        // Collects the different sets of areas drawn in the given time. A frame without a change
        // is not rendered, as its areas would only be those of the drawing before.
        const auto areasOver = [&](double seconds) {
            std::vector<std::vector<Rect>> drawn;
            for (int frames = 0; !hasElapsed(frames * frameSeconds, seconds); ++frames) {
                frame();
                if (stage().hasChanged()) {
                    backend().render();
                    if (std::ranges::find(drawn, backend().drawnAreas()) == drawn.end()) {
                        drawn.push_back(backend().drawnAreas());
                    }
                }
            }
            return drawn;
        };
        // Every frame draws the same area, as far as the particles may fly, whose picture of what lies beneath can
        // then serve each frame.
        areasOver(0.2);
        // The short run before this one is thrown away, so that the first appearance of the
        // particles does not count as an area of its own.
        EXPECT_EQ(areasOver(4).size(), 1U) << recipe;
    }
}

TEST_F(EffectsTest, TheTexturesOfALoopsPosesAreMadeInItsFirstFramesAndNoneAfter) {
    // Rounds that do not last a whole number of steps meet poses of their own for a long time: each whole degree and
    // each half pixel of size that the loop passes through, sooner or later.
    struct Loop {
        std::string file;
        std::string recipe;
        std::size_t mostTextures; ///< Of the loop's poses, and one or two of its very own at its first frame.
    };
    // The limits follow from the recipes. Rotation runs from -4 to 12 degrees, which is 17 whole
    // degrees. The scale takes the size from 90 to 99, which is 19 sizes in steps of a half.
    const std::vector<Loop> loops = {
        {"sway.json", R"({"bones": [{"name": "face", "picture": "icon:star", "size": [84, 84]}], "clips": {"loop":
            {"bones": {"face": {"rotation": [[0, 0], [0.12, -4], [0.3, 12], [0.48, -2], [0.6, 0], [1.03, 0]]}}}}})",
         17 + 2},
        {"breath.json", R"({"bones": [{"name": "face", "picture": "icon:star", "size": [90, 90]}], "clips": {"loop":
            {"bones": {"face": {"scale": [[0, 1], [0.5, 1.1], [1.03, 1]]}}}}})",
         19 + 2},
        {"sparks.json", R"({"rate": 4, "life": [0.8, 1.4], "speed": [20, 50], "angle": [-20, 20], "size": [12, 22],
            "area": [280, 90], "endScale": 0.3, "pictures": ["icon:star"]})",
         44 + 2},
    };
    stage().setWindowSize({480, 270});
    for (const auto& loop : loops) {
        scene().removeAllChildren();
        supply(loop.file, loop.recipe);
        Node* node = nullptr;
        // Particles are asked for by their .plist name, though the file supplied is .json.
        if (loop.file == "sparks.json") {
            node = scene().add<Particles>("sparks.plist");
        } else {
            auto* skeleton = scene().add<Skeleton>(loop.file);
            ASSERT_TRUE(skeleton->play("loop", Skeleton::forever));
            node = skeleton;
        }
        node->setPosition(960, 540);
        node->setFrameRate(15);
        // As the window draws: a frame whenever something has changed.
        const auto show = [&](double seconds) {
            for (int frames = 0; !hasElapsed(frames * frameSeconds, seconds); ++frames) {
                frame();
                if (stage().hasChanged()) {
                    backend().render();
                }
            }
        };
        // Counted afresh for each loop, as the backend's count goes on from the loops before.
        const auto before = backend().rasterCount();
        show(1);
        const auto made = backend().rasterCount();
        // At 15 steps a second a round of 1.03 seconds is 15.45 steps, so later rounds fall on
        // other moments than the first. The count can stand still only if the textures for those
        // poses were made ahead.
        show(30);
        EXPECT_EQ(backend().rasterCount(), made) << loop.file << ": the later rounds only copy";
        EXPECT_LE(made - before, loop.mostTextures) << loop.file;
    }
}

TEST_F(EffectsTest, ALoopThatLeavesBeforeItsPosesAreMadeLeavesThemUnmade) {
    supply("sway.json", R"({"bones": [{"name": "face", "picture": "icon:star", "size": [84, 84]}], "clips": {"loop":
        {"bones": {"face": {"rotation": [[0, 0], [0.3, 20], [0.6, 0]]}}}}})");
    stage().setWindowSize({480, 270});
    auto* skeleton = scene().add<Skeleton>("sway.json");
    skeleton->setPosition(960, 540);
    ASSERT_TRUE(skeleton->play("loop", Skeleton::forever));
    // One frame is enough to start the loop, but most of its poses have not been met yet.
    frame();
    backend().render();
    const auto made = backend().rasterCount();
    // As a screen that the player leaves at once: the next frames draw something else.
    skeleton->removeFromParent();
    scene().add<Sprite>("icon:star")->setPosition(200, 200);
    for (int frames = 0; frames < 10; ++frames) {
        frame();
        backend().render();
    }
    // The one more is for the star sprite added above. The textures still to be made for the
    // skeleton must be dropped with it, even over ten idle frames.
    EXPECT_EQ(backend().rasterCount(), made + 1) << "only what shows now is made";
}

TEST_F(EffectsTest, WithNoDeviceSoundsStillHaveIdsAndEnds) {
    const AudioId music = audio().playMusic("sound/hall_bgm.mp3");
    int finished = 0;
    // The second voice replaces the first, whose end is then not reported. The different amounts
    // tell the cases apart: 1 for the second alone, 10 for the first alone, 11 for both.
    audio().playVoice("sound/clock.mp3", [&] { finished += 10; });
    audio().playVoice("sound/clock.mp3", [&] { ++finished; });
    audio().pause(music);
    step(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio().isPlaying(music));
    audio().resume(music);
    // A paused piece is not over: its id still works, and resuming brings it back to the list.
    EXPECT_THAT(audio().playing(AudioChannel::Music), ElementsAre("sound/hall_bgm.mp3"));

    // A missing file gives no id and one error, instead of a sound that ends at once.
    EXPECT_EQ(audio().playEffect("sound/none.mp3"), noAudio);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("sound/none.mp3")));
}

} // namespace
} // namespace zandrel
