/*
 * Plays commands against a client and a sandbox that share one thread and one clock, which moves
 * only when `frame` advances it. `run` carries out a command through `await`, which steps frames
 * until the command's condition holds or patience runs out. The client's own work goes through
 * `step`, where it is timed and where due frames are drawn. Errors of the client gather in
 * `errors_` and flags in the sandbox's journal, and `checkForFaults` turns both into an exception
 * after each command, frame and stop. The sandbox can be replaced underneath, so references into
 * it must not be kept across a restart.
 */
#include "tools/drive/Driver.h"

#include "engine/backend/Headless.h"
#include "foundation/Language.h"
#include "sandbox/core/Scenario.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Screen.h"

namespace zandrel::drive {
namespace {

constexpr int maxIncludeDepth = 20;
constexpr std::size_t journalLinesInReport = 12;
constexpr std::size_t maxReportedLineLength = 200;

using WorkClock = std::chrono::steady_clock;

double secondsSince(WorkClock::time_point start) {
    return std::chrono::duration<double>(WorkClock::now() - start).count();
}

std::string describe(const sandbox::Journal::Entry& entry) {
    return fmt::format("  {} {}\n", entry.sender == Sender::Client ? '>' : '<', entry.line);
}

} // namespace

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    launchSandbox();
    addCommands(*this);
}

void Driver::launchSandbox(std::vector<std::pair<std::string, std::uint16_t>> ports) {
    // Copied, so that the callback given to the sandbox needs nothing of the driver.
    const bool verbose = options_.verbose;
    const Path saveFile = options_.savesSandbox ? sandboxFolder_.path() / "save.json" : Path();
    sandbox_ = sandbox::launchSandbox(clock_, {.seed = options_.seed, .saveFile = saveFile, .ports = std::move(ports)},
                                      scenarios_, [verbose](const std::string& line) {
                                          if (verbose) {
                                              fmt::print("  sandbox: {}\n", line);
                                          }
                                      });
    if (verbose) {
        // The journal belongs to this sandbox, so each launch connects anew.
        sandbox_->journal().onEntry.connect([](const auto& entry) { fmt::print("{}", describe(entry)); }).detach();
    }
}

void Driver::restartSandbox() {
    stop();
    // The old sandbox must be gone before the new one is made: its end writes the save that the
    // new one starts from. Assigning alone would make the new one first.
    sandbox_.reset();
    launchSandbox();
}

void Driver::killSandbox() {
    const Path saveFile = sandboxFolder_.path() / "save.json";
    // What the disk holds now is all that a killed process leaves: the save that an orderly end writes is undone.
    const auto saved = options_.savesSandbox ? readFile(saveFile) : std::nullopt;
    const auto* player = sandbox_->accounts().player();
    // The id is kept and not the pointer, which dies with the sandbox.
    const auto playerId = player ? player->userId : 0;
    auto ports = sandbox_->ports();
    // Nor does it write out the answers that wait for a save.
    sandbox_->abandon();
    sandbox_.reset();
    std::error_code error;
    // Removed even when there is nothing to put back, so that a sandbox killed before its first
    // save starts without one. The error code keeps a missing file from throwing.
    std::filesystem::remove(saveFile, error);
    const bool savedBack = !saved || writeFile(saveFile, *saved);
    try {
        launchSandbox(std::move(ports));
    } catch (const std::runtime_error& failure) {
        // Another program took a port meanwhile. The journey fails, with a sandbox still there for what reports it.
        launchSandbox();
        throw CommandError(fmt::format("the sandbox cannot start again on its ports: {}", failure.what()));
    }
    // Told only now, so that a sandbox is running again when the failure is reported.
    if (!savedBack) {
        throw CommandError("cannot write the sandbox's save back");
    }
    if (auto* account = sandbox_->accounts().find(playerId)) {
        sandbox_->accounts().setPlayer(*account);
    }
}

void Driver::applyScenario(const std::string& name) {
    sandbox_->run("scenario " + name);
    // Remembered only after it has been applied: a scenario that throws is not repeated at the
    // next launch.
    scenarios_.push_back(name);
}

void Driver::run(std::string_view command) {
    if (options_.verbose) {
        fmt::print("[{:7.2f}] {}\n", clock_.monotonic(), command);
    }
    await([&] { commands_.run(command); });
    // A command that did its work still fails if the client or the sandbox complained meanwhile.
    checkForFaults();
}

void Driver::runFile(const Path& file) {
    const auto script = readFile(file);
    // Twenty files may be nested; the twenty-first is refused, which ends a circle of includes.
    if (!script || includeDepth_ == maxIncludeDepth) {
        throw CommandError(script ? "the includes go round in a circle" : "cannot read " + file.string());
    }
    const auto outer = std::exchange(scriptFolder_, file.parent_path());
    ++includeDepth_;
    std::optional<CommandError> failure;
    for (const auto& line : sandbox::scriptLines(*script)) {
        try {
            run(line.text);
        } catch (const std::exception& error) {
            failure.emplace(fmt::format("{}:{}: {}\n  {}", file.string(), line.number, line.text, error.what()));
            break;
        }
    }
    --includeDepth_;
    scriptFolder_ = outer;
    if (failure) {
        throw *failure;
    }
}

void Driver::await(const std::function<void()>& attempt) {
    // Patience is counted on the stepped clock, not in real time: 20 s at 30 frames a second are
    // about 600 frames. The attempt is made at least once, and anything thrown other than NotYet
    // passes straight through.
    const double began = clock_.monotonic();
    while (true) {
        try {
            attempt();
            return;
        } catch (const NotYet& reason) {
            if (clock_.monotonic() - began >= patience_) {
                throw CommandError(fmt::format("{} (waited {} s)", reason.what(), patience_));
            }
        }
        frame();
    }
}

