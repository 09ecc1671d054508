// The largest test: 32,761 samples of all fifteen variables in virtual time.
// Goals: a sampling tick under 20 µs, the export of the full table under 2 s,
// and the resident memory with the test loaded well under 200 MB.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "largest_test.h"
#include "recording/workbook_export.h"

namespace {

namespace fs = std::filesystem;
using namespace velorin;

double peak_resident_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_SamplingTickAllFifteenCurves(benchmark::State& state) {
    auto car = std::make_unique<RecordingCar>();
    int i = 0;
    for (auto _ : state) {
        if (!car->t.principal.Muestreo_datos.enabled()) {
            state.PauseTiming();
            car = std::make_unique<RecordingCar>();  // a fresh test: the display list starts empty again
            state.ResumeTiming();
        }
        car->vary(++i);
        car->t.tick(car->t.principal.Muestreo_datos);
    }
    state.counters["lines_drawn"] = car->t.grafico.Pict1.canvas.line_count();
}
BENCHMARK(BM_SamplingTickAllFifteenCurves)->Unit(benchmark::kMicrosecond)->Iterations(32761 * 3);

// The slowest single tick while the whole test fills: growing the graph's
// display list must not stall one.
void BM_SlowestSamplingTick(benchmark::State& state) {
    double slowest_us = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto car = std::make_unique<RecordingCar>();
        state.ResumeTiming();
        for (int i = 0; car->t.principal.Muestreo_datos.enabled(); ++i) {
            car->vary(i);
            const auto start = std::chrono::steady_clock::now();
            car->t.tick(car->t.principal.Muestreo_datos);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            slowest_us = std::max(slowest_us, took.count());
        }
    }
    state.counters["slowest_tick_us"] = slowest_us;
}
BENCHMARK(BM_SlowestSamplingTick)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportFullTable(benchmark::State& state) {
    RecordingCar car;
    car.record_all();
    const fs::path out = car.folder.path / "full.xlsx";
    for (auto _ : state) {
        if (auto failure = export_test_workbook(car.t.recording, out, ',', 0)) state.SkipWithError(failure->c_str());
    }
    state.counters["rows"] = car.t.grafico.MSFlexGrid1.rows;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
    state.counters["peak_resident_MB"] = peak_resident_mb();
}
BENCHMARK(BM_ExportFullTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
