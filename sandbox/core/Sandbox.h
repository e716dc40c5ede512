#pragma once

#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Disk.h"
#include "sandbox/core/Accounts.h"
#include "sandbox/core/CommandLine.h"
#include "sandbox/core/Faults.h"
#include "sandbox/core/Journal.h"
#include "sandbox/core/PacketServer.h"
#include "sandbox/core/WebServer.h"

#include <limits>
#include <optional>

namespace zandrel::sandbox {

/// One service of the sandbox. Its constructor takes the `Sandbox&` and registers its handlers and commands;
/// sandbox/Modules.cpp lists them all.
class Module {
public:
    virtual ~Module() = default;

    /// Writes what is to outlast the process under the module's own key of `Sandbox::state()`, just before it is saved.
    virtual void save() {}
    /// Once the scenarios of a start have been laid over the save: takes up what the save held that needs them, such
    /// as a room that only a scenario lists.
    virtual void resume() {}
};

struct SandboxOptions {
    std::uint64_t seed = 1;
    /// The ports of sandbox/settings.json; otherwise free ones, so that tests can run side by side.
    bool fixedPorts = false;
    /// Where accounts, the ledger and the modules' state, a hand in play too, are kept between runs; nowhere when
    /// empty.
    Path saveFile;
    /// The ports of an earlier sandbox (its `ports()`), which this one listens on again, server by server of the same
    /// name in the order they open: as a process started again on fixed ports, which its clients find where they left
    /// it. A server that none is left for listens as the other options say.
    std::vector<std::pair<std::string, std::uint16_t>> ports;
};

/// A play-money stand-in for all the servers, on loopback only. It outlives any one run of the client, so it and its
/// modules use `clock()`, `timers()` and `random()` from here, never the runtime's.
class Sandbox {
public:
    /// Starts every module. Throws std::runtime_error when a port is taken.
    explicit Sandbox(const Clock& clock, SandboxOptions options = {});
    ~Sandbox();

    /// Runs the timers that are due and serves what has arrived. True when anything had.
    bool poll();
    /// As a stopped process, for that many seconds or, without them, until `thaw`: reads, writes and times nothing.
    /// The system still takes new links and what is sent on them into its queues, so a client finds them connected
    /// and may give up waiting; afterwards everything that came is handled at once, in the order it came.
    void freeze(std::optional<double> seconds = std::nullopt) {
        frozenUntil_ = seconds ? clock_.monotonic() + *seconds : std::numeric_limits<double>::infinity();
    }
    /// Ends a freeze at once, as a stopped process that is let go on.
    void thaw() { frozenUntil_ = 0; }
    /// For a client in this process: lets both ends move their bytes until neither has any left to move. Called between
    /// frames, it makes a run over real sockets repeatable.
    void settle();
    /// Carries out one command. Throws CommandError.
    void run(std::string_view command) { commands_.run(command); }
    /// Each module's `resume`, once the start's scenarios have been applied.
    void resume();

    /// Writes out an answer, `write`, only once whatever it may tell of is in the save: a movement of money, and any
    /// other change of an account or of a module's saved state (a reward, a draw, a room). It goes after the save that
    /// ends the current turn of `poll`, in the order given; that save writes nothing when nothing has changed. Without
    /// a save every answer goes at once.
    void afterSaving(std::function<void()> write);
    /// Saves now if answers wait or money has moved since the last save, then writes out the answers that waited. True
    /// when any had waited. `poll` does this at the end of each turn, once the handlers and timers are through.
    bool saveChanges();
    /// For a link that closes in the middle of a turn: what waits for the save, its own answers among them, is saved
    /// and written out now, and the turn still ends with a save of whatever its handler goes on to change.
    void saveBeforeClosing();

    /// The settings file with which a client reaches this sandbox. A module writes its own ports into it.
    Json& clientSettings() { return clientSettings_; }
    /// A text of that file, such as a sign key.
    std::string setting(std::string_view name) const { return clientSettings_[name].text().value_or(""); }

    /// Opens a packet server, on `usualPort` when the ports are fixed. Several may share a name.
    PacketServer& listen(std::string name, std::uint16_t usualPort);
    /// The login server, named "login".
    PacketServer& login() { return *servers_.front(); }
    const std::vector<std::unique_ptr<PacketServer>>& servers() const { return servers_; }
    WebServer& web() { return *web_; }
    /// The web server's and every packet server's, by name, in the order they opened.
    std::vector<std::pair<std::string, std::uint16_t>> ports() const;

    template <std::derived_from<Module> T>
    T& add() {
        auto module = std::make_unique<T>(*this);
        return static_cast<T&>(*modules_.emplace_back(std::move(module)));
    }
    /// Throws when no `T` has been added yet.
    template <std::derived_from<Module> T>
    T& get() {
        for (const auto& module : modules_) {
            if (auto* found = dynamic_cast<T*>(module.get())) {
                return *found;
            }
        }
        throw std::logic_error("a sandbox module is used before it is added");
    }

    const Clock& clock() const { return clock_; }
    Scheduler& timers() { return timers_; }
    /// A timer that nobody needs to cancel.
    void after(double seconds, std::function<void()> callback) { timers_.after(seconds, std::move(callback)).detach(); }
    Random& random() { return random_; }
    Reactor& reactor() { return reactor_; }
    Accounts& accounts() { return accounts_; }
    Ledger& ledger() { return ledger_; }
    /// Saved state that belongs to no account, each module's under a key of its own.
    Json& state() { return state_; }
    /// Hands the saved state under `key`, if any, to `read`. What `read` throws for is logged and set aside, so that
    /// the module starts afresh rather than from half of it.
    void readState(std::string_view key, const std::function<void(const Json&)>& read);
    Journal& journal() { return journal_; }
    Faults& faults() { return faults_; }
    CommandTable& commands() { return commands_; }

    /// Lines for the person at the console, such as a one-time code.
    Signal<const std::string&> console;
    /// A packet server that has just been opened, such as a room that a scenario adds.
    Signal<PacketServer&> onListen;

private:
    void openServers();
    /// Where the next server of that name listens.
    std::uint16_t portFor(std::string_view name, std::uint16_t usualPort);
    void load();
    void save();
    /// False without a save, or when the save cannot be written without losing one that could not be read.
    bool saves() const { return !options_.saveFile.empty() && keepsSave_; }

    const Clock& clock_;
    SandboxOptions options_;
    Reactor reactor_;
    Scheduler timers_;
    double lastTick_;
    double frozenUntil_ = 0;
    Random random_;
    Json clientSettings_;
    Ledger ledger_{clock_};
    Accounts accounts_{clock_, ledger_};
    Json state_ = Json::object();
    std::string lastSaved_;
    /// The ledger's postings at the last save.
    std::uint64_t savedPostings_ = 0;
    /// A save taken early, as a link closed with answers waiting, may have come in the middle of a handler: the turn
    /// ends with another.
    bool saveAtEndOfTurn_ = false;
    std::vector<std::function<void()>> waitingForSave_;
    /// False when a save that could not be read could not be set aside either, so that writing would lose it.
    bool keepsSave_ = true;
    Journal journal_;
    Faults faults_;
    CommandTable commands_;
    std::unique_ptr<WebServer> web_;
    std::vector<std::unique_ptr<PacketServer>> servers_;
    std::vector<std::unique_ptr<Module>> modules_;
};

/// The folder with "settings.json" and "scenarios", which the build links beside the programs' folder.
Path dataFolder();
/// A JSON file of that folder. Throws std::runtime_error when it cannot be read.
Json readDataFile(std::string_view name);

} // namespace zandrel::sandbox
