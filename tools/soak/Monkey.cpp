// Random gestures over every scenario, while the servers answer late or refuse. Nothing may crash or report an error,
// and no screen may leave the player without a way out.
#include "engine/widgets/Widget.h"
#include "sandbox/core/Sandbox.h"
#include "tools/drive/Pointer.h"
#include "tools/drive/Screen.h"
#include "tools/soak/Soak.h"

#include <numeric>

namespace zandrel::soak {
namespace {

/// How often, in events, the screen is checked for a way out.
constexpr std::int64_t eventsBetweenChecks = 100;
/// Longer than any wait that the client shows with no button, such as a connection's time-out.
constexpr double longestWithoutWayOut = 60;
constexpr double longestPause = 3;
constexpr int mostDragSteps = 12;
constexpr std::size_t recentRequests = 40;

enum class Gesture { TapButton, TapAnywhere, Drag, Type, Key, Back, Pause, Fault };
/// How often each comes, out of the sum.
constexpr std::array<int, 8> weights{46, 8, 10, 9, 5, 8, 7, 7};

/// Texts that have broken inputs elsewhere: Devanagari, emoji, markup, format directives, long and empty ones.
const std::array typings{"9876543210", "हिन्दी में लिखा", "🃏🂡♠️",          "<b>bold</b> & more",
                         "%s%n{}{0}",  "Guest 1001",   "'; DROP TABLE users; --", "a",
                         "0.00",       "-1",           "999999999999999999999",   "\u00a0\u200b\t"};
const std::array keys{Key::Enter, Key::Backspace, Key::Delete, Key::Left, Key::Right, Key::Home, Key::End, Key::Tab};

bool isEnabledWidget(const Node& node) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    return widget && widget->isEnabled();
}

/// What a web action or a server's message is called in a journal line, for a fault that strikes it.
std::optional<std::string> subjectOf(const std::string& line) {
    if (const auto action = line.find(" action="); action != std::string::npos) {
        const auto begin = action + std::string_view(" action=").size();
        return line.substr(begin, line.find(' ', begin) - begin);
    }
    sandbox::CommandLine words(line);
    words.word(); // The server.
    const auto message = words.atEnd() ? "" : words.word();
    return message.starts_with("SUB_") ? std::optional(message) : std::nullopt;
}

class MonkeySoak {
public:
    MonkeySoak(const SoakOptions& options, std::string scenario, std::uint64_t seed)
        : scenario_(std::move(scenario)), driver_({.seed = seed, .verbose = options.verbose}), dice_(seed) {}

    void run(std::int64_t events) {
        driver_.run("scenario " + scenario_);
        driver_.run("start");
        for (event_ = 1; event_ <= events; ++event_) {
            if (runtime().quitRequested()) {
                ++restarts_;
                driver_.run("restart");
            }
            act();
            if (event_ % eventsBetweenChecks == 0) {
                expectWayOut();
            }
        }
        driver_.stop();
    }

    std::int64_t event() const { return event_; }
    int restarts() const { return restarts_; }
    const std::array<std::int64_t, weights.size()>& counts() const { return counts_; }
    std::string situation() { return driver_.situation(); }

private:
    Gesture chooseGesture() {
        int roll = dice_.between(0, std::accumulate(weights.begin(), weights.end(), 0) - 1);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            roll -= weights.at(i);
            if (roll < 0) {
                return static_cast<Gesture>(i);
            }
        }
        return Gesture::TapButton;
    }

    void act() {
        const auto gesture = chooseGesture();
        ++counts_.at(static_cast<std::size_t>(gesture));
        auto& input = driver_.stage().input();
        switch (gesture) {
        case Gesture::TapButton:
            if (const auto buttons = touchable(); !buttons.empty()) {
                const auto point = drive::aimAt(*dice_.pick(buttons));
                input.touchBegan(point);
                input.touchEnded(point);
                break;
            }
            [[fallthrough]];
        case Gesture::TapAnywhere: {
            const auto point = anywhere();
            input.touchBegan(point);
            input.touchEnded(point);
            break;
        }
        case Gesture::Drag: drag(); break;
        case Gesture::Type:
            if (input.textFocus()) {
                input.text(dice_.pick(typings));
            } else {
                input.key(Key::Back);
            }
            break;
        case Gesture::Key: input.key(dice_.pick(keys)); break;
        case Gesture::Back: input.key(Key::Back); break;
        case Gesture::Pause: driver_.wait(dice_.real(0, longestPause)); break;
        case Gesture::Fault: fault(); break;
        }
        driver_.frame();
    }

    Vec2 anywhere() {
        const auto window = driver_.stage().visibleSize();
        return {static_cast<float>(dice_.real(0, window.width)), static_cast<float>(dice_.real(0, window.height))};
    }

