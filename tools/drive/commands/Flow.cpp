// Starting and ending the client, time, and the commands that run other commands.
#include "sandbox/core/Scenario.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"

namespace zandrel::drive {
namespace {

// The longest time that readSeconds lets through, the bound itself included: a little over three
// years.
constexpr double maxSeconds = 1e8;

double readSeconds(CommandLine& line) {
    const double seconds = line.number();
    if (seconds < 0 || seconds > maxSeconds) {
        throw CommandError(fmt::format("{} seconds is out of range", seconds));
    }
    return seconds;
}

// Edits a copy of the sandbox's client settings and stores it last. When the merge throws, the
// sandbox therefore keeps the settings it had. The key is read in a statement of its own because
// an assignment evaluates its right side first, so `line.value()` would otherwise take the word
// meant as the key.
void setSetting(Driver& driver, CommandLine& line) {
    auto changed = driver.sandbox().clientSettings();
    const auto key = line.word();
    sandbox::editMember(changed, key) = line.value();
    Settings().merge(changed.dump()); // Throws for a key or a value that is no setting.
    driver.sandbox().clientSettings() = changed;
}

// Open touches are cancelled before the client leaves the foreground, so that no press lasts
// through the absence. The closing frame runs after the flag is cleared, so the next command meets
// a client that has had a frame in the foreground.
void visitBackground(Driver& driver, double seconds) {
    driver.input([](InputRouter& router) { router.touchCancelled(); });
    runtime().setInBackground(true);
    driver.wait(seconds);
    runtime().setInBackground(false);
    driver.frame();
}

// Lends the driver another patience for one command and puts the former one back on both ways out.
// Nesting works for that reason: in `within 30 within 5 tap x` the inner call restores 30, then
// the outer one restores the usual value.
void runWithin(Driver& driver, double seconds, const std::string& command) {
    const double usual = driver.patience();
    driver.setPatience(seconds);
    try {
        driver.run(command);
    } catch (...) {
        driver.setPatience(usual);
        throw;
    }
    driver.setPatience(usual);
}

// Runs the command once, straight from the command table and not through driver.run. Only NotYet
// counts as the wanted failure; other errors, such as a time out of range, pass through and fail
// the `not` as well.
void runNegated(Driver& driver, const std::string& command) {
    try {
        driver.commands().run(command);
    } catch (const NotYet&) {
        return;
    }
    throw CommandError(fmt::format("'{}' succeeded", command));
}

// N separators give N + 1 pieces, so "a ; b" gives "a" and "b", and an empty text gives one empty
// piece, not an empty list.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (true) {
        const auto at = text.find(separator);
        auto piece = CommandLine(text.substr(0, at)).rest();
        pieces.push_back(std::move(piece));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + separator.size());
    }
}

/// Each row of a table of cases: "NAME | COMMAND ; COMMAND | CHECK ; CHECK", the checks perhaps none. The row's
/// commands and checks run in order, then the steps that every row shares, so that a table holds one line a case and
/// its journey says once what must hold after each.
void runCases(Driver& driver, const Path& table, const std::optional<Path>& eachRow) {
    const auto script = readFile(table);
    if (!script) {
        throw CommandError("cannot read " + table.string());
    }
    int rows = 0;
    for (const auto& line : sandbox::scriptLines(*script)) {
        // The added space lets a row end in its second bar: "buy | tap shop |" becomes "buy | tap
        // shop | ", which splits into three columns with the last one empty.
        const auto columns = splitAt(line.text + " ", " | ");
        if (columns.size() != 3 || columns[0].empty()) {
            throw CommandError(fmt::format("{}:{}: a row is NAME | COMMANDS | CHECKS", table.string(), line.number));
        }
        // The first case that fails ends the table. Its error leaves as a CommandError that names
        // the table, the line and the case, whatever exception the step threw.
        try {
            for (const auto& part : {columns[1], columns[2]}) {
                for (const auto& command : splitAt(part, " ; ")) {
                    if (!command.empty()) {
                        driver.run(command);
                    }
                }
            }
            if (eachRow) {
                driver.runFile(*eachRow);
            }
        } catch (const std::exception& error) {
            throw CommandError(fmt::format("{}:{}: the case '{}' failed\n  {}", table.string(), line.number, columns[0],
                                           error.what()));
        }
        ++rows;
    }
    // A table without rows would otherwise pass without having tested anything.
    if (rows == 0) {
        throw CommandError(table.string() + " holds no case");
    }
}

