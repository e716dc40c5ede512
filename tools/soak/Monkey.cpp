// Random gestures over every scenario, while the servers answer late or refuse. Nothing may crash or report an error,
// and no screen may leave the player without a way out.
#include "engine/widgets/Widget.h"
#include "sandbox/core/Sandbox.h"
#include "tools/drive/Pointer.h"
#include "tools/drive/Screen.h"
#include "tools/drive/Target.h"
#include "tools/soak/Reached.h"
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

enum class Gesture { TapButton, TapAnywhere, Drag, Hold, Type, Key, Back, Pause, Fault };
/// How often each comes, out of the sum.
constexpr std::array<int, 9> weights{46, 8, 10, 4, 9, 5, 8, 7, 7};
constexpr double longestHold = 4;

/// A way from the lobby to one of the friend features, after which the monkey goes on at random from there. Its taps,
/// drags and holds lean towards the feature's own controls, and on a route that plays by itself (a replay, a series)
/// the back key waits instead, so that the play can come to its end.
struct Route {
    const char* name;
    Feature feature;
    std::vector<const char*> steps;
    std::vector<const char*> favoured;
    /// How many events the monkey stays on it.
    std::int64_t events;
    bool playsOn = false;
    /// How often a tap or a hold goes to the favoured controls, when one can be reached.
    double lean = 0.4;
    /// A favoured control records while it is held: a press of it lasts as long as a clip that is kept.
    bool holdsFavoured = false;
    /// While a field has the focus, half of the gestures type into it, as a player who writes a line does.
    bool typesInFocus = false;
};

/// The lean of a route whose feature takes more than one press in the right order (a line typed and sent) or a long
/// one (a clip): at the usual lean, the monkey's other taps mostly took the player away first.
constexpr double steeredLean = 0.7;
/// A clip shorter than a second is refused; a favoured hold of a recording button lasts at least this long.
constexpr double shortestKeptHold = 1.5;

/// The club's own first table, and the private rooms' keypad.
const std::vector<const char*> toClubRoom{"tap btn_club", "tap ClubLayer/list_club/club_*[1]/btn_enter",
                                          "see ClubRoomLayer/txt_clubname"};
const std::vector<const char*> atTable{
    "btn_voice", "hand/card_*", "btn_agree", "btn_disagree", "private_end_layer/Button_1", "btn_round"};

