/*
 * Plays one draw as a timeline: the machine's clip and sound start first, then three timers each
 * release a ball, and a last timer calls the end callback. Each ball waits, swells into view,
 * drops to its rest place and bounces once.
 */
#include "features/lottery/DrawAnimation.h"

#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "presentation/Sounds.h"

#include <fmt/format.h>

namespace zandrel::lottery {
namespace {

// Seconds from the start.
constexpr double rollTime = 0.1;
// Three seconds apart. A ball is busy for ten beats, or 5/3 seconds, so it lies still before the
// next one is released.
constexpr std::array<double, DIGIT_COUNT> lightTimes{5.0 / 3, 14.0 / 3, 23.0 / 3};
// The last ball rests at 28/3 seconds, which leaves two seconds to read the result.
constexpr double endTime = 34.0 / 3;

/// A ball moves in sixths of a second.
constexpr double beat = 1.0 / 6;
constexpr std::array<Vec2, DIGIT_COUNT> restPlaces{{{-420, -350}, {0, -350}, {420, -350}}};
constexpr float ballRadius = 90;
constexpr float bounceHeight = 60;

void addEffect(Node& parent, std::string_view clip, Vec2 position = {}) {
    auto* effect = parent.add<Skeleton>(resource("anim/shuzi.json"));
    effect->setPosition(position);
    effect->play(clip);
}

Action playSound(std::string_view name) {
    return act::call([path = resource(name)] { ExternalFun::playSoundEffect(path); });
}

Action appear(Node& ball) {
    const auto shine = [&ball] { addEffect(ball, "guangxiao2", {ball.width() / 2, ball.height() / 2}); };
    return act::sequence({act::call(shine), act::scaleTo(beat, 1.3F), act::scaleTo(beat, 1), act::delay(beat)});
}

// standUp moves the anchor to the ball's bottom, so that squashing and stretching keep its foot in
// place. The position drops by the radius to match, and the rest places are therefore where the
// bottom lands.
Action fallTo(Node& ball, Vec2 rest) {
    const auto standUp = [&ball] {
        ball.setAnchor({0.5F, 0});
        ball.setPosition(0, -ballRadius);
    };
    // The one-beat delay puts the sound and the squash in the second half of the two-beat fall.
    const auto squash =
        act::sequence({act::delay(beat), playSound("sound/balldrop.mp3"), act::scaleTo(beat, 0.9F, 0.6F)});
    return act::sequence({act::call(standUp), act::spawn({act::moveTo(2 * beat, rest), squash}),
                          act::spawn({act::scaleTo(1.5 * beat, 1), act::moveBy(1.5 * beat, {0, bounceHeight})}),
                          act::moveTo(1.5 * beat, rest)});
}

} // namespace

void DrawAnimation::ctor() {
    addEffect(*this, "qiu");
    runAction(act::sequence({act::delay(rollTime), playSound("sound/roll.mp3")}));
    for (std::size_t position = 0; position < DIGIT_COUNT; ++position) {
        after(lightTimes[position], [this, position] { releaseBall(position); });
    }
    after(endTime, onEnd_);
}

void DrawAnimation::releaseBall(std::size_t position) {
    addEffect(*this, "guangxiao");
    auto* ball = addChild(create<Sprite>(fmt::format("lotteryTicket/qiu_{}.png", digits_[position])), 1);
    ball->setName(fmt::format("ball_{}", digits_[position]));
    // Hidden at scale zero until appear enlarges it.
    ball->setScale(0);
    ball->runAction(act::sequence({act::delay(2 * beat), appear(*ball), fallTo(*ball, restPlaces[position])}));
}

} // namespace zandrel::lottery
