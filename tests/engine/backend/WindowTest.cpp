#include "engine/backend/Window.h"

#include "engine/scene/Audio.h"
#include "engine/scene/Box.h"
#include "tests/support/StageTest.h"

#include <SDL.h>

namespace zandrel {
namespace {

class WindowTest : public StageTest {
protected:
    WindowTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        runtime().emplace<Window>(WindowOptions{.size = {960, 540}});
    }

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

TEST_F(WindowTest, TheMixerOpensOnceTheFirstFrameShowsAndPlaysWhatTheBuildSynthesised) {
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
