#pragma once

#include "engine/scene/Audio.h"

#include "app/Client.h"
#include "engine/scene/Stage.h"
#include "sandbox/core/Sandbox.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScriptedHost.h"

#include <deque>

namespace zandrel::drive {

using sandbox::CommandError;
using sandbox::CommandLine;
using sandbox::NotYet;

/// One stretch of the client's own work, when the driver is asked to time it.
struct ClientWork {
    enum class Kind { Start, Input, Frame };

    Kind kind = Kind::Frame;
    /// Starting the application, handling the input, or the runtime's turn of a frame without the drawing.
    double seconds = 0;
    /// Drawing the frame, when it was drawn.
    std::optional<double> drawSeconds;
};

struct DriverOptions {
    std::uint64_t seed = 1;
    /// How long each frame lasts on the client's clock. The client's timers and animations follow the frames'
    /// lengths, as on a slow device, so that longer frames make the same way in fewer steps.
    double frameSeconds = 1.0 / 30;
    Size windowSize = Stage::designSize;
    /// Where `shot` puts a file with a relative name.
    Path shotFolder = ".";
    /// When set, `shot` calls it with its argument and writes nothing itself.
    std::function<void(const std::string&)> onShot;
    /// Prints each command, and what the sandbox sees and says.
    bool verbose = false;
    /// When set, hears how long each input and each frame of the client took.
    std::function<void(const ClientWork&)> onWork;
    /// When set, is called just before each input and each frame of the client.
    std::function<void(ClientWork::Kind)> beforeWork;
    /// Whether the sandbox keeps its state in a file, as it does at every movement of money and every second of the
    /// clock, for `stop all` and `stop sandbox` to start it again from. Without the file, they start it afresh.
    bool savesSandbox = true;
};

/// The whole client and a sandbox in one thread, on one steppable clock. docs/journeys.md describes the commands.
/// Whatever goes wrong is thrown as CommandError: a command's own failure, an error that the client reported, or a
/// message that the sandbox flagged.
class Driver {
public:
    /// The usual length of a frame.
    static constexpr double frameSeconds = 1.0 / 30;

    explicit Driver(DriverOptions options = {});

    /// Carries out one command, letting up to `patience()` seconds pass until it can be.
    void run(std::string_view command);
    /// Plays a journey. The error names the file and the line.
    void runFile(const Path& file);
    /// Repeats `attempt`, a frame apart, for as long as it throws NotYet and `patience()` lasts.
    void await(const std::function<void()>& attempt);

    /// Makes the client, with its engine, stores and registries but no scene, unless it exists.
    void open();
    /// Starts the application as the program does.
    void start();
    /// Ends the client. Its writable folder and the sandbox stay for the next start.
    void stop();
    /// Ends the client and the sandbox, which keeps its save, and starts the sandbox again from it as the program
    /// does, with the scenarios of `scenario` laid over it again. All else that the journey arranged in it is gone.
    void restartSandbox();
    /// As a kill of the sandbox's process while the client runs on: the sandbox ends with its save as its last turn
    /// left it, and starts again from it, on the same ports and with the scenarios of `scenario` laid over it again.
    /// The client finds its links closed; the commands still mean the player who logged in last.
    void killSandbox();
    /// Applies a scenario to the sandbox, and again to each sandbox that `restartSandbox` starts.
    void applyScenario(const std::string& name);
    /// Throws unless the client is open.
    Stage& stage() const;

    /// One frame of the client, after the sockets have settled. With no client, only the sandbox goes on.
    void frame();
    void wait(double seconds);
    /// The length of the frames that this driver steps.
    double frameLength() const { return options_.frameSeconds; }
    void resize(Size pixels);
    /// Hands a touch, a key or a text to the client.
    void input(const std::function<void(InputRouter&)>& deliver);
    /// From now on every `nth` frame is also drawn, as the window draws it: only when what shows has changed. 0, as
    /// at first, draws none; shots draw whenever they are taken.
    void drawFrames(int nth) { drawEvery_ = nth; }

    SteppableClock& clock() { return clock_; }
    sandbox::Sandbox& sandbox() { return *sandbox_; }
    ScriptedHost& host() { return *host_; }
    /// A microphone for this start and the later ones.
    void setMicrophone(std::shared_ptr<MicrophoneDevice> microphone);
    sandbox::CommandTable& commands() { return commands_; }
    const DriverOptions& options() const { return options_; }
    const Path& dataFolder() const { return data_.path(); }
    /// The folder of the journey being played.
    const Path& scriptFolder() const { return scriptFolder_; }

    double patience() const { return patience_; }
    void setPatience(double seconds) { patience_ = seconds; }
    /// While the disk is full, no file of this process can grow, the client's nor the driver's.
    void setDiskFull(bool full) {
        if (full) {
            fullDisk_.emplace();
        } else {
            fullDisk_.reset();
        }
    }

    /// From now on, reported errors and flagged messages that hold `text` do not fail the journey.
    void allow(std::string text) { allowed_.push_back(std::move(text)); }

    /// The client's log, every level, since the driver began: the latest lines, if there were very many.
    const std::deque<std::string>& logLines() const { return logLines_; }

    /// What the player has typed into a masked input, each whole as it stood after the typing; `secrets-kept`
    /// looks for all of them.
    void noteTypedSecret(std::string text) { typedSecrets_.push_back(std::move(text)); }
    const std::vector<std::string>& typedSecrets() const { return typedSecrets_; }

    /// What is on the screen and what the sandbox saw last, for the report of a failure.
    std::string situation();

private:
    void applySettings(Settings& settings);
    /// Runs a piece of the client's own work, draws it if it is a frame that is due, and tells how long it all took.
    void step(ClientWork::Kind kind, const std::function<void()>& work);
    void checkForFaults();
    void launchSandbox(std::vector<std::pair<std::string, std::uint16_t>> ports = {});

    DriverOptions options_;
    SteppableClock clock_;
    TemporaryFolder data_;
    TemporaryFolder sandboxFolder_; ///< Its save.
    std::vector<std::string> scenarios_;
    std::unique_ptr<sandbox::Sandbox> sandbox_;
    sandbox::CommandTable commands_;
    Path scriptFolder_;
    int includeDepth_ = 0;
    double patience_ = 20;
    std::vector<std::string> errors_;
    std::vector<std::string> allowed_;
    std::deque<std::string> logLines_;
    std::vector<std::string> typedSecrets_;
    std::shared_ptr<ScriptedHost> host_ = std::make_shared<ScriptedHost>();
    std::shared_ptr<MicrophoneDevice> microphone_;
    /// Shared by every start: a start reads the texts and layouts that are still the same no more.
    std::shared_ptr<ParsedFiles> parsedFiles_ = std::make_shared<ParsedFiles>();
    std::uint64_t starts_ = 0;
    int drawEvery_ = 0;
    std::uint64_t frameCount_ = 0;
    bool started_ = false;
    std::optional<Client> client_;
    std::optional<FullDisk> fullDisk_;
};

} // namespace zandrel::drive
