// What lies around the client: the sandbox, the writable folder and the native host.
#include "engine/io/KeyValueStore.h"
#include "sandbox/login/OneTimeCodes.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Target.h"

namespace zandrel::drive {
namespace {

/// A microphone that hears a steady hum, as much of it as the client's clock says has passed.
class ToneMicrophone final : public MicrophoneDevice {
public:
    // Must come before the first take(): since_ starts at 0, so without it the first take would
    // cover the clock's whole reading. phase_ is left alone, so a restart carries on within the
    // wave.
    bool start(int sampleRate) override {
        rate_ = sampleRate;
        since_ = wallClock().nowMillis();
        return true;
    }
    std::vector<std::uint8_t> take() override {
        const std::int64_t now = wallClock().nowMillis();
        const auto count = static_cast<std::size_t>((now - since_) * rate_ / 1000);
        // Moves on by the time that the samples stand for, not straight to `now`. At a rate of
        // 8000, 25 ms give 200 samples, and 200 * 1000 / 8000 moves since_ by 25. With a rate of 0
        // the count is 0, and std::max keeps the division from being by zero.
        since_ += static_cast<std::int64_t>(count) * 1000 / std::max(rate_, 1);
        std::vector<std::uint8_t> samples(count);
        for (auto& sample : samples) {
            // A square wave with a period of 16 samples, eight at 160 and eight at 96, which is 32
            // either side of 128. At 8000 samples a second that is 500 Hz. phase_ lives on between
            // calls, so the wave has no break where two takes meet.
            sample = static_cast<std::uint8_t>((phase_++ % 16) < 8 ? 160 : 96);
        }
        return samples;
    }
    void stop() override {}

private:
    int rate_ = 8000;
    std::int64_t since_ = 0;
    std::uint64_t phase_ = 0;
};

// Turns a forgotten pattern into a CommandError, so that it is not searched for as an empty one.
// It uses up the rest of the line, so other arguments must be read first.
std::string readPattern(CommandLine& line) {
    if (line.atEnd()) {
        throw CommandError("a pattern is missing");
    }
    return line.rest();
}

// Shared by `sent` and `received`, which differ in the sender alone. One matching line is enough;
// `sent-times` is the command for an exact number.
void expectInJournal(Driver& driver, Sender sender, CommandLine& line) {
    if (driver.sandbox().journal().count(readPattern(line), sender) == 0) {
        throw NotYet("the sandbox's journal has no such line");
    }
}

void addSandboxCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("sandbox COMMAND...", [&](CommandLine& line) { driver.sandbox().run(line.rest()); });
    commands.add("sent PATTERN", [&](CommandLine& line) { expectInJournal(driver, Sender::Client, line); });
    commands.add("received PATTERN", [&](CommandLine& line) { expectInJournal(driver, Sender::Server, line); });
    commands.add("sent-times COUNT PATTERN", [&](CommandLine& line) {
        const auto expected = line.integer();
        const auto found = driver.sandbox().journal().count(readPattern(line));
        // Compares by value whatever the signedness of the two types, so a negative COUNT cannot
        // be converted into a huge unsigned number and match.
        if (std::cmp_not_equal(found, expected)) {
            throw NotYet(fmt::format("it was sent {} times", found));
        }
    });
    commands.add("forget", [&](CommandLine&) { driver.sandbox().journal().forget(); });
}

/// A shorter secret could stand anywhere by chance.
constexpr std::size_t shortestSecret = 6;

/// What must never stand in the clear on the player's machine: every player's credential and current one-time code,
/// and the keys of the settings.
std::vector<std::string> secretsOf(Driver& driver) {
    // Gathered anew at each call, so the one-time codes are those current at the time of the
    // check.
    std::vector<std::string> secrets;
    auto& sandbox = driver.sandbox();
    for (const auto& account : sandbox.accounts().all()) {
        secrets.push_back(account.dynamicPass);
        secrets.push_back(account.state["machineLock"]["password"].text().value_or(""));
        if (!account.phone.empty()) {
            secrets.push_back(sandbox.get<sandbox::OneTimeCodes>().current(account.phone).value_or(""));
        }
    }
    for (const auto* key : {"channelKey", "channelVector", "webSignKey", "signPrefix", "SmsSignKey", "md5Passwd"}) {
        secrets.push_back(sandbox.setting(key));
    }
    // This also drops the empty strings that value_or("") leaves for an absent password or code.
    // It has to: an empty string is found in every text, so a single one would make leakIn report
    // a leak everywhere.
    std::erase_if(secrets, [](const std::string& secret) { return secret.size() < shortestSecret; });
    return secrets;
}

/// The first secret that `text` holds.
std::optional<std::string> leakIn(std::string_view text, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        if (text.find(secret) != std::string_view::npos) {
            return secret;
        }
    }
    return std::nullopt;
}

