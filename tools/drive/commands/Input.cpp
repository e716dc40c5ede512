// What a player does.
#include "engine/widgets/TextInput.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Pointer.h"

namespace zandrel::drive {
namespace {

// The name must match an entry exactly. Key::Back is not among them, as it has the command `back`.
// The lookup before at() turns an unknown name into a CommandError instead of a std::out_of_range.
Key readKey(CommandLine& line) {
    const std::map<std::string, Key> keys{
        {"enter", Key::Enter}, {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"left", Key::Left},
        {"right", Key::Right}, {"home", Key::Home},           {"end", Key::End},       {"tab", Key::Tab}};
    const auto name = line.word();
    if (!keys.contains(name)) {
        throw CommandError(fmt::format("no key '{}'", name));
    }
    return keys.at(name);
}

void pressKey(Driver& driver, Key key) {
    driver.input([&](InputRouter& router) { router.key(key); });
    driver.frame();
}

// Needs an input with the keyboard and throws NotYet until there is one, so a script can type
// right after the tap that gives the focus.
void typeText(Driver& driver, const std::string& text) {
    if (!driver.stage().input().textFocus()) {
        throw NotYet("no input has the keyboard");
    }
    driver.input([&](InputRouter& router) { router.text(text); });
    // What shows as dots is a secret, whatever the screen makes of it afterwards.
    if (const auto* input = dynamic_cast<const TextInput*>(driver.stage().input().textFocus());
        input && input->isMasked()) {
        driver.noteTypedSecret(input->text());
    }
    driver.frame();
}

// Both halves of the touch go to the router in one go, at one point and with no frame between
// them, unlike `hold`.
void poke(Driver& driver, const Target& target) {
    const auto point = aimAt(driver, target);
    driver.input([&](InputRouter& router) {
        router.touchBegan(point);
        router.touchEnded(point);
    });
    driver.frame();
}

// Scrolls to the first match if there is one; the requirement is checked afterwards, against the
// scrolled position.
void scrollTo(Driver& driver, const Target& target) {
    if (const auto found = target.matches(driver.stage()); !found.empty()) {
        scrollIntoView(*found.front());
    }
    target.require(driver.stage());
    driver.frame();
}

} // namespace

void addInputCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("tap TARGET", [&](CommandLine& line) { tap(driver, Target::parse(line.rest())); });
    commands.add("poke TARGET", [&](CommandLine& line) { poke(driver, Target::parse(line.rest())); });
    commands.add("hold TARGET SECONDS", [&](CommandLine& line) {
        // Target::read takes the target off the front and leaves the seconds, where `tap` gives
        // the whole rest to its target. The touch later ends at the point where it began, even if
        // the control has moved meanwhile.
        const auto target = Target::read(line);
        const double seconds = line.number();
        const auto point = press(driver, target);
        driver.frame();
        driver.wait(seconds);
        driver.input([&](InputRouter& router) { router.touchEnded(point); });
        driver.frame();
    });
    commands.add("drag TARGET TARGET", [&](CommandLine& line) {
        // The first target must be off the line before rest() takes the remainder as the second.
        const auto from = Target::read(line);
        drag(driver, from, Target::parse(line.rest()));
    });
    commands.add("scroll TARGET", [&](CommandLine& line) { scrollTo(driver, Target::parse(line.rest())); });
    commands.add("wheel TARGET NOTCHES", [&](CommandLine& line) {
        const auto point = aimAt(driver, Target::read(line));
        const auto notches = static_cast<float>(line.number());
        driver.input([&](InputRouter& router) { router.wheel(point, {0, notches}); });
        driver.frame();
    });
    commands.add("type TEXT", [&](CommandLine& line) { typeText(driver, line.text()); });
    commands.add("key NAME", [&](CommandLine& line) { pressKey(driver, readKey(line)); });
    commands.add("back", [&](CommandLine&) { pressKey(driver, Key::Back); });
}

} // namespace zandrel::drive
