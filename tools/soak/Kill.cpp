// The real program, killed while it unpacks its package, takes an update (which the server may then take back) or
// writes its settings. Every next start must work, with the saved account and the settings as they were; a full disk
// and a damaged store must not crash it.
#include "engine/io/Digest.h"
#include "engine/io/KeyValueStore.h"
#include "tools/soak/Soak.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <set>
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

/// The first four kill the program; the others kill the client of this process, forked, at a moment of the friend
/// features: mid-series, mid-replay, while voice clips are written and while a grouped update is. After a kill amid
/// an update that is taken back, the next start finds the server at the version that it holds.
enum class Phase { Unpack, Update, TakenBack, Settings, Series, Replay, Clip, Group };
constexpr std::array phaseNames{"first unpacking", "update", "update taken back", "settings write", "series",
                                "replay",          "clip",   "grouped update"};
constexpr bool killsClient(Phase phase) {
    return phase >= Phase::Series;
}
constexpr std::size_t groupFiles = 6;
constexpr std::size_t groupFileBytes = 256 * 1024;

/// Whether the bytes are a whole sound file as the client writes its clips: the header's lengths are the file's.
bool isWholeWave(const std::string& bytes) {
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        }
        return value;
    };
    constexpr std::size_t header = 44;
    return bytes.size() >= header && bytes.starts_with("RIFF") && bytes.compare(8, 4, "WAVE") == 0 &&
           word(4) == bytes.size() - 8 && word(40) == bytes.size() - header;
}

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
        for (std::size_t phase = 0; phase < phaseNames.size(); ++phase) {
            calibrate(static_cast<Phase>(phase));
        }
        // The first kills go through every phase once, in an order of the seed's; the rest choose at random.
        std::vector<Phase> firstRound;
        for (std::size_t phase = 0; phase < phaseNames.size(); ++phase) {
            firstRound.push_back(static_cast<Phase>(phase));
        }
        dice_.shuffle(firstRound);
        for (round_ = 1; round_ <= options_.count; ++round_) {
            const auto phase = round_ <= std::ssize(firstRound)
                                   ? firstRound.at(static_cast<std::size_t>(round_ - 1))
                                   : static_cast<Phase>(dice_.between(0, phaseNames.size() - 1));
            const auto what = fmt::format("the start after kill {}, in the {}", round_, name(phase));
            if (killsClient(phase)) {
                killClientDuring(phase);
                expectWholeClient(what, phase);
            } else {
                killDuring(phase);
                expectWholeStart(what, phase);
            }
            ++kills_.at(static_cast<std::size_t>(phase));
        }
        std::vector<std::string> counts;
        for (std::size_t phase = 0; phase < phaseNames.size(); ++phase) {
            counts.push_back(fmt::format("{} in the {} (a window of {:.2f} s)", kills_.at(phase), phaseNames.at(phase),
                                         window_.at(phase)));
        }
        fmt::print("kills {}: {}\n", options_.count, fmt::join(counts, ", "));
        if (std::accumulate(kills_.begin() + static_cast<std::ptrdiff_t>(Phase::Series), kills_.end(), 0) == 0) {
            throw SoakFailure("no kill struck the client mid-series, mid-replay, or while it wrote a clip or a "
                              "grouped update");
        }
    }

    std::int64_t round() const { return round_; }

