// The speed and size figures of the client, one "name value" a line. docs/performance.md tells what each one means.
#include "tools/bench/arrange/ArrangeTiming.h"
#include "tools/bench/figures/BareLoop.h"
#include "tools/bench/figures/Decode.h"
#include "tools/bench/figures/LobbyRest.h"
#include "tools/bench/figures/Popups.h"
#include "tools/bench/figures/Startup.h"
#include "tools/bench/figures/Table.h"

#include "engine/scene/Stage.h"

#include <CLI/CLI.hpp>

#include <ranges>

namespace {

using namespace zandrel;
using namespace zandrel::bench;

constexpr int bareFrames = 300;
constexpr int dealtHandsDrawn = 2;
constexpr double decodeSeconds = 1;

Path programFolder() {
    // The link names the running binary whatever the working folder is, so the client's program is
    // looked for beside this one.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The bare loop has the same window size as the table's design, which makes it the measure for the
// ratio: a median of 6 ms while dealing against 2 ms bare gives 3. The 99th percentiles and the
// worst frame come from the first hand alone.
void benchTable(int hands) {
    const Size window = Stage::designSize;
    const auto bare = bareLoopFrames(static_cast<int>(window.width), static_cast<int>(window.height), bareFrames);
    const auto table = measureTable(hands, dealtHandsDrawn);
    report("bare_loop_frame_ms", bare.median());
    report("table_deal_frame_ms", table.dealFrames.median());
    report("table_frame_ratio", table.dealFrames.median() / bare.median());
    report("table_frame_p99_ms", table.handFrames.percentile(0.99));
    report("table_frame_worst_ms", table.handFrames.worst());
    report("update_p99_ms", table.handUpdates.percentile(0.99));
    report("table_resident_mb", table.residentMb);
}

void benchPopups() {
    const auto openings = measurePopups();
    const auto slowest = std::ranges::max_element(openings, {}, &PopupOpening::milliseconds);
    if (slowest == openings.end()) {
        throw std::runtime_error("no pop-up opened");
    }
    // A copy is sorted, while `slowest` goes on pointing into `openings`. The list goes to stderr,
    // so that stdout holds nothing but "name value" lines; with fewer than five openings, all are
    // shown.
    auto slowestFirst = openings;
    std::ranges::sort(slowestFirst, std::greater{}, &PopupOpening::milliseconds);
    for (const auto& opening : slowestFirst | std::views::take(5)) {
        fmt::print(stderr, "  {} opens in {:.1f} ms\n", opening.kind, opening.milliseconds);
    }
    report("popup_kinds", static_cast<double>(openings.size()));
    report("popup_open_worst_ms", slowest->milliseconds);
}

// Only the program is given; the number of starts and the idle time keep the defaults of
// `StartupOptions`.
void benchStartup() {
    const auto figures = measureStartup({.client = programFolder() / "zandrel-bench-client"});
    report("first_frame_ms", figures.firstFrames.median());
    report("lobby_idle_cpu_percent", figures.lobbyIdleCpuPercent);
    report("idle_cpu_percent", figures.idleCpuPercent);
}

void benchLobby(const LobbyRestOptions& options) {
    const auto figures = measureLobbyRest(options);
    report("lobby_rest_cpu_s", figures.cpuSeconds);
    report("lobby_rest_turn_us", figures.turns.median());
    report("lobby_rest_drawn_turn_us", figures.drawnTurns.median());
    report("lobby_rest_drawn_turns", static_cast<double>(figures.drawnTurns.size()));
    // A double holds whole numbers exactly up to 2 to the 53rd. Of a 64-bit digest the shift
    // leaves 52 bits, which fit; digests that differ only in their lowest 12 bits give the same
    // figure.
    report("lobby_rest_shown_digest", static_cast<double>(figures.shownDigest >> 12));
    report("lobby_rest_worst_difference", figures.worstDifference);
}

void benchArrange() {
    const auto dealt = measureArrange(HandStyle::Dealt);
    const auto rich = measureArrange(HandStyle::Rich);
    // The larger of two percentiles, not the percentile of both sets together: 3 ms and 5 ms give
    // 5.
    report("arrange_p99_ms", std::max(dealt.p99Ms, rich.p99Ms));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parts;
    int hands = 100;
    LobbyRestOptions lobby;
    CLI::App app("The speed and size figures of the client, one \"name value\" a line.", "zandrel-bench");
    app.add_option("parts", parts, "Any of table, popups, startup, decode, arrange, lobby (default: all but lobby)")
        ->check(CLI::IsMember({"table", "popups", "startup", "decode", "arrange", "lobby"}));
    app.add_option("--hands", hands, "How many hands the table plays (default: 100)")->check(CLI::PositiveNumber);
    app.add_option("--settle", lobby.settle, "How long the lobby rests before it is measured (default: 10 s)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--rest", lobby.seconds, "How long the lobby's rest is measured (default: 60 s)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--cold", lobby.cold, "Fills the caches with other memory before each frame of the lobby measured");
    // This macro returns from `main` by itself, after a request for help as well as after a wrong
    // argument.
    CLI11_PARSE(app, argc, argv);
    if (parts.empty()) {
        parts = {"table", "popups", "startup", "decode", "arrange"};
    }

    // Flushes at each line even into a pipe or a file, so that figures already measured survive a
    // later failure. It must come before anything is written to stdout.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        // The parts run in the order given, and one named twice runs twice. They share this
        // process, so memory that an earlier part still holds counts in the table's resident
        // figure.
        for (const auto& part : parts) {
            if (part == "table") {
                benchTable(hands);
            } else if (part == "popups") {
                benchPopups();
            } else if (part == "startup") {
                benchStartup();
            } else if (part == "lobby") {
                benchLobby(lobby);
            } else if (part == "decode") {
                report("decode_records_per_s", decodeRoomRecordsPerSecond(decodeSeconds));
            } else {
                // Only "arrange" is left here, since the option's check lets no other name in. A
                // new part needs a branch of its own as well as a place in that list, or it would
                // run this one.
                benchArrange();
            }
        }
        return 0;
    } catch (const std::exception& error) {
        // The first failure ends the whole run, and the parts after it are not measured.
        fmt::print(stderr, "zandrel-bench: {}\n", error.what());
        return 1;
    }
}
