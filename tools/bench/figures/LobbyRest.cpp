/*
 * Drives a headless client through a guest login into the lobby and measures the processor time it
 * uses while left alone. The driver calls back around each piece of work: one callback notes the
 * thread's time, the other records the difference, but only while `measuring` is set. The measured
 * wait is split into four, and the picture shown after each part goes into one digest. At the end
 * that picture is compared with a complete drawing.
 */
#include "tools/bench/figures/LobbyRest.h"

#include "tools/drive/Driver.h"

#include "engine/backend/Headless.h"

#include <fmt/format.h>

#include <ctime>
#include <vector>

namespace zandrel::bench {
namespace {

// Counts only the time that this thread runs on a processor, so sleeping and other processes do
// not add to it.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Takes the digest so far and returns it extended, so one value can cover several pictures in
// order. Alpha is left out.
std::uint64_t digestOf(const Screenshot& shot, std::uint64_t digest) {
    constexpr std::uint64_t prime = 0x100000001b3;
    for (const Color& pixel : shot.pixels) {
        for (const std::uint8_t channel : {pixel.r, pixel.g, pixel.b}) {
            digest = (digest ^ channel) * prime;
        }
    }
    return digest;
}

/// Memory well beyond the caches, written a line at a time, so that what the next frame uses must come from memory.
class CacheFiller {
public:
    void fill() {
        constexpr std::size_t line = 64;
        // One write in every 64 bytes touches the whole 64 MiB with 1,048,576 writes.
        for (std::size_t at = 0; at < memory_.size(); at += line) {
            ++memory_[at];
        }
    }

private:
    static constexpr std::size_t bytes = std::size_t{64} << 20U;
    std::vector<unsigned char> memory_ = std::vector<unsigned char>(bytes);
};

} // namespace

LobbyRestFigures measureLobbyRest(const LobbyRestOptions& options) {
    constexpr double microseconds = 1e6;
    LobbyRestFigures figures;
    bool measuring = false;
    double began = 0;
    CacheFiller filler;
    drive::Driver driver({
        .onWork =
            [&](const drive::ClientWork& work) {
                if (measuring && work.kind == drive::ClientWork::Kind::Frame) {
                    const double spent = (threadSeconds() - began) * microseconds;
                    figures.turns.add(spent);
                    if (work.drawSeconds) {
                        figures.drawnTurns.add(spent);
                    }
                }
            },
        .beforeWork =
            [&](drive::ClientWork::Kind kind) {
                if (options.cold && measuring && kind == drive::ClientWork::Kind::Frame) {
                    // The filling happens inside the wait, whose whole time is added once it ends.
                    // Subtracting it here cancels that out, so the sum may be below zero for a
                    // while.
                    const double filling = threadSeconds();
                    filler.fill();
                    // The filling is not the client's.
                    figures.cpuSeconds -= threadSeconds() - filling;
                }
                // Must come after the filling, or the turn's sample would include it.
                began = threadSeconds();
            },
    });
    driver.drawFrames(1);
    driver.run("start");
    driver.run("tap btn_guest");
    driver.run("see btn_userinfo");
    driver.run(fmt::format("wait {}", options.settle));
    constexpr int moments = 4;
    figures.shownDigest = 0xcbf29ce484222325;
    for (int moment = 0; moment < moments; ++moment) {
        measuring = true;
        const double before = threadSeconds();
        driver.run(fmt::format("wait {}", options.seconds / moments));
        // Takes in everything this thread does during the wait, not just frames, so it can exceed
        // the sum of the turns. The digest is taken after it and costs nothing here.
        figures.cpuSeconds += threadSeconds() - before;
        measuring = false;
        figures.shownDigest = digestOf(runtime().get<Headless>().shown(), figures.shownDigest);
    }
    const auto shown = runtime().get<Headless>().shown();
    const auto whole = runtime().get<Headless>().capture();
    // Pixels are paired by index up to the end of the shorter picture. For example, (10, 20, 30)
    // against (12, 20, 25) gives 5.
    for (std::size_t pixel = 0; pixel < shown.pixels.size() && pixel < whole.pixels.size(); ++pixel) {
        const Color& a = shown.pixels[pixel];
        const Color& b = whole.pixels[pixel];
        figures.worstDifference =
            std::max({figures.worstDifference, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    driver.stop();
    return figures;
}

} // namespace zandrel::bench