private:
    static const char* name(Phase phase) { return phaseNames.at(static_cast<std::size_t>(phase)); }

    /// In the client of this process: a guest who has changed the language, the sound and the music.
    void seed() {
        for (const auto* command :
             {"scenario friends", "start", "tap btn_guest", "see btn_userinfo", "wait 3", "tap 57_icon",
              "tap cell3/btn_play", "see GameViewLayer", "tap btn_More", "tap btn_Set", "tap btn_Hindi",
              "tap btn_bgsound", "tap btn_slience", "tap SettingLayer/btn_close", "absent SettingLayer", "tap btn_More",
              "tap btn_BackToLobby", "see 57_icon", "stop"}) {
            driver_.run(command);
        }
        userId_ = driver_.sandbox().accounts().player()->userId;
        settings_ = readSettings(driver_.dataFolder());
    }

    /// Where each phase lies on a start's time line, from one start that is left alone.
    void calibrate(Phase phase) {
        if (killsClient(phase)) {
            calibrateClient(phase);
            return;
        }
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
        if (phase == Phase::TakenBack) {
            driver_.sandbox().run(fmt::format("update rollback {}", updateFiles));
        }
    }

    /// The client of this process, forked in the middle of a run of the friend features. It tells the soak through
    /// a pipe when the phase begins ('S') and ends ('E'), or why it could not get there ('F' and the reason).
    struct Child {
        pid_t pid = 0;
        int pipe = -1;
    };

    /// What the forked client does: the steps to the phase, and the steps of the phase.
    std::pair<std::vector<std::string>, std::vector<std::string>> clientSteps(Phase phase) const {
        const std::vector<std::string> lobby{"start", "see btn_userinfo", "wait 2"};
        const auto with = [&](std::vector<std::string> more) {
            auto steps = lobby;
            steps.insert(steps.end(), more.begin(), more.end());
            return steps;
        };
        switch (phase) {
        case Phase::Series:
            return {with({"sandbox private rounds 3", "tap 57_icon", "tap btn_invite", "tap btn_create",
                          "see btn_createroom", "tap btn_createroom", "see PrivateGameLayer/btn_round"}),
                    {"play-hand"}};
        case Phase::Replay:
            return {with({"sandbox rummy series 2", "tap 57_icon", "tap btn_mark", "tap content/mark_sp_cellbg[1]"}),
                    {"tap btn_replay[1]", "see VideoPlayControlLayer", "within 120 see \"End of play, exit?\""}};
        case Phase::Clip: {
            auto steps = with({"tap 57_icon", "tap cell3/btn_play", "see GameViewLayer", "tap btn_voice", "wait 2.5"});
            steps.insert(steps.begin(), "microphone");
            std::vector<std::string> clips;
            for (int clip = 0; clip < 6; ++clip) {
                clips.insert(clips.end(), {"hold btn_voice 1.5", "wait 1"});
            }
            return {steps, clips};
        }
        case Phase::Group:
            return {lobby,
                    {fmt::format("open res-update {}", groupVersion()), "sent web GET /update/groups/ads/list.json",
                     "see client.src.plaza.views.ClientScene"}};
        default: return {};
        }
    }

    int groupVersion() const { return 100 + groups_; }

    std::string groupText(int round, std::size_t file) const {
        return fmt::format("{}-{}-", round, file) + std::string(groupFileBytes, 'g');
    }

    /// A new group for each run of the grouped update.
    void prepareClient(Phase phase) {
        if (phase == Phase::Group) {
            ++groups_;
            for (std::size_t file = 0; file < groupFiles; ++file) {
                driver_.sandbox().run(
                    fmt::format("update put groups/ads/soak/{}.txt {}", file, groupText(groups_, file)));
            }
        }
    }

    Child forkClient(Phase phase) {
        std::array<int, 2> ends{};
        if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
            throw SoakFailure(fmt::format("cannot make a pipe: {}", std::strerror(errno)));
        }
        const auto [before, during] = clientSteps(phase);
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid < 0) {
            throw SoakFailure(fmt::format("cannot fork: {}", std::strerror(errno)));
        }
        if (pid == 0) {
            ::close(ends[0]);
            const auto say = [&](std::string_view text) {
                [[maybe_unused]] const auto written = ::write(ends[1], text.data(), text.size());
            };
            try {
                for (const auto& step : before) {
                    driver_.run(step);
                }
                say("S");
                for (const auto& step : during) {
                    driver_.run(step);
                }
                say("E");
                while (true) {
                    driver_.frame();
                }
            } catch (const std::exception& error) {
                say(fmt::format("F{}", error.what()));
            }
            // Nothing of this process's own is cleaned up: the soak's process does that.
            ::_exit(1);
        }
        ::close(ends[1]);
        return {pid, ends[0]};
    }

    /// Waits up to that many seconds for the child's next word. Empty when the time has passed.
    static std::string hear(const Child& child, double seconds) {
        pollfd ready{child.pipe, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(seconds * 1000)) <= 0) {
            return "";
        }
        std::array<char, 4096> buffer{};
        const auto read = ::read(child.pipe, buffer.data(), buffer.size());
        return read > 0 ? std::string(buffer.data(), static_cast<std::size_t>(read)) : std::string("F(it ended)");
    }

    /// Kills it, and throws if it had ended of itself, which a sanitizer's report does.
    void killChild(Child& child, const std::string& what) {
        int status = 0;
        const bool ended = ::waitpid(child.pid, &status, WNOHANG) == child.pid;
        if (!ended) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, &status, 0);
        }
        ::close(std::exchange(child.pipe, -1));
        if (ended) {
            throw SoakFailure(fmt::format("{}: the client ended of itself ({}); its output is above", what,
                                          WIFSIGNALED(status) ? fmt::format("signal {}", WTERMSIG(status))
                                                              : fmt::format("exit code {}", WEXITSTATUS(status))));
        }
    }

    /// The forked client's phase, from its start to its end, in time on this machine.
    void calibrateClient(Phase phase) {
        const auto what = "the run that measures the " + std::string(name(phase));
        prepareClient(phase);
        auto child = forkClient(phase);
        if (const auto word = hear(child, longestStart); word != "S") {
            killChild(child, what);
            throw SoakFailure(fmt::format("{}: the client did not get to it: {}", what, word));
        }
        const double began = Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (const auto word = hear(child, longestStart); word != "E") {
            killChild(child, what);
            throw SoakFailure(fmt::format("{}: the client did not get through it: {}", what, word));
        }
        window_.at(static_cast<std::size_t>(phase)) =
            Seconds(std::chrono::steady_clock::now().time_since_epoch()).count() - began;
        killChild(child, what);
        expectWholeClient(what, phase);
    }

    void killClientDuring(Phase phase) {
        const auto what = fmt::format("kill {}", round_);
        prepareClient(phase);
        auto child = forkClient(phase);
        if (const auto word = hear(child, longestStart); word != "S") {
            killChild(child, what);
            throw SoakFailure(fmt::format("{}: the client did not get to the {}: {}", what, name(phase), word));
        }
        // The end of the phase, if it comes first, is also within it.
        if (const auto word = hear(child, dice_.real(0, window_.at(static_cast<std::size_t>(phase))));
            word.starts_with("F")) {
            killChild(child, what);
            throw SoakFailure(fmt::format("{}: the client failed in the {}: {}", what, name(phase), word.substr(1)));
        }
        killChild(child, what);
    }

    /// The client of this process starts again on what the killed one left: the saved guest logs in by itself, the
    /// settings are as they were, no write is left half done, and each clip and the grouped update is whole.
    void expectWholeClient(const std::string& what, Phase phase) {
        try {
            driver_.run("start");
            driver_.run("see btn_userinfo");
            driver_.run("stop");
        } catch (const std::exception& error) {
            throw SoakFailure(fmt::format("{}: the client does not log the saved guest in: {}", what, error.what()));
        }
        expectWhole(what, phase);
        const auto folder = driver_.dataFolder();
        for (const auto& file : listFiles(folder)) {
            if ((file.starts_with("saverec/") || file.starts_with("downrec/")) &&
                !isWholeWave(readFile(folder / file).value_or(""))) {
                throw SoakFailure(fmt::format("{}: the clip {} is not whole", what, file));
            }
        }
        if (phase == Phase::Group) {
            // All of the group's files are of one run: this one, or the one that the folder held when it began. A
            // run killed before its files were all fetched leaves the folder as it was, so that can be a run from
            // well before the one before, when several runs in a row were killed.
            std::set<int> rounds;
            for (std::size_t file = 0; file < groupFiles; ++file) {
                const auto text = readFile(folder / fmt::format("client/res/ads/soak/{}.txt", file));
                int round = 0;
                for (const int candidate : {groupsHeld_, groups_}) {
                    if (candidate > 0 && text == groupText(candidate, file)) {
                        round = candidate;
                    }
                }
                if (text && round == 0) {
                    throw SoakFailure(
                        fmt::format("{}: ads/soak/{}.txt is of no run of the grouped update", what, file));
                }
                rounds.insert(round);
            }
            if (rounds.size() > 1) {
                throw SoakFailure(fmt::format("{}: the grouped update is applied in part: its files are of runs {}",
                                              what, fmt::join(rounds, " and ")));
            }
            groupsHeld_ = *rounds.begin();
        }
    }

    /// The lines of the journal between which the phase lies; none for the start of the program.
    std::pair<std::string, std::string> markers(Phase phase) const {
        const auto loggedIn = fmt::format("action=getuserinfo userid={}", userId_);
        switch (phase) {
        case Phase::Unpack: return {"", "action=getgamelist"};
        case Phase::Update:
        case Phase::TakenBack: return {"/update/client/res/filemd5List.json", "login connect"};
        case Phase::Settings: return {"action=getgamelist", loggedIn};
        default: return {};
        }
    }

    /// A new package makes the next start unpack again; a new version of the folder, an update.
    void prepare(Phase phase) {
        if (phase == Phase::Unpack) {
            KeyValueStore(driver_.dataFolder() / "store.db").setString("packageDigest", "another");
        } else if (phase == Phase::Update || phase == Phase::TakenBack) {
            ++updates_;
            for (std::size_t file = 0; file < updateFiles; ++file) {
                driver_.sandbox().run(
                    fmt::format("update put client/res/soak/{}.txt {}", file, updateText(updates_, file)));
            }
        }
    }

    static std::string updateText(int run, std::size_t file) {
        return fmt::format("{}-{}-", run, file) + std::string(updateFileBytes, 'x');
    }

    /// The update's files are all of one run, or all absent, and the installed list vouches for each as it is.
    void expectWholeUpdate(const std::string& what) const {
        const auto folder = driver_.dataFolder();
        const auto list = Json::parse(readFile(folder / "client/res/filemd5List.json").value_or("")).value_or(Json());
        std::set<int> runs;
        for (std::size_t file = 0; file < updateFiles; ++file) {
            const auto name = fmt::format("client/res/soak/{}.txt", file);
            const auto text = readFile(folder / name);
            const int run = text ? std::atoi(text->c_str()) : 0;
            if (text && (run <= 0 || text != updateText(run, file))) {
                throw SoakFailure(fmt::format("{}: {} is of no run of the update", what, name));
            }
            runs.insert(run);
            std::optional<std::string> listed;
            for (const auto& entry : list["listdata"].items()) {
                if (entry["path"].text().value_or("") + entry["name"].text().value_or("") == name) {
                    listed = entry["md5"].text();
                }
            }
            if (text && listed != md5Hex(*text)) {
                throw SoakFailure(fmt::format("{}: the installed list does not vouch for {} as it is", what, name));
            }
        }
        if (runs.size() > 1) {
            throw SoakFailure(fmt::format("{}: the update is applied in part: its files are of runs {}", what,
                                          fmt::join(runs, " and ")));
        }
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
                if (readFile(folder / name) != updateText(updates_, file)) {
                    throw SoakFailure(fmt::format("{}: {} is not the update's", what, name));
                }
            }
        }
        expectWholeUpdate(what);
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
    int groups_ = 0;
    /// The run of the grouped update whose files the folder holds; 0 while it holds none.
    int groupsHeld_ = 0;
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
