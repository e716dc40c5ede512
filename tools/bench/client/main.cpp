// The program as a player starts it, with a window on whatever display SDL is given, telling on standard output when
// it reaches the moments that the benchmarks time: "welcome NS" when the first frame of the welcome screen has been
// drawn, "settled NS" a while after its last tap. NS is the system's monotonic clock in nanoseconds.
#include "app/Client.h"
#include "app/DesktopHost.h"
#include "boot/WelcomeScene.h"
#include "engine/scene/Stage.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>

namespace {

using namespace zandrel;

/// A screen's transitions, and the replies to what it asks on opening, have ended by then.
constexpr double settlingSeconds = 5;
/// A button that has just appeared may still be sliding or scaling in.
constexpr double secondsBeforeTap = 1;

volatile std::sig_atomic_t stopRequested = 0;

void tell(std::string_view moment) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    fmt::print("{} {}\n", moment, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::fflush(stdout);
}

template <typename T>
bool isShowing() {
    Node* scene = stage().runningScene();
    bool found = false;
    if (scene) {
        scene->forEachNode([&](Node& node) { found = found || dynamic_cast<T*>(&node); });
    }
    return found;
}

Node* shownNode(const std::string& path) {
    Node* scene = stage().runningScene();
    Node* node = scene ? scene->find(path) : nullptr;
    return node && node->isShown() ? node : nullptr;
}

/// Taps the buttons in turn, each in its middle once it has shown for a moment, as a player would.
class Taps {
public:
    explicit Taps(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    /// Whether all have been tapped.
    bool follow(double now) {
        if (next_ == paths_.size()) {
            return true;
        }
        Node* button = shownNode(paths_[next_]);
        if (!button) {
            shownSince_.reset();
        } else if (!shownSince_) {
            shownSince_ = now;
        } else if (now - *shownSince_ >= secondsBeforeTap) {
            const Vec2 middle = button->worldBox().center();
            stage().input().touchBegan(middle);
            stage().input().touchEnded(middle);
            shownSince_.reset();
            ++next_;
        }
        return next_ == paths_.size();
    }

private:
    std::vector<std::string> paths_;
    std::size_t next_ = 0;
    std::optional<double> shownSince_;
};

struct Arguments {
    Path config;
    Path data;
    std::string until;
    std::vector<std::string> taps;
    std::string expected;
};

void run(const Arguments& arguments) {
    const SystemClock clock;
    Client client(clock, {.settings = Settings::load(arguments.config),
                          .dataFolder = arguments.data,
                          .window = WindowOptions{.title = "Zandrel Rummy", .size = Stage::designSize, .sound = false},
                          .host = std::make_shared<DesktopHost>()});
    client.start();
    auto& window = runtime().get<Window>();
    Taps taps(arguments.taps);
    bool welcomed = false;
    std::optional<double> tappedAll;
    bool settled = false;
    while (!runtime().quitRequested() && !stopRequested) {
        const auto drawnBefore = window.framesDrawn();
        window.turn();
        if (!welcomed && window.framesDrawn() > drawnBefore && isShowing<WelcomeScene>()) {
            welcomed = true;
            tell("welcome");
            if (arguments.until == "welcome") {
                return;
            }
        }
        // Once settled, nothing more is looked at: the loop is then the program's own.
        if (settled || !welcomed) {
            continue;
        }
        if (!tappedAll && taps.follow(clock.monotonic())) {
            tappedAll = clock.monotonic();
        }
        if (tappedAll && clock.monotonic() - *tappedAll >= settlingSeconds) {
            if (!arguments.expected.empty() && !shownNode(arguments.expected)) {
                throw std::runtime_error(fmt::format("the taps did not lead to {}", arguments.expected));
            }
            settled = true;
            tell("settled");
            if (arguments.until == "settled") {
                return;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("The client, telling when it reaches the moments that the benchmarks time.", "zandrel-bench-client");
    app.add_option("--config", arguments.config, "The settings file that names the servers")->required();
    app.add_option("--data", arguments.data, "The writable folder")->required();
    app.add_option("--until", arguments.until, "Ends at this moment: welcome or settled")
        ->check(CLI::IsMember({"welcome", "settled"}));
    app.add_option("--tap", arguments.taps, "Taps these buttons in turn, by their paths of node names");
    app.add_option("--expect", arguments.expected, "Fails unless this node shows once settled");
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    try {
        run(arguments);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zandrel-bench-client: {}\n", error.what());
        return 1;
    }
}
