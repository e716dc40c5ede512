#include "tools/bench/figures/LobbyRest.h"

#include "tools/drive/Driver.h"

#include <fmt/format.h>

#include <ctime>

namespace zandrel::bench {
namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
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
    measuring = true;
    const double before = threadSeconds();
    driver.run(fmt::format("wait {}", seconds));
    figures.cpuSeconds = threadSeconds() - before;
    measuring = false;
    driver.stop();
    return figures;
}

} // namespace zandrel::bench
