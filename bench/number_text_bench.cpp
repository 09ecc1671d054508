// The texts of numbers: the nine-digit text of the trace's floats, the
// format patterns of the captions, and one trace row.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "app/scripted_desktop.h"
#include "app/trainer.h"
#include "largest_test.h"
#include "sim/rounding.h"
#include "texts/round_trip_text.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"
#include "session/trace.h"
#include "texts/number_format.h"

namespace {

using namespace velorin;

// Figures of the size a drive shows: speeds, revolutions, currents, levels.
std::vector<float> drive_figures() {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> figure(-6000, 6000);
    std::vector<float> figures(4096);
    for (float& f : figures) f = figure(random) / static_cast<float>(1 << (random() % 12));
    return figures;
}

void BM_RoundTripText(benchmark::State& state) {
    const std::vector<float> figures = drive_figures();
    std::array<char, kRoundTripTextSize> text{};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write_round_trip_text(figures[i++ % figures.size()], text.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundTripText);

// A caption built again over its old text, as the displays do.
void BM_FormatNumberCaption(benchmark::State& state) {
    const std::vector<float> figures = drive_figures();
    constexpr NumberPattern patterns[] = {NumberPattern("##0.0"), NumberPattern("#####0"), NumberPattern("###0.00")};
    std::string caption;
    size_t i = 0;
    for (auto _ : state) {
        format_number(caption, figures[i % figures.size()], patterns[i % 3], ',');
        benchmark::DoNotOptimize(caption.data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberCaption);

void BM_NumberText(benchmark::State& state) {
    const std::vector<float> figures = drive_figures();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(number_text(figures[i++ % figures.size()], ','));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

// Takes the rows and keeps nothing, so the row itself is measured.
struct Discard : std::streambuf {
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

// A row after every step of a drive: a few figures change, the rest repeat.
void BM_TraceRow(benchmark::State& state) {
    BenchFolder folder;
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer t{device, desktop, {"Spanish", ','}, folder.path, program_events()};
    t.s.gear = Gear::D;
    t.s.battery_wh = 2640;
    t.s.fuel_litres = 45;
    Discard discard;
    std::ostream out(&discard);
    TraceWriter writer(out);
    const std::array<bool, 16> lamps{};
    int64_t t_ms = 0;
    for (auto _ : state) {
        t.s.speed_kmh += 0.0137f;
        t.s.speed_ms = t.s.speed_kmh / 3.6f;
        t.s.distance_m += t.s.speed_ms * 0.1f;
        t.s.mg2_rpm = t.s.speed_kmh * 41.3f;
        t.s.battery_wh -= 0.0021f;
        t.s.elapsed_time_s += 0.1f;
        writer.write_row(t_ms += 100, "step", t, lamps);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceRow);

}  // namespace
