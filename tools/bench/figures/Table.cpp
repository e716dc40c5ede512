#include "tools/bench/figures/Table.h"

#include "games/rummy/play/view/DealAnimation.h"
#include "tools/drive/RummyPlayer.h"

namespace zandrel::bench {
namespace {

using drive::ClientWork;
using drive::Driver;

constexpr double millisecondsPerSecond = 1000;
/// Later hands draw one frame in ten seconds of the game's time: enough to keep the table's pictures in use, which
/// are let go after a minute unused, and to keep the run short.
constexpr int sparseDrawing = 300;

Path sourcePath(std::string_view relative) {
    return Path(ZANDREL_SOURCE_DIR) / relative;
}

class TableRun {
public:
    TableRun() : driver_({.onWork = [this](const ClientWork& work) { record(work); }}) {}

    TableFigures play(int hands, int drawnHands) {
        driver_.run("sandbox rummy bots 5");
        // The scripted player loses some ₹20 a hand: enough that a hundred hands neither take it below the room's
        // least balance of ₹80 nor past its greatest of ₹5000.
        driver_.run("sandbox account score 400000");
        driver_.drawFrames(1);
        driver_.runFile(sourcePath("tests/journeys/rummy/sit.steps"));
        Random whims(driver_.options().seed);
        for (int hand = 0; hand < hands; ++hand) {
            wholeHand_ = hand == 0;
            if (hand == drawnHands) {
                driver_.drawFrames(sparseDrawing);
            }
            drive::playHand(driver_, whims);
        }
        figures_.residentMb = residentMegabytes();
        driver_.stop();
        return std::move(figures_);
    }

private:
    void record(const ClientWork& work) {
        if (work.kind != ClientWork::Kind::Frame) {
            return;
        }
        const double updateMs = work.seconds * millisecondsPerSecond;
        const double frameMs = updateMs + work.drawSeconds.value_or(0) * millisecondsPerSecond;
        if (wholeHand_) {
            figures_.handFrames.add(frameMs);
            figures_.handUpdates.add(updateMs);
        }
        if (work.drawSeconds && isDealing()) {
            figures_.dealFrames.add(frameMs);
        }
    }

    bool isDealing() {
        if (!deal_) {
            try {
                deal_ = &drive::onScreen<rummy::DealAnimation>(driver_);
            } catch (const drive::NotYet&) {
                return false;
            }
        }
        return deal_->isDeckMoving();
    }

    Driver driver_;
    TableFigures figures_;
    Weak<rummy::DealAnimation> deal_;
    bool wholeHand_ = false;
};

} // namespace

TableFigures measureTable(int hands, int drawnHands) {
    return TableRun().play(hands, drawnHands);
}

} // namespace zandrel::bench
