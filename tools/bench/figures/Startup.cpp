/*
 * Measures a client that runs as a process of its own against a sandbox served by a thread here:
 * the time until its first frame, and the processor time it uses while idle. The sandbox thread
 * writes the settings file before the first client starts, and each client gets that file and the
 * same data folder, so that the later starts find what the first one left. A child tells its
 * progress as "word VALUE" lines on its standard output, and those lines decide when a measurement
 * begins or ends. One client runs at a time, and each is reaped before the next starts.
 */
#include "tools/bench/figures/Startup.h"

#include "sandbox/core/Sandbox.h"
#include "sandbox/core/Scenario.h"

#include <fmt/format.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

extern char** environ;

namespace zandrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto startTimeout = std::chrono::seconds(60);
constexpr auto exitTimeout = std::chrono::seconds(10);

// The count since the steady clock's own epoch. On Linux that clock is shared by all processes, so
// a moment that a child prints can be compared with one taken here.
std::int64_t nanosecondsOf(Clock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
}

/// The environment of the children: the X display if there is one, else SDL's display that shows nothing, and no
/// sound device.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> variables;
    bool hasDisplay = false;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        hasDisplay = hasDisplay || (entry.starts_with("DISPLAY=") && entry.size() > 8);
        // Inherited choices of SDL's drivers are left out, so that the ones added below are the
        // only entries of their name.
        if (!entry.starts_with("WAYLAND_DISPLAY=") && !entry.starts_with("SDL_VIDEODRIVER=") &&
            !entry.starts_with("SDL_AUDIODRIVER=")) {
            variables.emplace_back(entry);
        }
    }
    if (!hasDisplay) {
        variables.emplace_back("SDL_VIDEODRIVER=dummy");
    }
    variables.emplace_back("SDL_AUDIODRIVER=dummy");
    return variables;
}

// The pointers borrow the buffers of `texts`, which must outlive them and stay unchanged until the
// call that reads them is over. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// A program started by the benchmark, whose standard output it reads line by line. It is ended when it goes.
class Child {
public:
    Child(const Path& program, std::vector<std::string> arguments) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        output_ = pipeEnds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        arguments.insert(arguments.begin(), program.string());
        auto environment = childEnvironment();
        // Taken after the environment is built, so that the start-up time covers making the
        // process but not the preparations.
        started_ = Clock::now();
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointersTo(arguments).data(),
                                       pointersTo(environment).data());
        posix_spawn_file_actions_destroy(&actions);
        // The child holds its own copy of the writing end. While this one stayed open, reading
        // would never meet the end of the output after the child had gone.
        close(pipeEnds[1]);
        if (failed != 0) {
            // The destructor does not run when the constructor throws, so the reading end is
            // closed here.
            close(output_);
            throw std::runtime_error(fmt::format("cannot start {}", program.string()));
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        // `waitFor` sets the pid to 0 once the child is reaped. Without this check a second signal
        // could reach another process that was given the same number, or, with 0, this whole
        // process group.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitFor();
        }
        close(output_);
    }

    [[nodiscard]] Clock::time_point started() const { return started_; }
    [[nodiscard]] pid_t pid() const { return pid_; }

    /// The value of the next line of output that begins with `word`, as in "word VALUE".
    std::string await(std::string_view word) {
        // One deadline covers the whole search, however many other lines come first. Lines that do
        // not match are dropped, so words must be awaited in the order in which the program prints
        // them.
        const auto deadline = Clock::now() + startTimeout;
        for (std::string line; readLine(line, deadline);) {
            if (line.starts_with(word) && line.size() > word.size() && line[word.size()] == ' ') {
                return line.substr(word.size() + 1);
            }
        }
        throw std::runtime_error(fmt::format("the program never said \"{}\"", word));
    }

    /// Waits for it to end by itself, and tells whether it ended well.
    bool waitFor() {
        // Asks every 10 ms without blocking, so that a child that hangs costs ten seconds and not
        // the whole run. After that it is killed and reaped, and since it did not exit by itself
        // the answer is false.
        const auto deadline = Clock::now() + exitTimeout;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// The processor time that it has used, in seconds.
    [[nodiscard]] double cpuSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", pid_));
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name in brackets may hold blanks; the fields after it are counted from the state, which is the third.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        constexpr int userTimeField = 14;
        std::int64_t user = 0;
        std::int64_t system = 0;
        for (int number = 3; number < userTimeField && fields >> field; ++number) {
        }
        fields >> user >> system;
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    bool readLine(std::string& line, Clock::time_point deadline) {
        line.clear();
        while (true) {
            // Looks in the buffer before it reads: one chunk may bring several lines, and those
            // after the first wait here for the next call.
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd watched{.fd = output_, .events = POLLIN};
            // The deadline, a failed poll and, below, the end of the output all give false; a last
            // line without a line break is not returned.
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char chunk[512];
            const auto count = read(output_, chunk, sizeof chunk);
            if (count <= 0) {
                return false;
            }
            buffer_.append(chunk, static_cast<std::size_t>(count));
        }
    }

    pid_t pid_ = 0;
    int output_ = -1;
    Clock::time_point started_;
    std::string buffer_;
};