std::vector<const char*> joined(std::vector<const char*> first, const std::vector<const char*>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<Route>& routes() {
    static const std::vector<Route> all{
        {"club room",
         Feature::ClubRoom,
         toClubRoom,
         {"ClubRoomLayer/room_*/btn_info", "ClubRoomLayer/list_club/club_*", "ClubRoomLayer/btn_*", "btn_close"},
         120},
        {"club table", Feature::ClubTable,
         joined(toClubRoom, {"tap ClubRoomLayer/room_*/btn_join", "see PrivateGameLayer/btn_round"}), atTable, 500,
         true},
        {"new club table", Feature::ClubTable,
         joined(toClubRoom, {"tap ClubRoomLayer/btn_create", "tap btn_invite", "tap panel_invite/btn_create",
                             "sandbox private rounds 1", "tap btn_createroom", "see PrivateGameLayer/btn_round"}),
         atTable, 500, true},
        {"chat",
         Feature::ChatLine,
         {"tap btn_friends", "tap lv_friends/item[1]", "tap input_chat"},
         {"input_chat", "btn_send"},
         200,
         true,
         steeredLean,
         false,
         true},
        {"clip",
         Feature::Clip,
         {"microphone", "tap 57_icon", "tap cell3/btn_play", "see GameViewLayer"},
         {"btn_voice"},
         250,
         true,
         steeredLean,
         true},
        {"replay",
         Feature::ReplayEnd,
         {"sandbox rummy series 2", "tap 57_icon", "tap btn_mark", "tap content/mark_sp_cellbg[1]", "tap btn_replay[1]",
          "see VideoPlayControlLayer"},
         {"btn_backward", "btn_stop", "btn_forward"},
         500,
         true},
        {"private room",
         Feature::RoomCreated,
         // A room of two, so that a series of one round is over soon after the player drops or is dropped.
         {"tap 57_icon", "tap btn_invite", "tap btn_create", "see btn_createroom", "tap node_drop/btn_drop",
          "tap node_drop/list/item_1", "sandbox private rounds 1", "tap btn_createroom",
          "see PrivateGameLayer/btn_round"},
         joined(atTable, {"Button_giveUp", "btn_sure"}),
         800,
         true},
        {"dismissal",
         Feature::DismissedByVote,
         {"tap 57_icon", "tap btn_invite", "tap btn_create", "see btn_createroom", "tap btn_createroom",
          "see PrivateGameLayer/btn_round", "sandbox private ask-dismiss"},
         atTable,
         200,
         true},
        {"room number",
         Feature::JoinedByNumber,
         {"tap 57_icon", "tap btn_invite", "tap btn_enter", "see txt_id_1", "tap btn_num_1", "tap btn_num_3",
          "tap btn_num_5", "tap btn_num_7", "tap btn_num_9", "tap btn_num_0", "see PrivatePasswdInputLayer",
          "tap btn_num_2", "tap btn_num_4", "tap btn_num_6", "tap btn_num_8", "tap btn_num_1", "tap btn_num_0",
          "see PrivateGameLayer/btn_round"},
         atTable,
         400,
         true},
        {"safe box",
         Feature::SafeBox,
         {"sandbox account phone 919876543210", "popup BankInfoLayer", "see BankInfoLayer"},
         {"sp_*_edit", "btn_enable", "opearte_*", "btn_save", "btn_take", "btn_tab_*"},
         100},
        {"KYC form",
         Feature::KycForm,
         {"popup CompleteKycLayer", "see CompleteKycLayer"},
         {"image_*/edit_content", "image_*/btn_otp", "btn_*"},
         100},
    };
    return all;
}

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
        : only_(options.routes), scenario_(std::move(scenario)), driver_({.seed = seed, .verbose = options.verbose}),
          dice_(seed), reached_(driver_.sandbox()), verbose_(options.verbose) {}

    void run(std::int64_t events) {
        driver_.run("scenario " + scenario_);
        // The friend features are steered to: the monkey sets out on their routes in turn.
        const auto& friends = std::as_const(driver_.sandbox().clientSettings())["ClientConfig"]["isOpenFriends"];
        steered_ = friends.boolean().value_or(false) || friends.text() == "true";
        driver_.run("start");
        for (event_ = 1; event_ <= events; ++event_) {
            if (runtime().quitRequested()) {
                ++restarts_;
                driver_.run("restart");
            }
            if (steered_ && event_ >= routeEnds_) {
                setOut();
            }
            act();
            reached_.look(driver_.stage());
            if (event_ % eventsBetweenChecks == 0) {
                expectWayOut();
            }
        }
        driver_.stop();
    }

    bool steered() const { return steered_; }
    const Reached& reached() const { return reached_; }
    int routesTaken() const { return routesTaken_; }
    int routesLost() const { return routesLost_; }
    /// "club room 2 (1 lost), ..." of the routes taken.
    std::string describeRoutes() const {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < routes().size(); ++i) {
            if (taken_.at(i) > 0) {
                parts.push_back(lost_.at(i) > 0
                                    ? fmt::format("{} {} ({} lost)", routes()[i].name, taken_.at(i), lost_.at(i))
                                    : fmt::format("{} {}", routes()[i].name, taken_.at(i)));
            }
        }
        return fmt::format("{}", fmt::join(parts, ", "));
    }

    std::int64_t event() const { return event_; }
    int restarts() const { return restarts_; }
    const std::array<std::int64_t, weights.size()>& counts() const { return counts_; }
    std::string situation() { return driver_.situation(); }