    /// The nodes on the screen that take touches, covered or not.
    std::vector<Node*> touchable() const {
        std::vector<Node*> nodes;
        for (auto* node : drive::shownNodes(*driver_.stage().runningScene())) {
            if (node->hasTouchListener() && drive::isOnScreen(*node)) {
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    void drag() {
        const auto buttons = touchable();
        const auto from = !buttons.empty() && dice_.chance(0.7) ? drive::aimAt(*dice_.pick(buttons)) : anywhere();
        const auto to = anywhere();
        auto& input = driver_.stage().input();
        input.touchBegan(from);
        for (int step = 1, steps = dice_.between(1, mostDragSteps); step <= steps; ++step) {
            input.touchMoved(mix(from, to, static_cast<float>(step) / steps));
            driver_.frame();
            if (!Runtime::exists() || runtime().quitRequested()) {
                return;
            }
        }
        input.touchEnded(to);
    }

    /// A later or refused answer to something that the client has asked for lately, a few times over.
    void fault() {
        const auto& entries = driver_.sandbox().journal().entries();
        std::vector<std::string> subjects;
        for (auto i = entries.size() - std::min(entries.size(), recentRequests); i < entries.size(); ++i) {
            if (const auto subject = subjectOf(entries[i].line); subject && entries[i].sender == Sender::Client) {
                subjects.push_back(*subject);
            }
        }
        if (subjects.empty()) {
            return;
        }
        const auto& subject = dice_.pick(subjects);
        const auto times = dice_.between(1, 3);
        const auto command = dice_.chance(0.5)
                                 ? fmt::format("times {} refuse {}", times, subject)
                                 : fmt::format("times {} delay {} {:.1f}", times, subject, dice_.real(0.5, 15));
        try {
            driver_.sandbox().run(command);
        } catch (const CommandError&) {
            // Not every request has a refusal of its own.
        }
    }

    /// A button that a touch reaches, within the time that a wait may take.
    void expectWayOut() {
        driver_.setPatience(longestWithoutWayOut);
        driver_.await([&] {
            // A client that has asked to end has taken a way out, and runs no more frames; the next event starts it
            // again.
            if (runtime().quitRequested()) {
                return;
            }
            auto& input = driver_.stage().input();
            for (auto* node : touchable()) {
                if (!isEnabledWidget(*node)) {
                    continue;
                }
                const Weak<Node> candidate = *node;
                input.touchBegan(drive::aimAt(*node));
                const auto claimants = input.claimants();
                input.touchCancelled();
                if (candidate && std::ranges::any_of(
                                     claimants, [&](const Node* claimant) { return claimant->isWithin(*candidate); })) {
                    return;
                }
            }
            throw NotYet("no button on the screen can be reached: a screen without a way out");
        });
        driver_.setPatience(usualPatience);
    }

    static constexpr double usualPatience = 20;

    std::string scenario_;
    Driver driver_;
    Random dice_;
    std::int64_t event_ = 0;
    int restarts_ = 0;
    std::array<std::int64_t, weights.size()> counts_{};
};

std::vector<std::string> scenarios() {
    std::vector<std::string> names;
    for (const auto& file : listFiles(sandbox::dataFolder() / "scenarios")) {
        if (file.ends_with(".scenario")) {
            names.push_back(file.substr(0, file.size() - std::string_view(".scenario").size()));
        }
    }
    if (names.empty()) {
        throw SoakFailure("the sandbox has no scenarios");
    }
    return names;
}

} // namespace

void soakMonkey(const SoakOptions& options) {
    const auto names = scenarios();
    const auto share = std::ssize(names);
    std::array<std::int64_t, weights.size()> counts{};
    int restarts = 0;
    for (std::int64_t i = 0; i < share; ++i) {
        // Each scenario has a seed of its own, so that one of them repeats alone.
        const auto events = options.count / share + (i < options.count % share ? 1 : 0);
        MonkeySoak soak(options, names.at(i), options.seed + static_cast<std::uint64_t>(i));
        try {
            soak.run(events);
        } catch (const std::exception& error) {
            throw SoakFailure(fmt::format("{}in the scenario {}, event {}: {}", soak.situation(), names.at(i),
                                          soak.event(), error.what()));
        }
        fmt::print("{}: {} events, {} restarts\n", names.at(i), events, soak.restarts());
        restarts += soak.restarts();
        std::ranges::transform(counts, soak.counts(), counts.begin(), std::plus<>());
    }
    fmt::print("monkey {} events over {} scenarios: taps {} and {} anywhere, drags {}, typing {}, keys {}, back {}, "
               "pauses {}, faults {}; {} restarts\n",
               options.count, share, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
               counts[7], restarts);
}

} // namespace zandrel::soak
