// What a player sees.
#include "tools/drive/Screen.h"

#include "engine/backend/Headless.h"
#include "engine/scene/Audio.h"
#include "foundation/Notify.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Target.h"

namespace zandrel::drive {
namespace {

// Largest side that readSize accepts, inclusive, for width and height alike.
constexpr std::int64_t maxWindowSide = 8192;

// Counts with std::ssize, so the comparison is between signed numbers: a negative `expected`
// matches nothing and ends in NotYet. `absent` is the case of 0.
void expectCount(const Driver& driver, std::int64_t expected, const Target& target) {
    if (const auto found = std::ssize(target.visibleMatches(driver.stage())); found != expected) {
        throw NotYet(fmt::format("{} of {} on the screen", found, target.written()));
    }
}

void takeShot(Driver& driver, const std::string& name) {
    // Called for its effect alone, and ahead of both branches, so that a shot handed to onShot is
    // preceded by the same step as one written to a file.
    driver.stage();
    if (driver.options().onShot) {
        driver.options().onShot(name);
        return;
    }
    const auto file = driver.options().shotFolder / name;
    if (!runtime().get<Headless>().screenshot(file)) {
        throw CommandError("cannot write " + file.string());
    }
}

// Takes a copy because the `x` is overwritten: "1920x1080" becomes "1920 1080", which CommandLine
// then reads as the integers 1920 and 1080.
Size readSize(std::string text) {
    std::ranges::replace(text, 'x', ' ');
    CommandLine line(text);
    const auto width = line.integer();
    const auto height = line.integer();
    // The smaller side is held to the lower bound and the larger to the upper, which covers both:
    // 0x600 fails on 0, 9000x600 on 9000.
    if (std::min(width, height) < 1 || std::max(width, height) > maxWindowSide) {
        throw CommandError("that is no size for a window");
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

void addScreenCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("see TARGET", [&](CommandLine& line) { Target::parse(line.rest()).require(driver.stage()); });
    commands.add("absent TARGET", [&](CommandLine& line) { expectCount(driver, 0, Target::parse(line.rest())); });
    commands.add("count NUMBER TARGET", [&](CommandLine& line) {
        // The number must be taken before rest(), which hands what remains to Target::parse.
        const auto expected = line.integer();
        expectCount(driver, expected, Target::parse(line.rest()));
    });
    commands.add("playing SOUND", [&](CommandLine& line) {
        const auto name = line.text();
        driver.stage();
        // Sounds on other channels do not count.
        const auto playing = audio().playing(AudioChannel::Effect);
        if (std::ranges::find(playing, name) == playing.end()) {
            throw NotYet(fmt::format("{} is not playing", name));
        }
    });
    commands.add("shot FILE", [&](CommandLine& line) { takeShot(driver, line.text()); });
    commands.add("window WxH", [&](CommandLine& line) { driver.resize(readSize(line.word())); });
    commands.add("tree", [&](CommandLine&) {
        driver.stage();
        fmt::print("{}", describeScreen(true));
    });
}

} // namespace zandrel::drive
