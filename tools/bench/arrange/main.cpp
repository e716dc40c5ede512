/*
 * Registers one benchmark for each hand style and reports its figures as counters. One iteration
 * is enough, as it already times 10,000 hands; the benchmark's own time also includes generating
 * them.
 */
#include "tools/bench/arrange/ArrangeTiming.h"

#include <benchmark/benchmark.h>

namespace {

using zandrel::bench::HandStyle;

void arrange(benchmark::State& state, HandStyle style) {
    while (state.KeepRunning()) {
        const auto timing = zandrel::bench::measureArrange(style);
        state.counters["median_ms"] = timing.medianMs;
        state.counters["p99_ms"] = timing.p99Ms;
        state.counters["worst_ms"] = timing.worstMs;
    }
}

BENCHMARK_CAPTURE(arrange, dealt, HandStyle::Dealt)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrange, rich, HandStyle::Rich)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