void Driver::open() {
    if (client_) {
        return;
    }
    ClientOptions options{.dataFolder = data_.path(),
                          .seed = options_.seed + starts_++,
                          .host = host_,
                          .onError = [this](std::string_view error) { errors_.emplace_back(error); },
                          .parsedFiles = parsedFiles_};
    applySettings(options.settings);
    client_.emplace(clock_, std::move(options));
    runtime()
        .onLog
        .connect([this](log::Level, std::string_view line) {
            constexpr std::size_t mostLines = 100'000;
            if (logLines_.size() == mostLines) {
                logLines_.pop_front();
            }
            logLines_.emplace_back(line);
        })
        .detach();
    stage().setWindowSize(options_.windowSize);
    if (microphone_) {
        runtime().install(microphone_);
    }
}

void Driver::setMicrophone(std::shared_ptr<MicrophoneDevice> microphone) {
    microphone_ = std::move(microphone);
    if (client_ && microphone_) {
        runtime().install(microphone_);
    }
}

void Driver::start() {
    if (started_) {
        throw CommandError("the client has been started already");
    }
    // A client made now has them already.
    if (client_) {
        // The client may have been opened long before, and the sandbox's settings may have changed
        // since.
        applySettings(settings());
    }
    open();
    started_ = true;
    step(ClientWork::Kind::Start, [&] { client_->start(); });
    frame();
}

void Driver::stop() {
    if (client_) {
        // Collected while the client still exists; the check at the end then reports them with
        // whatever else its ending brought up.
        for (const auto& key : missingTextKeys()) {
            errors_.push_back(fmt::format("the key \"{}\" has no text", key));
        }
    }
    client_.reset();
    started_ = false;
    sandbox_->settle();
    checkForFaults();
}

Stage& Driver::stage() const {
    if (!client_) {
        throw CommandError("the client is not running");
    }
    // The qualified name calls the free function; without it this method would call itself.
    return zandrel::stage();
}

void Driver::frame() {
    const double length = options_.frameSeconds;
    clock_.advance(length);
    // What the sandbox has due at the new time arrives before the client's turn, and the second
    // settling lets the client's answers reach the sandbox within the same frame.
    sandbox_->settle();
    if (client_ && !runtime().quitRequested()) {
        step(ClientWork::Kind::Frame, [length] { runtime().frame(length); });
        sandbox_->settle();
    }
    checkForFaults();
}

void Driver::wait(double seconds) {
    // Rounded to whole frames: at 30 a second, 1 s is 30 frames, and 0.01 s is none.
    for (auto frames = std::llround(seconds / options_.frameSeconds); frames > 0; --frames) {
        frame();
    }
}

void Driver::input(const std::function<void(InputRouter&)>& deliver) {
    // Fetched before the step, so that without a client it throws before the hooks hear of any
    // work.
    auto& router = stage().input();
    step(ClientWork::Kind::Input, [&] { deliver(router); });
}

void Driver::step(ClientWork::Kind kind, const std::function<void()>& work) {
    if (options_.beforeWork) {
        options_.beforeWork(kind);
    }
    const auto began = WorkClock::now();
    work();
    ClientWork done{.kind = kind, .seconds = secondsSince(began)};
    // The order of the conditions matters: frames are counted only while drawing is on, and the
    // count goes on when the interval changes. After 450 counted frames, an interval of 300 draws
    // next at 600. A due frame on which nothing has changed is skipped, not put off to the next.
    if (kind == ClientWork::Kind::Frame && drawEvery_ > 0 && ++frameCount_ % drawEvery_ == 0 && stage().isDirty() &&
        !runtime().isInBackground()) {
        const auto drawing = WorkClock::now();
        runtime().get<Headless>().render();
        done.drawSeconds = secondsSince(drawing);
    }
    if (options_.onWork) {
        options_.onWork(done);
    }
}

void Driver::resize(Size pixels) {
    // Kept in the options too, so that a client opened later gets the same size.
    options_.windowSize = pixels;
    if (client_) {
        stage().setWindowSize(pixels);
        frame();
    }
}

std::string Driver::situation() {
    auto text = client_ ? "On screen:\n" + describeScreen() : "The client is not running.\n";
    const auto& entries = sandbox_->journal().entries();
    text += entries.empty() ? "" : "The sandbox saw last:\n";
    // Starts at the size less the smaller of size and 12, which cannot fall below zero: of 40
    // entries it shows 28 to 39, of 5 all.
    for (auto i = entries.size() - std::min(entries.size(), journalLinesInReport); i < entries.size(); ++i) {
        text += describe({entries[i].sender, entries[i].line.substr(0, maxReportedLineLength)});
    }
    return text;
}

void Driver::applySettings(Settings& settings) {
    settings.mergeObject(sandbox_->clientSettings());
}

void Driver::checkForFaults() {
    std::vector<std::string> faults;
    // Taking the errors empties the list, as taking the flags does, so a fault is thrown once and
    // does not fail the commands after it.
    for (const auto& error : std::exchange(errors_, {})) {
        faults.push_back("the client reported: " + error);
    }
    for (const auto& flag : sandbox_->journal().takeFlags()) {
        faults.push_back("the sandbox flagged: " + flag);
    }
    for (const auto& text : allowed_) {
        // The text is looked for in the whole fault, its prefix included.
        std::erase_if(faults, [&](const std::string& fault) { return fault.find(text) != std::string::npos; });
    }
    if (!faults.empty()) {
        throw CommandError(fmt::to_string(fmt::join(faults, "\n  ")));
    }
}

} // namespace zandrel::drive
