#include "tools/bench/figures/Popups.h"

#include "engine/backend/Headless.h"
#include "features/rewards/WatchingTaskLayer.h"
#include "tools/gallery/Gallery.h"
#include "ui/QueryInfoDialog.h"
#include "ui/QueryInfoImageDlg.h"
#include "ui/TransitionLayer.h"

#include <cxxabi.h>

#include <chrono>
#include <unordered_map>

namespace zandrel::bench {
namespace {

using drive::ClientWork;
using WorkClock = std::chrono::steady_clock;

constexpr double millisecondsPerSecond = 1000;
/// While no pop-up opens, a frame in this many is drawn, and whatever has changed is drawn before each input: the
/// screen as it was is then in the textures, as it would be in a window that draws every frame.
constexpr int framesPerDrawing = 5;
/// Layers that fill the screen for good, which nobody would call a pop-up.
constexpr std::array<std::string_view, 4> screens{"PlazaLayer", "GameListLayer", "RoomLayer", "LogonLayer"};

std::string kindOf(const Node& node) {
    int status = 0;
    const char* mangled = typeid(node).name();
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    std::string kind = status == 0 ? name.get() : mangled;
    return kind.substr(kind.rfind("::") == std::string::npos ? 0 : kind.rfind("::") + 2);
}

bool isPopup(Node& node) {
    return dynamic_cast<TransitionLayer*>(&node) || dynamic_cast<QueryInfoDialog*>(&node) ||
           dynamic_cast<QueryInfoImageDlg*>(&node) || dynamic_cast<WatchingTaskLayer*>(&node);
}

/// Follows every pop-up from the moment that it is first found in the scene to its first drawn frame.
class PopupWatch {
public:
    /// Every frame is drawn while a pop-up is on its way to its first frame.
    void watch(drive::Driver& driver) {
        driver_ = &driver;
        driver.drawFrames(framesPerDrawing);
    }

    /// Whatever appeared since the last of the client's steps was made by a call from outside.
    void beforeWork(ClientWork::Kind kind) {
        const auto now = WorkClock::now();
        find(std::chrono::duration<double, std::milli>(now - lastStepEnd_).count());
        if (kind != ClientWork::Kind::Frame && opening_.empty() && stage().isDirty()) {
            runtime().get<Headless>().render();
        }
        lastStepEnd_ = WorkClock::now();
    }

    void afterWork(const ClientWork& work) {
        const double stepMs = (work.seconds + work.drawSeconds.value_or(0)) * millisecondsPerSecond;
        for (auto& opening : opening_) {
            opening.milliseconds += stepMs;
        }
        find(stepMs);
        if (work.drawSeconds) {
            for (auto& opening : opening_) {
                if (opening.node && opening.node->isShown() && !first_.contains(opening.kind)) {
                    first_.emplace(opening.kind, opening.milliseconds);
                    order_.push_back(opening.kind);
                }
            }
            // One that was made hidden has no first frame to speak of; a later opening of its kind counts.
            opening_.clear();
        }
        std::erase_if(opening_, [](const Opening& opening) { return !opening.node; });
        driver_->drawFrames(opening_.empty() ? framesPerDrawing : 1);
        lastStepEnd_ = WorkClock::now();
    }

    [[nodiscard]] std::vector<PopupOpening> firstOpenings() const {
        std::vector<PopupOpening> openings;
        for (const auto& kind : order_) {
            openings.push_back({kind, first_.at(kind)});
        }
        return openings;
    }

private:
    struct Opening {
        Weak<Node> node;
        std::string kind;
        double milliseconds = 0;
    };

    void find(double costSoFar) {
        if (!Runtime::exists() || !runtime().find<Stage>()) {
            return;
        }
        if (Node* scene = stage().runningScene()) {
            walk(*scene, costSoFar);
        }
    }

    void walk(Node& node, double costSoFar) {
        if (isPopup(node)) {
            auto& known = seen_[&node];
            if (!known) {
                known = &node;
                if (const auto kind = kindOf(node); std::ranges::find(screens, kind) == screens.end()) {
                    opening_.push_back({&node, kind, costSoFar});
                }
            }
        }
        for (Node* child : node.children()) {
            walk(*child, costSoFar);
        }
    }

    /// A node that has gone may leave its address to a new one.
    std::unordered_map<const Node*, Weak<Node>> seen_;
    std::vector<Opening> opening_;
    std::map<std::string, double> first_;
    std::vector<std::string> order_;
    drive::Driver* driver_ = nullptr;
    WorkClock::time_point lastStepEnd_ = WorkClock::now();
};

} // namespace

std::vector<PopupOpening> measurePopups() {
    PopupWatch watch;
    gallery::Catalog catalog;
    gallery::addAllAreas(catalog);
    catalog.addJourneys(gallery::sourcePath("tools/gallery/screens"));
    const gallery::Options options{.onWork = [&](const ClientWork& work) { watch.afterWork(work); },
                                   .beforeWork = [&](ClientWork::Kind kind) { watch.beforeWork(kind); }};
    for (const auto& entry : catalog.select({})) {
        gallery::Session session(options, gallery::Language::English);
        watch.watch(session.driver());
        entry.show(session);
        session.driver().stop();
    }
    return watch.firstOpenings();
}

} // namespace zandrel::bench