/// The sandbox in real time, in a thread of its own. It starts no hand, so that a seated player waits.
class SandboxThread {
public:
    // The thread gets its own copy of the path. Waiting for the future means that the settings
    // file exists once the constructor returns.
    explicit SandboxThread(const Path& clientSettings) : thread_([this, clientSettings] { serve(clientSettings); }) {
        ready_.get_future().get();
    }
    SandboxThread(const SandboxThread&) = delete;
    SandboxThread& operator=(const SandboxThread&) = delete;
    ~SandboxThread() {
        // The flag is read once a turn, so the join lasts until the current turn is over and the
        // sandbox has been destroyed in its own thread.
        stopRequested_ = true;
        thread_.join();
    }

private:
    void serve(const Path& clientSettings) {
        constexpr double secondsBetweenTicks = 0.02;
        try {
            const SystemClock clock;
            sandbox::Sandbox sandbox(clock, {});
            sandbox::applyScenario(sandbox, "default");
            sandbox.run("rummy pause");
            if (!writeFile(clientSettings, sandbox.clientSettings().dump())) {
                throw std::runtime_error("cannot write " + clientSettings.string());
            }
            ready_.set_value();
            while (!stopRequested_) {
                sandbox.reactor().wait(secondsBetweenTicks);
                sandbox.poll();
            }
        } catch (...) {
            if (!stopRequested_) {
                ready_.set_exception(std::current_exception());
            }
        }
    }

    std::promise<void> ready_;
    std::atomic<bool> stopRequested_ = false;
    // Declared last, because the thread starts as it is constructed and uses the promise and the
    // flag at once.
    std::thread thread_;
};

/// The share of one core that the client uses once settled, left alone for `seconds` of real time.
double idlePercent(Child& idle, double seconds) {
    idle.await("settled");
    const double cpuBefore = idle.cpuSeconds();
    const auto began = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu = idle.cpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    // For example, 0.3 s of processor time in 10 s is 3. The real time is measured, since the
    // sleep may last longer than asked; several busy threads can bring the share above 100.
    return cpu / wall * 100;
}

} // namespace

StartupFigures measureStartup(const StartupOptions& options) {
    const TemporaryFolder scratch;
    const Path settings = scratch.path() / "settings.json";
    const Path data = scratch.path() / "data";
    // Declared after the folder, so that its thread has ended before the folder is removed.
    const SandboxThread sandbox(settings);
    const auto client = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments{"--config", settings.string(), "--data", data.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return std::make_unique<Child>(options.client, arguments);
    };

    // The first start unpacks the resources; it logs in as a guest, whom the later starts log in again by themselves.
    {
        const auto first = client({"--tap", "LogonLayer/btn_guest", "--expect", "btn_userinfo", "--until", "settled"});
        first->await("settled");
        if (!first->waitFor()) {
            throw std::runtime_error("the first start of the client failed");
        }
    }
    StartupFigures figures;
    for (int start = 0; start < options.starts; ++start) {
        const auto next = client({"--until", "welcome"});
        const auto drawn = std::stoll(next->await("welcome"));
        // The client prints the moment in nanoseconds; dividing by a million gives milliseconds. A
        // start at 5,000,000,000 and a frame at 5,180,000,000 make 180.
        figures.firstFrames.add(static_cast<double>(drawn - nanosecondsOf(next->started())) / 1e6);
        next->waitFor();
    }

    // The temporary child lives until the end of this statement, so it has been ended before the
    // next one opens the same data folder.
    figures.lobbyIdleCpuPercent = idlePercent(*client({"--expect", "btn_userinfo"}), options.idleSeconds);
    figures.idleCpuPercent = idlePercent(
        *client({"--tap", "57_icon", "--tap", "cell3/btn_play", "--expect", "GameViewLayer"}), options.idleSeconds);
    return figures;
}

} // namespace zandrel::bench