/// `typed` adds what the player typed as a secret, such as a phone number or a detail of the player's identity;
/// whatever was typed into a masked input is added without being named.
void expectSecretsKept(Driver& driver, std::vector<std::string> typed = {}) {
    auto secrets = secretsOf(driver);
    // Masked input passes the same length limit as the secrets above, whereas the words given in
    // `typed` are searched for at any length, since the journey names them on purpose.
    std::ranges::copy_if(driver.typedSecrets(), std::back_inserter(secrets),
                         [](const std::string& secret) { return secret.size() >= shortestSecret; });
    secrets.insert(secrets.end(), typed.begin(), typed.end());
    for (const auto& line : driver.logLines()) {
        if (const auto secret = leakIn(line, secrets)) {
            // A leak is a CommandError, unlike the unmet expectations of this file's other checks,
            // which are NotYet. The first one found ends the check, and the log is searched before
            // the files.
            throw CommandError(fmt::format("the log holds \"{}\": {}", *secret, line));
        }
    }
    std::error_code error;
    // With `error` passed, a folder that cannot be opened gives an empty walk instead of an
    // exception. It covers the opening alone: a step that fails later in the walk still throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(driver.dataFolder(), error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        if (const auto secret = leakIn(readFile(entry.path()).value_or(""), secrets)) {
            throw CommandError(fmt::format("the file {} holds \"{}\"",
                                           entry.path().lexically_relative(driver.dataFolder()).string(), *secret));
        }
    }
}

// Shared by `write` and `file`. The name is checked before it is joined, because joining an
// absolute path to a folder discards the folder.
Path readFileName(const Driver& driver, CommandLine& line) {
    const auto name = line.word();
    if (!isSafeRelativePath(name)) {
        throw CommandError(name + " leaves the writable folder");
    }
    return driver.dataFolder() / name;
}

void addStorageCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("store KEY VALUE", [&](CommandLine& line) {
        driver.open();
        // The key is read in a statement of its own because C++ does not fix the order in which a
        // call's arguments are evaluated; two reads from `line` inside setString's call could swap
        // key and value.
        const auto key = line.word();
        store().setString(key, line.text());
    });
    commands.add("stored KEY PATTERN", [&](CommandLine& line) {
        driver.open();
        const auto key = line.word();
        // has() is asked first, so a key that was never stored fails even if the pattern would
        // match an empty value. The message then shows "not stored" in place of a value.
        if (const auto pattern = line.text(); !store().has(key) || !matchesPattern(store().getString(key), pattern)) {
            throw NotYet(fmt::format("{} is {}", key, store().getString(key, "not stored")));
        }
    });
    commands.add("write FILE TEXT", [&](CommandLine& line) {
        // The initialiser reads the file's name before the condition reads the text, which keeps
        // the two arguments in order.
        if (const auto file = readFileName(driver, line); !writeFile(file, line.text())) {
            throw CommandError("cannot write " + file.string());
        }
    });
    commands.add("secrets-kept [TYPED...]", [&](CommandLine& line) {
        // With no words given this stays empty, and the check covers what the driver and the
        // sandbox know by themselves.
        std::vector<std::string> typed;
        while (!line.atEnd()) {
            typed.push_back(line.word());
        }
        expectSecretsKept(driver, std::move(typed));
    });
    commands.add("disk full|free", [&](CommandLine& line) {
        if (line.accept("full")) {
            driver.setDiskFull(true);
        } else if (line.accept("free")) {
            driver.setDiskFull(false);
        } else {
            throw CommandError("the disk is full or free");
        }
    });
    commands.add("file FILE [PATTERN]", [&](CommandLine& line) {
        const auto content = readFile(readFileName(driver, line));
        // Without a PATTERN, `*` stands in for it. `!content` is tested first, so a missing file
        // is never dereferenced, and the message below tells the two failures apart.
        if (const auto pattern = line.atEnd() ? "*" : line.text(); !content || !matchesPattern(*content, pattern)) {
            throw NotYet(content ? "the file holds something else" : "there is no such file");
        }
    });
}

void addHostCommands(Driver& driver) {
    auto& commands = driver.commands();
    // Each use of the command installs a new microphone, with its phase and clock at their initial
    // values.
    commands.add("microphone", [&](CommandLine&) { driver.setMicrophone(std::make_shared<ToneMicrophone>()); });
    commands.add("host returns|answers|fails METHOD [VALUE] | host clipboard TEXT | host apps", [&](CommandLine& line) {
        if (line.accept("apps")) {
            driver.host().openEveryLink();
        } else if (line.accept("clipboard")) {
            driver.host().setClipboard(line.text());
        } else if (line.accept("fails")) {
            driver.host().fail(line.word());
        } else if (line.accept("answers")) {
            // Read ahead of the call for the same reason as the key in `store`: METHOD must leave
            // the line before its value does.
            const auto method = line.word();
            driver.host().answerLater(method, line.text());
        } else if (line.accept("returns")) {
            const auto method = line.word();
            const auto value = line.value();
            // The kind of the value picks the NativeValue: a boolean stays one, a number becomes a
            // small integer, or 0 where smallInteger() gives none, and anything else becomes text.
            // A value without text of its own is passed as its dump.
            driver.host().answer(method, value.isBool()     ? NativeValue(*value.boolean())
                                         : value.isNumber() ? NativeValue(value.smallInteger().value_or(0))
                                                            : NativeValue(value.text().value_or(value.dump())));
        } else {
            throw CommandError("'returns', 'answers', 'fails', 'clipboard' or 'apps' must follow");
        }
    });
    commands.add("called METHOD", [&](CommandLine& line) {
        // The client is opened before the calls are looked up, so that calls made during the
        // opening are counted.
        if (driver.open(); driver.host().callsOf(line.word()).empty()) {
            throw NotYet("the host has had no such call");
        }
    });
    commands.add("opened PATTERN", [&](CommandLine& line) {
        const auto& links = driver.host().openedLinks();
        // Only the latest link is compared, so an earlier match no longer counts once another link
        // is opened. The test for empty must stay first, as back() on an empty list is undefined.
        if (const auto pattern = line.text(); links.empty() || !matchesPattern(links.back(), pattern)) {
            throw NotYet(links.empty() ? "no link has been opened" : "the last link opened is " + links.back());
        }
    });
    commands.add("copied PATTERN", [&](CommandLine& line) {
        if (!matchesPattern(driver.host().clipboard(), line.text())) {
            throw NotYet(fmt::format("the clipboard holds \"{}\"", driver.host().clipboard()));
        }
    });
}

} // namespace

void addSurroundingsCommands(Driver& driver) {
    addSandboxCommands(driver);
    addStorageCommands(driver);
    addHostCommands(driver);
}

} // namespace zandrel::drive
