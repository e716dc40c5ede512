#include "tools/bench/figures/LobbyRest.h"

#include "tools/drive/Driver.h"

#include "engine/backend/Headless.h"

#include <fmt/format.h>

#include <ctime>

namespace zandrel::bench {
namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::uint64_t digestOf(const Screenshot& shot, std::uint64_t digest) {
    constexpr std::uint64_t prime = 0x100000001b3;
    for (const Color& pixel : shot.pixels) {
        for (const std::uint8_t channel : {pixel.r, pixel.g, pixel.b}) {
            digest = (digest ^ channel) * prime;
        }
    }
    return digest;
}

} // namespace

LobbyRestFigures measureLobbyRest(double settle, double seconds) {
    constexpr double microseconds = 1e6;
    LobbyRestFigures figures;
    bool measuring = false;
    double began = 0;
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
        .beforeWork = [&](drive::ClientWork::Kind) { began = threadSeconds(); },
    });
    driver.drawFrames(1);
    driver.run("start");
    driver.run("tap btn_guest");
    driver.run("see btn_userinfo");
    driver.run(fmt::format("wait {}", settle));
    constexpr int moments = 4;
    figures.shownDigest = 0xcbf29ce484222325;
    for (int moment = 0; moment < moments; ++moment) {
        measuring = true;
        const double before = threadSeconds();
        driver.run(fmt::format("wait {}", seconds / moments));
        figures.cpuSeconds += threadSeconds() - before;
        measuring = false;
        figures.shownDigest = digestOf(runtime().get<Headless>().shown(), figures.shownDigest);
    }
    const auto shown = runtime().get<Headless>().shown();
    const auto whole = runtime().get<Headless>().capture();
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
