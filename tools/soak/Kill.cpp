// The real program, killed while it unpacks its package, takes an update or writes its settings. Every next start must
// work, with the saved account and the settings as they were; a full disk and a damaged store must not crash it.
#include "engine/io/KeyValueStore.h"
#include "tools/soak/Soak.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace zandrel::soak {
namespace {

using Seconds = std::chrono::duration<double>;

/// Longer than any start under the sanitizers on a busy machine.
constexpr double longestStart = 120;
constexpr double longestEnd = 30;
/// How long a start that has got as far as it should is left running, to write what it writes next.
constexpr double runOn = 1;
constexpr std::size_t updateFiles = 6;
constexpr std::size_t updateFileBytes = 256 * 1024;

/// The settings that the player changed before the kills, and that no start may lose.
const std::array settingKeys{"languageen", "vocieable", "soundable", "vibrationable", "musicvalue", "soundvalue"};

enum class Phase { Unpack, Update, Settings };
constexpr std::array phaseNames{"first unpacking", "update", "settings write"};

bool isSanitizerReport(const std::string& log) {
    return log.find("ERROR: AddressSanitizer") != std::string::npos ||
           log.find("ERROR: LeakSanitizer") != std::string::npos || log.find("runtime error:") != std::string::npos;
}

std::map<std::string, std::string> readSettings(const Path& folder) {
    const KeyValueStore stored(folder / "store.db");
    std::map<std::string, std::string> values;
    for (const auto* key : settingKeys) {
        values[key] = stored.getString(key, "(absent)");
    }
    return values;
}

/// The program, run on the sandbox of a driver whose clock follows the real one.
class Program {
public:
    Program(Driver& driver, Path program, const Path& scratch)
        : driver_(driver), program_(std::move(program)), config_(scratch / "settings.json"),
          log_(scratch / "program.log") {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        kill();
        closeOutput();
    }

    const Path& config() const { return config_; }

    /// Starts it on `data`. With `fileLimit`, no file it writes may grow beyond that many bytes, as on a full disk.
    void start(const Path& data, std::optional<rlim_t> fileLimit = std::nullopt) {
        driver_.sandbox().journal().forget();
        writeFile(log_, "");
        std::array<int, 2> pipe{};
        if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
            throw SoakFailure(fmt::format("cannot make a pipe: {}", std::strerror(errno)));
        }
        const std::vector<std::string> words{program_.string(), "--config", config_.string(), "--data",
                                             data.string(),     "--mute",   "--verbose"};
        pid_ = ::fork();
        if (pid_ < 0) {
            throw SoakFailure(fmt::format("cannot start {}: {}", program_.string(), std::strerror(errno)));
        }
        if (pid_ == 0) {
            runChild(words, pipe[1], fileLimit);
        }
        ::close(pipe[1]);
        closeOutput();
        output_ = pipe[0];
        ::fcntl(output_, F_SETFL, O_NONBLOCK);
        began_ = now();
    }

