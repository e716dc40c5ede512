/*
 * Runs a window on SDL's dummy drivers and checks what reaches the scene, the stage, the runtime
 * and SDL's object counts. The fixture puts the window into the runtime, and the tests then push
 * SDL events or change its size and run its turns by hand. The resize test compares two counts:
 * the window's own textures and the census of SDL objects, which covers the whole program.
 */
#include "engine/backend/Window.h"

#include "engine/backend/SdlObjects.h"
#include "engine/scene/Audio.h"
#include "engine/scene/Box.h"
#include "engine/scene/Label.h"
#include "tests/support/StageTest.h"

#include <SDL.h>

namespace zandrel {
namespace {

class WindowTest : public StageTest {
protected:
    // The hints must come before the window is made, since SDL chooses a driver when it starts its
    // video or audio. At override priority they also win over a driver named in the environment.
    WindowTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        runtime().emplace<Window>(WindowOptions{.size = {960, 540}});
    }

    // The event is handled before this returns, as one turn follows the push, so a test can check
    // its effect on the next line.
    static void send(SDL_Event event) {
        SDL_PushEvent(&event);
        runtime().get<Window>().turn();
    }
};

TEST_F(WindowTest, EventsReachTheSceneAndTheRuntime) {
    std::optional<Vec2> touched;
    std::optional<Key> pressed;
    scene().add<ColorLayer>(colors::white)->setTouchListener({.ended = [&](auto& touch) { touched = touch.location; }});
    scene().setKeyListener([&](Key key) { return pressed = key, true; });

    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 100, .y = 40}});
    send({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 100, .y = 40}});
    // The scene is twice as large as the window and its y runs upwards: 100 * 2 = 200, and (540 -
    // 40) * 2 = 1000.
    EXPECT_EQ(touched, Vec2(200, 1000));
    EXPECT_FALSE(stage().isDirty());

    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_EQ(pressed, Key::Back);

    stage().setPortrait(true);
    send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    EXPECT_TRUE(runtime().isInBackground());
    EXPECT_LT(stage().windowSize().width, stage().windowSize().height);

    stage().setPortrait(false);
    send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    EXPECT_FALSE(runtime().isInBackground());
    EXPECT_EQ(stage().windowSize(), Size(960, 540));

    send({.type = SDL_QUIT});
    EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(WindowTest, AnyNumberOfResizesLeavesNoTextureOrRendererToOutliveWhatMadeIt) {
    // What a window's renderer keeps with SDL: textures of pictures and texts, and the picture of a still layer,
    // beside the pictures, in memory of their own, of an area that a loop draws again and again.
    // The ledger counts for the whole program, and other tests make objects outlive their makers on purpose.
    const std::size_t outlivedBefore = sdl::census().outlived;
    scene().add<ColorLayer>(Color::hex(0x3b1d6e));
    auto* still = scene().add<Node>();
    still->setSize(scene().size());
    still->setStill(true);
    // Opaque all over, so that its picture is kept.
    still->add<Box>(BoxStyle{.fill = Paint(Color::hex(0x3b1d6e))}, scene().size())
        ->setPosition(scene().size().center());
    for (int row = 0; row < 8; ++row) {
        still->add<Box>(BoxStyle{.fill = Paint(Color::hex(0x2e1a5e)), .corner = 20}, Size(900, 100))
            ->setPosition(960, 120 + row * 120);
        still->add<Label>("Row " + std::to_string(row))->setPosition(600, 120 + row * 120);
    }
    auto* mover = scene().add<Label>("Loop");
    auto& window = runtime().get<Window>();
    int beat = 0;
    const auto turns = [&](int count) {
        for (int turn = 0; turn < count; ++turn) {
            // The text moves on each turn, so that there is something to draw: x goes 208, 216,
            // 224, 200 and round again.
            mover->setPosition(200 + 8 * (++beat % 4), 540);
            window.turn();
        }
    };
    // Twelve turns take the text three times through its four places before the textures are
    // counted.
    turns(12);
    const auto kept = sdl::census();
    ASSERT_GT(kept.textures, window.textureCount()) << "a still layer keeps a picture of its own";

    ASSERT_EQ(sdl::windows().size(), 1U);
    SDL_Window* shown = sdl::windows().front();
    // The sizes grow, shrink and change shape, and the last is the one the window began with.
    for (const Size size :
         {Size(1100, 620), Size(800, 600), Size(1280, 720), Size(640, 480), Size(1000, 450), Size(960, 540),
          Size(700, 700), Size(1200, 540), Size(1024, 768), Size(500, 900), Size(1280, 576), Size(960, 540)}) {
        SDL_SetWindowSize(shown, static_cast<int>(size.width), static_cast<int>(size.height));
        const auto drawn = window.framesDrawn();
        turns(3);
        EXPECT_EQ(stage().windowSize(), size);
        EXPECT_GT(window.framesDrawn(), drawn);
        EXPECT_GT(window.textureCount(), 0U);
    }
    // A texture or renderer let go after its maker during the resizes would have raised this
    // count.
    EXPECT_EQ(sdl::census().outlived, outlivedBefore);

    // Taking the window away must bring the four counts of living objects to zero, and do so in an
    // order that leaves none to outlive its maker.
    runtime().remove<Window>();
    const auto left = sdl::census();
    EXPECT_EQ(left.windows + left.renderers + left.textures + left.surfaces, 0U);
    EXPECT_EQ(left.outlived, outlivedBefore);
}

TEST_F(WindowTest, TheMixerOpensOnceTheFirstFrameShowsAndPlaysWhatTheBuildSynthesised) {
    // The window exists by now but has not drawn: the device appears with the turn that draws the
    // first frame.
    EXPECT_EQ(runtime().find<AudioDevice>(), nullptr);
    runtime().get<Window>().turn();
    ASSERT_EQ(runtime().get<Window>().framesDrawn(), 1U);
    ASSERT_NE(runtime().find<AudioDevice>(), nullptr);
    const AudioId id = audio().playEffect("sound/click_bt.mp3", true);
    frame();
    EXPECT_TRUE(audio().isPlaying(id));
    audio().stop(id);
    EXPECT_TRUE(runtime().get<AudioDevice>().hasEnded(id));
}

} // namespace
} // namespace zandrel