// The commands keep a reference to the driver, so it must live as long as they can be run.
void addClientCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("set SETTING VALUE", [&](CommandLine& line) { setSetting(driver, line); });
    commands.add("scenario NAME", [&](CommandLine& line) { driver.applyScenario(line.rest()); });
    commands.add("start", [&](CommandLine&) { driver.start(); });
    commands.add("stop [all|sandbox]", [&](CommandLine& line) {
        if (line.accept("all")) {
            driver.restartSandbox();
        } else if (line.accept("sandbox")) {
            driver.killSandbox();
        } else {
            driver.stop();
        }
    });
    commands.add("restart", [&](CommandLine&) {
        driver.stop();
        driver.start();
    });
    // Passes only once the client itself has asked to quit, and then carries out the stop that it
    // asked for.
    commands.add("ended", [&](CommandLine&) {
        driver.stage();
        if (!runtime().quitRequested()) {
            throw NotYet("the client has not asked to end");
        }
        driver.stop();
    });
    commands.add("wait SECONDS", [&](CommandLine& line) { driver.wait(readSeconds(line)); });
    // Moves the clock in a single jump and runs one frame after it, so the client sees the whole
    // time pass at once.
    commands.add("skip SECONDS", [&](CommandLine& line) {
        driver.clock().advance(readSeconds(line));
        driver.frame();
    });
    // The router is told the time before the clock jumps, and no frame follows. In the other order
    // the stalled seconds would already lie behind the time it is given.
    commands.add("stall SECONDS", [&](CommandLine& line) {
        const double seconds = readSeconds(line);
        driver.input([](InputRouter& router) { router.heardSince(runtime().clock().monotonic()); });
        driver.clock().advance(seconds);
    });
    commands.add("background SECONDS", [&](CommandLine& line) { visitBackground(driver, readSeconds(line)); });
}

} // namespace

void addFlowCommands(Driver& driver) {
    addClientCommands(driver);
    auto& commands = driver.commands();
    // Paths are taken from the folder of the running script, and `..` is resolved in the text
    // alone: "a/../b" becomes "b".
    commands.add("include FILE",
                 [&](CommandLine& line) { driver.runFile((driver.scriptFolder() / line.text()).lexically_normal()); });
    commands.add("cases TABLE [STEPS]", [&](CommandLine& line) {
        const auto table = (driver.scriptFolder() / line.word()).lexically_normal();
        std::optional<Path> eachRow;
        if (!line.atEnd()) {
            eachRow = (driver.scriptFolder() / line.word()).lexically_normal();
        }
        runCases(driver, table, eachRow);
    });
    commands.add("within SECONDS COMMAND...", [&](CommandLine& line) {
        // Read in its own statement, because the order in which a call's arguments are evaluated
        // is not fixed and rest() could run first.
        const double seconds = readSeconds(line);
        runWithin(driver, seconds, line.rest());
    });
    commands.add("not COMMAND...", [&](CommandLine& line) { runNegated(driver, line.rest()); });
    // The text is read once and run anew each round. A count of zero or less runs nothing, and a
    // round that throws ends the loop.
    commands.add("repeat COUNT COMMAND...", [&](CommandLine& line) {
        const auto count = line.integer();
        const auto command = line.rest();
        for (std::int64_t done = 0; done < count; ++done) {
            driver.run(command);
        }
    });
    commands.add("allow TEXT", [&](CommandLine& line) {
        // An empty text is part of every message, so it would not say which error is expected.
        if (line.atEnd()) {
            throw CommandError("a part of the expected error must follow");
        }
        driver.allow(line.text());
    });
}

} // namespace zandrel::drive