private:
    /// Starts again in the lobby and follows a route: first the chat's and the clip's, whose features the monkey
    /// reaches only when steered and which, chosen by chance alone, were not taken at all in a scenario of 2,000
    /// events one time in five or so; then the less reached features the likelier. Now and then the monkey goes free
    /// for a while instead.
    void setOut() {
        route_ = nullptr;
        if (!firstPassMade_) {
            firstPassMade_ = true;
            // Taken from the back: the chat's first. The clip's route leaves the player at a table whose hand goes
            // on, to which a client started again goes back by itself, away from where the next route's steps begin.
            for (std::size_t i = 0; i < routes().size(); ++i) {
                if (routes()[i].holdsFavoured && isAllowed(routes()[i])) {
                    firstPass_.push_back(i);
                }
            }
            for (std::size_t i = 0; i < routes().size(); ++i) {
                if (routes()[i].typesInFocus && isAllowed(routes()[i])) {
                    firstPass_.push_back(i);
                }
            }
        }
        if (!firstPass_.empty()) {
            const auto index = firstPass_.back();
            firstPass_.pop_back();
            takeRoute(routes()[index]);
            return;
        }
        constexpr std::int64_t freeEvents = 200;
        if (dice_.chance(0.2)) {
            routeEnds_ = event_ + freeEvents;
            return;
        }
        std::vector<double> weights;
        for (const auto& route : routes()) {
            weights.push_back(isAllowed(route) ? 1.0 / static_cast<double>(1 + reached_.count(route.feature)) : 0.0);
        }
        double roll = dice_.real(0, std::accumulate(weights.begin(), weights.end(), 0.0));
        const Route* chosen = nullptr;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] > 0) {
                // The last allowed one, should the sum's rounding leave some of the roll.
                chosen = &routes()[i];
                roll -= weights[i];
                if (roll < 0) {
                    break;
                }
            }
        }
        if (!chosen) {
            throw SoakFailure("the monkey has no route of that name");
        }
        takeRoute(*chosen);
    }

    bool isAllowed(const Route& route) const {
        return only_.empty() || std::ranges::find(only_, route.name) != only_.end();
    }

    /// Starts again in the lobby and takes the route's steps.
    void takeRoute(const Route& route) {
        const Route* chosen = &route;
        routeEnds_ = event_ + chosen->events;
        ++routesTaken_;
        // The faults that the monkey arranged end here; it arranges new ones on the way.
        driver_.sandbox().run("restore");
        const auto index = static_cast<std::size_t>(chosen - routes().data());
        ++taken_.at(index);
        driver_.run("restart");
        // A monkey that left for another account, or none, comes back as a guest.
        const bool inLobby = follow({"see btn_userinfo"}) || follow({"tap btn_guest", "see btn_userinfo"});
        // A client started again may find by itself the feature's entry, such as a table whose hand goes on, which
        // the route's steps from the lobby would then not find.
        if (!inLobby || (!follow(chosen->steps) && !isAt(*chosen))) {
            ++routesLost_;
            ++lost_.at(index);
            if (verbose_) {
                fmt::print("{}: the route to the {} was lost: {}\n", scenario_, chosen->name, lostAt_);
            }
        }
        route_ = chosen;
    }

    /// Whether the route's last step, where it looks for the feature's entry, finds it now.
    bool isAt(const Route& route) {
        const std::string_view last = route.steps.back();
        // Where it does not, the step that was lost is the one to tell of.
        const std::string lostAt = lostAt_;
        const bool at = last.starts_with("see ") && follow({route.steps.back()});
        lostAt_ = lostAt;
        return at;
    }

    /// Runs the steps while each can be carried out in time. A fault of the client or a flag of the sandbox fails the
    /// soak; a step that cannot be taken, since the monkey's earlier doings have left another screen, ends the route.
    bool follow(const std::vector<const char*>& steps) {
        constexpr double patience = 20;
        for (const auto* step : steps) {
            const double until = driver_.clock().monotonic() + patience;
            while (true) {
                try {
                    driver_.commands().run(step);
                    break;
                } catch (const NotYet& reason) {
                    if (driver_.clock().monotonic() > until) {
                        lostAt_ = fmt::format("{}: {}", step, reason.what());
                        driver_.frame();
                        return false;
                    }
                } catch (const CommandError& reason) {
                    lostAt_ = fmt::format("{}: {}", step, reason.what());
                    driver_.frame();
                    return false;
                }
                // Outside the catch: what the frame finds wrong ends the soak.
                driver_.frame();
            }
            driver_.frame();
        }
        return true;
    }

    /// Puts the finger down on a control that the route favours, now and then, when one can be reached. Where, if it
    /// did. One that a pop-up covers is uncovered as a player would, by the back key, which `backed` tells.
    std::optional<Vec2> pressFavoured(bool& backed) {
        backed = false;
        if (!route_ || !dice_.chance(route_->lean)) {
            return std::nullopt;
        }
        try {
            return drive::press(driver_, drive::Target::parse(dice_.pick(route_->favoured)));
        } catch (const NotYet& reason) {
            if (std::string_view(reason.what()).find(" is covered by ") != std::string_view::npos) {
                // At a table the back key would leave it: what covers the record button there goes by itself.
                if (route_->holdsFavoured) {
                    driver_.wait(dice_.real(0, longestPause));
                } else {
                    driver_.stage().input().key(Key::Back);
                }
                backed = true;
            }
            return std::nullopt;
        }
    }

    /// Puts the finger down on a control that the route favours, else on any node that takes touches, else anywhere.
    /// `favoured` tells which.
    std::optional<Vec2> pressSomething(bool& favoured) {
        bool backed = false;
        const auto point = pressFavoured(backed);
        favoured = point.has_value();
        if (point || backed) {
            return point;
        }
        const auto buttons = touchable();
        const auto anyPoint = buttons.empty() ? anywhere() : drive::aimAt(*dice_.pick(buttons));
        driver_.stage().input().touchBegan(anyPoint);
        return anyPoint;
    }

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
        auto gesture = chooseGesture();
        auto& input = driver_.stage().input();
        if (route_ && route_->typesInFocus && input.textFocus() && dice_.chance(0.5)) {
            gesture = Gesture::Type;
        }
        const bool goesBack = gesture == Gesture::Back || gesture == Gesture::Key ||
                              (gesture == Gesture::Type && !driver_.stage().input().textFocus());
        if (route_ && route_->playsOn && goesBack) {
            gesture = Gesture::Pause;
        }
        ++counts_.at(static_cast<std::size_t>(gesture));
        switch (gesture) {
        case Gesture::TapButton: {
            bool favoured = false;
            if (const auto point = pressSomething(favoured)) {
                if (favoured && route_->holdsFavoured) {
                    release(*point, dice_.real(shortestKeptHold, longestHold));
                } else {
                    input.touchEnded(*point);
                }
            }
            break;
        }
        case Gesture::TapAnywhere: {
            const auto point = anywhere();
            input.touchBegan(point);
            input.touchEnded(point);
            break;
        }
        case Gesture::Drag: drag(); break;
        case Gesture::Hold: hold(); break;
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

    /// A press that lasts, as on a button that records while it is held.
    void hold() {
        bool favoured = false;
        const auto point = pressSomething(favoured);
        if (!point) {
            return;
        }
        release(*point, dice_.real(favoured && route_->holdsFavoured ? shortestKeptHold : 0.2, longestHold));
    }

    /// Lifts the finger after `seconds`, unless the client has ended meanwhile.
    void release(Vec2 point, double seconds) {
        driver_.wait(seconds);
        if (Runtime::exists() && !runtime().quitRequested()) {
            driver_.stage().input().touchEnded(point);
        }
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

    std::vector<std::string> only_;
    std::string scenario_;
    Driver driver_;
    Random dice_;
    Reached reached_;
    bool steered_ = false;
    bool verbose_ = false;
    const Route* route_ = nullptr;
    std::int64_t routeEnds_ = 0;
    /// The chat's and the clip's routes still to take before the others, last first.
    std::vector<std::size_t> firstPass_;
    bool firstPassMade_ = false;
    int routesTaken_ = 0;
    int routesLost_ = 0;
    std::string lostAt_;
    std::vector<int> taken_ = std::vector<int>(routes().size());
    std::vector<int> lost_ = std::vector<int>(routes().size());
    std::int64_t event_ = 0;
    int restarts_ = 0;
    std::array<std::int64_t, weights.size()> counts_{};
};

std::vector<std::string> scenarios(const std::vector<std::string>& only) {
    std::vector<std::string> names;
    for (const auto& file : listFiles(sandbox::dataFolder() / "scenarios")) {
        if (file.ends_with(".scenario")) {
            names.push_back(file.substr(0, file.size() - std::string_view(".scenario").size()));
        }
    }
    for (const auto& name : only) {
        if (std::ranges::find(names, name) == names.end()) {
            throw SoakFailure("the sandbox has no scenario " + name);
        }
    }
    if (!only.empty()) {
        names = only;
    }
    if (names.empty()) {
        throw SoakFailure("the sandbox has no scenarios");
    }
    return names;
}

} // namespace

void soakMonkey(const SoakOptions& options) {
    const auto names = scenarios(options.scenarios);
    const auto share = std::ssize(names);
    std::array<std::int64_t, weights.size()> counts{};
    Reached reached;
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
        if (soak.steered()) {
            fmt::print("{}: {} routes taken, {} lost on the way: {}\n", names.at(i), soak.routesTaken(),
                       soak.routesLost(), soak.describeRoutes());
            fmt::print("{}: reached {}\n", names.at(i), soak.reached().describe());
            if (soak.reached().total() == 0) {
                throw SoakFailure(
                    fmt::format("in the scenario {}: the monkey reached none of the friend features", names.at(i)));
            }
        }
        restarts += soak.restarts();
        reached.add(soak.reached());
        std::ranges::transform(counts, soak.counts(), counts.begin(), std::plus<>());
    }
    fmt::print("monkey {} events over {} scenarios: taps {} and {} anywhere, drags {}, holds {}, typing {}, keys {}, "
               "back {}, pauses {}, faults {}; {} restarts\n",
               options.count, share, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
               counts[7], counts[8], restarts);
    fmt::print("monkey reached {}\n", reached.describe());
}

} // namespace zandrel::soak
