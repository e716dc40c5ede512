#include "engine/scene/Particles.h"

#include "engine/io/Disk.h"
#include "engine/io/Json.h"
#include "engine/io/ParsedFiles.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/SkeletonData.h"

#include <numbers>

namespace zandrel {
namespace {

constexpr const char* timerKey = "particles";
constexpr std::size_t mostParticles = 300;

/// What a particle is when the file names no picture.
PicturePtr spark() {
    const Paint glow(colors::white, Color{255, 255, 255, 0}, Paint::Kind::Radial);
    return makePicture({24, 24}, BoxStyle{.fill = glow, .corner = BoxStyle::round});
}

/// A particle appears quickly and fades over the last part of its life.
float opacityAt(float share) {
    return std::min({1.0F, share * 10, (1 - share) * 2.5F});
}

} // namespace

Particles::Particles(std::string_view name) : random_(std::hash<std::string_view>{}(name)) {
    const auto file = Path(name).replace_extension(".json").string();
    // The lobby makes its particles again after every table: the file is read once.
    guarded(fmt::format("particles \"{}\"", file), [&] {
        recipe_ =
            readRecipe(*parsedFiles().get<Json>(fmt::format("particles {}", file), [&](ParsedFiles::Sources& sources) {
                sources.add(file);
                return readJsonResource(file);
            }));
    });
    flight_ = flightOf(recipe_);
}

Particles::Recipe Particles::readRecipe(const Json& json) {
    const auto pair = [&](std::string_view key, Vec2 otherwise = {}) {
        return readPair(json[key]).value_or(otherwise);
    };
    const auto range = [&](std::string_view key, Vec2 otherwise = {}) {
        return Range{pair(key, otherwise).x, pair(key, otherwise).y};
    };
    Recipe recipe{.rate = std::max(0.0F, pair("rate").x),
                  .burst = static_cast<int>(pair("burst").x),
                  .duration = json["duration"].number(),
                  .life = range("life", {1, 1}),
                  .speed = range("speed"),
                  .angle = range("angle", {0, 360}),
                  .size = range("size", {16, 16}),
                  .spin = range("spin"),
                  .endScale = pair("endScale", {1, 1}).x,
                  .area = pair("area"),
                  .gravity = pair("gravity")};
    for (const auto& name : json["pictures"].items()) {
        if (auto picture = pictures().get(name.text().value_or(""))) {
            recipe.pictures.push_back(std::move(picture));
        }
    }
    for (const auto& color : json["colors"].items()) {
        recipe.colors.push_back(parseColor(color.text().value_or("")));
    }
    if (recipe.pictures.empty()) {
        recipe.pictures.push_back(spark());
    }
    if (recipe.colors.empty()) {
        recipe.colors.push_back(colors::white);
    }
    return recipe;
}

Rect Particles::flightOf(const Recipe& recipe) {
    const auto furthest = [](Range range) { return std::max(std::abs(range.low), std::abs(range.high)); };
    const float life = furthest(recipe.life);
    // Where the fastest can go in its life, along the directions between the angles, clockwise from straight up; and
    // where gravity takes it besides.
    const float distance = furthest(recipe.speed) * life;
    // A negative speed flies the other way.
    const bool backwards = std::min(recipe.speed.low, recipe.speed.high) < 0;
    const float low = backwards ? 0 : std::min(recipe.angle.low, recipe.angle.high);
    const float high = backwards ? 360 : std::max(recipe.angle.low, recipe.angle.high);
    Rect reach({}, {});
    const auto include = [&](Vec2 point) {
        const Vec2 first(std::min(reach.x, point.x), std::min(reach.y, point.y));
        reach = {first, {std::max(reach.right(), point.x) - first.x, std::max(reach.top(), point.y) - first.y}};
    };
    const auto toward = [&](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        include(Vec2(std::sin(radians), std::cos(radians)) * distance);
    };
    toward(low);
    toward(high);
    constexpr float quarter = 90;
    for (float degrees = std::ceil(low / quarter) * quarter; degrees < high && degrees < low + 360;
         degrees += quarter) {
        toward(degrees);
    }
    // Gravity takes it as far again as it falls in its life, or a little further in steps, and it leaves from anywhere
    // in the emitter's area.
    const Vec2 fall = recipe.gravity * (life * life);
    const Vec2 first(reach.x + std::min(0.0F, fall.x), reach.y + std::min(0.0F, fall.y));
    reach = {first, {reach.right() + std::max(0.0F, fall.x) - first.x, reach.top() + std::max(0.0F, fall.y) - first.y}};
    // A particle turns as it spins, and is drawn with the bleed of its picture.
    float half = 0;
    for (const auto& picture : recipe.pictures) {
        const Size size = picture->size();
        const float scale = furthest(recipe.size) * std::max(1.0F, recipe.endScale) / std::max(size.width, 1.0F);
        half = std::max(half, scale * (std::hypot(size.width, size.height) / 2 + picture->bleed()));
    }
    const Vec2 margin = recipe.area / 2 + Vec2(half, half);
    return {reach.x - margin.x, reach.y - margin.y, reach.width + 2 * margin.x, reach.height + 2 * margin.y};
}

void Particles::start() {
    elapsed_ = 0;
    emitting_ = recipe_.rate > 0;
    emit(recipe_.burst);
    everyFrame([this](double dt) { advance(dt); }, timerKey);
}

float Particles::pick(Range range) {
    return static_cast<float>(random_.real(range.low, range.high));
}

void Particles::emit(int count) {
    for (; count > 0 && particles_.size() < mostParticles; --count) {
        const float radians = pick(recipe_.angle) * std::numbers::pi_v<float> / 180;
        particles_.push_back({.picture = random_.pick(recipe_.pictures).get(),
                              .color = random_.pick(recipe_.colors),
                              .origin = position(),
                              .offset = {pick({-0.5, 0.5}) * recipe_.area.x, pick({-0.5, 0.5}) * recipe_.area.y},
                              .velocity = Vec2(std::sin(radians), std::cos(radians)) * pick(recipe_.speed),
                              .life = pick(recipe_.life),
                              .size = pick(recipe_.size),
                              .spin = pick(recipe_.spin)});
    }
}

void Particles::advance(double dt) {
    const auto seconds = static_cast<float>(dt);
    if (emitting_) {
        owed_ = std::min<double>(owed_ + recipe_.rate * dt, mostParticles);
        emit(static_cast<int>(owed_));
        owed_ -= std::floor(owed_);
        elapsed_ += dt;
        emitting_ = !recipe_.duration || !hasElapsed(elapsed_, *recipe_.duration);
    }
    for (auto& particle : particles_) {
        // The node is usually placed after it is made, and so after its burst.
        if (particle.age == 0) {
            particle.origin = position();
        }
        particle.age += seconds;
        particle.velocity += recipe_.gravity * seconds;
        particle.offset += particle.velocity * seconds;
    }
    if (!particles_.empty()) {
        markDirty();
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (!emitting_ && particles_.empty()) {
        unschedule(timerKey);
        if (removeWhenDone_) {
            removeFromParent();
        }
    }
}

void Particles::draw(Canvas& canvas, const DrawState& state) {
    if (particles_.empty()) {
        return;
    }
    const Transform fromParent = transformToParent().inverse();
    Rect span(fromParent.apply(position()) + flight_.origin(), flight_.size());
    // Particles that keep coming take every size and turn that the recipe allows, over and over.
    const bool endless = emitting_ && !recipe_.duration;
    const auto [smallest, largest] = std::minmax(recipe_.size.low, recipe_.size.high);
    const auto [leastSpin, mostSpin] = std::minmax(recipe_.spin.low, recipe_.spin.high);
    const float longest = std::max(recipe_.life.low, recipe_.life.high);
    for (const auto& particle : particles_) {
        if (particle.age <= 0) {
            continue;
        }
        const Size size = particle.picture->size();
        const float share = particle.age / particle.life;
        const float scale = particle.size * mix(1, recipe_.endScale, share) / size.width;
        const float turn = particle.spin * particle.age;
        const auto place = Transform::of(fromParent.apply(particle.origin) + particle.offset, {scale, scale}, turn);
        const Rect area(-size.center(), size);
        DrawOptions options;
        if (endless && scale > 0 && smallest > 0) {
            options.sway = {.leastTurn = std::min(0.0F, leastSpin * longest) - turn,
                            .mostTurn = std::max(0.0F, mostSpin * longest) - turn,
                            .leastScale = smallest * std::min(1.0F, recipe_.endScale) / size.width / scale,
                            .mostScale = largest * std::max(1.0F, recipe_.endScale) / size.width / scale,
                            .restless = true};
        }
        canvas.draw(*particle.picture, area,
                    {state.transform * place, state.color * particle.color, state.opacity * opacityAt(share)}, options);
        // A moving node leaves particles beyond where it now is.
        span = span.united(place.apply(area.grown(particle.picture->bleed())));
    }
    // What changes from frame to frame is then drawn over all of where the particles may fly, the same area in every
    // frame, which can keep a picture of what lies beneath them, rather than over the few places that they fill.
    canvas.fill(span, colors::transparent, state);
}

} // namespace zandrel