    /// Lets the sandbox serve until `pattern` is in its journal, the program has ended, or the seconds have passed.
    /// True on the pattern.
    bool awaitLine(const std::string& pattern, double seconds) {
        const double until = now() + seconds;
        while (now() < until) {
            serve();
            if (driver_.sandbox().journal().count(pattern, Sender::Client) > 0) {
                return true;
            }
            if (hasEnded()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void serveFor(double seconds) {
        const double until = now() + seconds;
        while (now() < until && !hasEnded()) {
            serve();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void kill() {
        if (!hasEnded()) {
            ::kill(pid_, SIGKILL);
            reap(true);
        }
    }

    /// Asks it to end as a window's close button does, and throws unless it ends well.
    void end(const std::string& what) {
        if (!hasEnded()) {
            ::kill(pid_, SIGTERM);
            serveFor(longestEnd);
        }
        if (!hasEnded()) {
            kill();
            throw SoakFailure(what + ": the program does not end when asked to");
        }
        expectSound(what);
    }

    /// Throws on a crash or a sanitizer's report.
    void expectSound(const std::string& what) const {
        const auto log = readFile(log_).value_or("");
        if (isSanitizerReport(log) || (WIFSIGNALED(status_) && !killed_)) {
            throw SoakFailure(fmt::format("{}: the program crashed{}:\n{}", what,
                                          WIFSIGNALED(status_) ? fmt::format(" on signal {}", WTERMSIG(status_)) : "",
                                          tail(log)));
        }
    }

    bool hasEnded() {
        if (pid_ > 0) {
            reap(false);
        }
        return pid_ <= 0;
    }
    int exitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    double secondsSinceStart() const { return now() - began_; }
    std::string log() const { return readFile(log_).value_or(""); }
    const Path& logFile() const { return log_; }

    static std::string tail(const std::string& log) {
        constexpr std::size_t shown = 3000;
        return log.size() > shown ? "..." + log.substr(log.size() - shown) : log;
    }

private:
    /// Every signal at its default and none blocked, whatever this process has changed: the program sees to its own.
    static void startsAsFromAShell() {
        for (int signal = 1; signal < NSIG; ++signal) {
            if (signal != SIGKILL && signal != SIGSTOP) {
                std::signal(signal, SIG_DFL);
            }
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
    }

    /// Its output goes through a pipe, which no limit on files holds up.
    [[noreturn]] static void runChild(const std::vector<std::string>& words, int output,
                                      std::optional<rlim_t> fileLimit) {
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        startsAsFromAShell();
        if (fileLimit) {
            // The program must make a write beyond the limit fail as one on a full disk fails, not end on it.
            const rlimit limit{*fileLimit, *fileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (const auto& word : words) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }

    void drainOutput() {
        std::array<char, 65536> buffer{};
        for (ssize_t read = 0; output_ >= 0 && (read = ::read(output_, buffer.data(), buffer.size())) > 0;) {
            appendToFile(log_, std::string_view(buffer.data(), static_cast<std::size_t>(read)));
        }
    }

    void closeOutput() {
        if (output_ >= 0) {
            drainOutput();
            ::close(std::exchange(output_, -1));
        }
    }

    void reap(bool wait) {
        drainOutput();
        int status = 0;
        if (const auto ended = ::waitpid(pid_, &status, wait ? 0 : WNOHANG); ended == pid_) {
            status_ = status;
            killed_ = wait;
            pid_ = 0;
            closeOutput();
        }
    }

    /// The sandbox's timers follow the real clock while the program runs.
    void serve() {
        const double elapsed = now() - served_;
        served_ += elapsed;
        driver_.clock().advance(elapsed);
        driver_.sandbox().poll();
    }

    static double now() { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); }

    Driver& driver_;
    Path program_;
    Path config_;
    Path log_;
    int output_ = -1;
    pid_t pid_ = 0;
    int status_ = 0;
    bool killed_ = false;
    double began_ = 0;
    double served_ = now();
};

class KillSoak {
public:
    KillSoak(const SoakOptions& options, const Path& program)
        : options_(options), driver_({.seed = options.seed, .verbose = options.verbose}), dice_(options.seed),
          program_(driver_, program, scratch_.path()) {}

    void run() {
        seed();
        if (!writeFile(program_.config(), driver_.sandbox().clientSettings().dump(4))) {
            throw SoakFailure("cannot write the program's settings");
        }
        fullDisk();
        savedGuestOnFullDisk();
        damagedStore();
        for (const auto phase : {Phase::Unpack, Phase::Update, Phase::Settings}) {
            calibrate(phase);
        }
        for (round_ = 1; round_ <= options_.count; ++round_) {
            const auto phase = static_cast<Phase>(dice_.between(0, phaseNames.size() - 1));
            killDuring(phase);
            ++kills_.at(static_cast<std::size_t>(phase));
            expectWholeStart(fmt::format("the start after kill {}, in the {}", round_, name(phase)), phase);
        }
        fmt::print("kills {}: {} in the first unpacking, {} in an update, {} in a settings write; the windows were "
                   "{:.2f} s, {:.2f} s and {:.2f} s\n",
                   options_.count, kills_[0], kills_[1], kills_[2], window_[0], window_[1], window_[2]);
    }

    std::int64_t round() const { return round_; }

private:
    static const char* name(Phase phase) { return phaseNames.at(static_cast<std::size_t>(phase)); }

    /// In the client of this process: a guest who has changed the language, the sound and the music.
    void seed() {
        for (const auto* command :
             {"start", "tap btn_guest", "see btn_userinfo", "wait 3", "tap 57_icon", "tap cell3/btn_play",
              "see GameViewLayer", "tap btn_More", "tap btn_Set", "tap btn_Hindi", "tap btn_bgsound", "tap btn_slience",
              "tap SettingLayer/btn_close", "absent SettingLayer", "tap btn_More", "tap btn_BackToLobby", "see 57_icon",
              "stop"}) {
            driver_.run(command);
        }
        userId_ = driver_.sandbox().accounts().player()->userId;
        settings_ = readSettings(driver_.dataFolder());
    }

    /// Where each phase lies on a start's time line, from one start that is left alone.
    void calibrate(Phase phase) {
        prepare(phase);
        program_.start(driver_.dataFolder());
        const auto [first, last] = markers(phase);
        double begins = 0;
        if (!first.empty()) {
            if (!program_.awaitLine(first, longestStart)) {
                throw failedStart("the start that measures the " + std::string(name(phase)));
            }
            begins = program_.secondsSinceStart();
        }
        if (!program_.awaitLine(last, longestStart)) {
            throw failedStart("the start that measures the " + std::string(name(phase)));
        }
        const auto index = static_cast<std::size_t>(phase);
        window_.at(index) = program_.secondsSinceStart() - begins + (phase == Phase::Settings ? runOn : 0);
        program_.serveFor(runOn);
        program_.end("the start that measures the " + std::string(name(phase)));
        expectWhole("the start that measures the " + std::string(name(phase)), phase);
    }

    void killDuring(Phase phase) {
        prepare(phase);
        program_.start(driver_.dataFolder());
        const auto [first, last] = markers(phase);
        if (!first.empty() && !program_.awaitLine(first, longestStart)) {
            throw failedStart(fmt::format("kill {}", round_));
        }
        program_.serveFor(dice_.real(0, window_.at(static_cast<std::size_t>(phase))));
        program_.kill();
        program_.expectSound(fmt::format("kill {}", round_));
    }

    /// The lines of the journal between which the phase lies; none for the start of the program.
    std::pair<std::string, std::string> markers(Phase phase) const {
        const auto loggedIn = fmt::format("action=getuserinfo userid={}", userId_);
        switch (phase) {
        case Phase::Unpack: return {"", "action=getgamelist"};
        case Phase::Update: return {"/update/client/res/filemd5List.json", "login connect"};
        case Phase::Settings: return {"action=getgamelist", loggedIn};
        }
        return {};
    }

    /// A new package makes the next start unpack again; a new version of the folder, an update.
    void prepare(Phase phase) {
        if (phase == Phase::Unpack) {
            KeyValueStore(driver_.dataFolder() / "store.db").setString("packageDigest", "another");
        } else if (phase == Phase::Update) {
            ++updates_;
            for (std::size_t file = 0; file < updateFiles; ++file) {
                driver_.sandbox().run(fmt::format("update put client/res/soak/{}.txt {}", file, updateText(file)));
            }
        }
    }

    std::string updateText(std::size_t file) const {
        return fmt::format("{}-{}-", updates_, file) + std::string(updateFileBytes, 'x');
    }

    /// Starts the program once more, which must log the saved account in, and checks what it leaves.
    void expectWholeStart(const std::string& what, Phase phase) {
        program_.start(driver_.dataFolder());
        if (!program_.awaitLine(fmt::format("action=getuserinfo userid={}", userId_), longestStart)) {
            throw failedStart(what);
        }
        program_.serveFor(runOn);
        program_.end(what);
        expectWhole(what, phase);
    }

    void expectWhole(const std::string& what, Phase phase) const {
        if (const auto now = readSettings(driver_.dataFolder()); now != settings_) {
            throw SoakFailure(
                fmt::format("{}: the settings have changed from {} to {}", what, describe(settings_), describe(now)));
        }
        const auto folder = driver_.dataFolder();
        if (phase == Phase::Update && updates_ > 0) {
            for (std::size_t file = 0; file < updateFiles; ++file) {
                const auto name = fmt::format("client/res/soak/{}.txt", file);
                if (readFile(folder / name) != updateText(file)) {
                    throw SoakFailure(fmt::format("{}: {} is not the update's", what, name));
                }
            }
        }
        if (phase == Phase::Unpack && !isFile(folder / "client/res/public/translate.json")) {
            throw SoakFailure(what + ": the package has not been unpacked");
        }
        for (const auto& file : listFiles(folder)) {
            if (file.ends_with(".part") || file.find(".unzip-") != std::string::npos) {
                throw SoakFailure(fmt::format("{}: {} is left of a write that the kill cut short", what, file));
            }
        }
    }

    static std::string describe(const std::map<std::string, std::string>& values) {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : values) {
            pairs.push_back(key + "=" + value);
        }
        return fmt::format("{}", fmt::join(pairs, " "));
    }

    SoakFailure failedStart(const std::string& what) {
        program_.kill();
        program_.expectSound(what);
        return SoakFailure(fmt::format("{}: the program {} before it logged in (exit code {}):\n{}", what,
                                       program_.hasEnded() ? "ended" : "hung", program_.exitCode(),
                                       Program::tail(program_.log())));
    }

    /// On a disk that takes no more than a few bytes of each file, the program says why it cannot start, or starts
    /// with what it has.
    void fullDisk() {
        for (const rlim_t limit : {rlim_t{0}, rlim_t{4096}, rlim_t{64 * 1024}, rlim_t{1024 * 1024}}) {
            const TemporaryFolder data;
            const auto what = fmt::format("a disk full after {} bytes of a file", limit);
            program_.start(data.path() / "data", limit);
            if (program_.awaitLine("action=getgamelist", longestStart)) {
                program_.serveFor(runOn);
                program_.end(what);
                expectPrivate(what, data.path() / "data");
                fmt::print("{}: the program starts\n", what);
                continue;
            }
            if (!program_.hasEnded()) {
                program_.kill();
                throw SoakFailure(fmt::format("{}: the program hangs:\n{}", what, Program::tail(program_.log())));
            }
            program_.expectSound(what);
            if (program_.exitCode() == 0 || program_.log().find("zandrel: ") == std::string::npos) {
                throw SoakFailure(fmt::format("{}: the program ended with code {} and no reason:\n{}", what,
                                              program_.exitCode(), Program::tail(program_.log())));
            }
            const auto log = program_.log();
            const auto reason = log.substr(log.find("zandrel: "));
            fmt::print("{}: {}\n", what, reason.substr(0, reason.find('\n')));
        }
    }

    /// On a disk that takes nothing more, the saved guest is still found: the program logs that guest in by itself, and
    /// makes no second account.
    void savedGuestOnFullDisk() {
        const TemporaryFolder copy;
        const auto data = copy.path() / "data";
        std::filesystem::copy(driver_.dataFolder(), data, std::filesystem::copy_options::recursive);
        const auto accounts = driver_.sandbox().accounts().all().size();
        const std::string what = "the saved guest on a full disk";
        program_.start(data, rlim_t{0});
        if (!program_.awaitLine(fmt::format("action=getuserinfo userid={}", userId_), longestStart)) {
            throw failedStart(what);
        }
        program_.serveFor(runOn);
        program_.end(what);
        if (const auto now = driver_.sandbox().accounts().all().size(); now != accounts) {
            throw SoakFailure(fmt::format("{}: {} new accounts were made", what, now - accounts));
        }
        fmt::print("{}: the guest logs in\n", what);
    }

    /// What the program made is the player's alone, since the device's identity alone logs the guest in.
    static void expectPrivate(const std::string& what, const Path& folder) {
        using std::filesystem::perms;
        const auto open = perms::group_all | perms::others_all;
        if ((std::filesystem::status(folder).permissions() & open) != perms::none) {
            throw SoakFailure(fmt::format("{}: other users may enter {}", what, folder.string()));
        }
        for (const auto& file : listFiles(folder)) {
            if ((std::filesystem::status(folder / file).permissions() & open) != perms::none) {
                throw SoakFailure(fmt::format("{}: other users may read {}", what, file));
            }
        }
    }

    /// A store, an account file and a version file full of noise read as empty: the program starts with defaults.
    void damagedStore() {
        const TemporaryFolder copy;
        const auto data = copy.path() / "data";
        std::filesystem::copy(driver_.dataFolder(), data, std::filesystem::copy_options::recursive);
        for (const auto* file : {"store.db", "user_gameconfig.plist", "version.plist", "install.key"}) {
            std::string noise(dice_.between(0, 4096), '\0');
            std::ranges::generate(noise, [&] { return static_cast<char>(dice_.between(0, 255)); });
            if (isFile(data / file) && !writeFile(data / file, noise)) {
                throw SoakFailure(fmt::format("cannot damage {}", file));
            }
        }
        program_.start(data);
        if (!program_.awaitLine("action=getgamelist", longestStart)) {
            throw failedStart("a damaged store");
        }
        program_.serveFor(runOn);
        program_.end("a damaged store");
        fmt::print("a damaged store: the program starts with defaults\n");
    }

    SoakOptions options_;
    Driver driver_;
    Random dice_;
    TemporaryFolder scratch_;
    Program program_;
    std::uint32_t userId_ = 0;
    std::map<std::string, std::string> settings_;
    std::array<double, phaseNames.size()> window_{};
    std::array<int, phaseNames.size()> kills_{};
    int updates_ = 0;
    std::int64_t round_ = 0;
};

} // namespace

void soakKills(const SoakOptions& options, const Path& program) {
    if (!isFile(program)) {
        throw SoakFailure("there is no program " + program.string());
    }
    KillSoak soak(options, std::filesystem::absolute(program));
    try {
        soak.run();
    } catch (const SoakFailure&) {
        throw;
    } catch (const std::exception& error) {
        throw SoakFailure(fmt::format("at kill {}: {}", soak.round(), error.what()));
    }
}

} // namespace zandrel::soak
