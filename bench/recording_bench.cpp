// The largest test: 32,761 samples of all fifteen variables in virtual time.
// Goals: a sampling tick under 20 µs, the export of the full table under 2 s,
// and the resident memory with the test loaded well under 200 MB.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "panel/power_states.h"
#include "panel/scripted_device.h"
#include "recording/workbook_export.h"

namespace {

namespace fs = std::filesystem;
using namespace velorin;

struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("velorin-recording-bench-" + std::to_string(std::random_device{}()));
    BenchFolder() {
        fs::create_directories(path);
        std::ofstream(path / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    }
    ~BenchFolder() { fs::remove_all(path); }
};

// A Ready car with a full test armed and recording, all boxes ticked.
struct RecordingCar {
    BenchFolder folder;
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer t{device, desktop, {"Spanish", ','}, folder.path};
    RecordingCar() {
        device.record_calls = false;
        start_up(t);
        go_to_ready(t);
        t.s.gear = "D";
        arm();
    }
    void arm() {
        t.click("Principal.Programar_ensayo");
        for (ui::Control* c : t.ensayo.controls())
            if (c->kind == ui::Kind::CheckBox) t.set_check("Ensayo." + c->name, true);
        t.set_text("Ensayo.Duracion_muestreo", "16380,5");
        t.click("Ensayo.Command1");
        t.click("Principal.Grabar_pausa_datos");
    }
    // Values that move, so every cell is formatted anew.
    void vary(int i) {
        t.s.speed_kmh = static_cast<float>(i % 200) + 0.25f;
        t.s.battery_current_a = static_cast<float>(i % 400) - 200.5f;
        t.s.mg2_torque = static_cast<float>(i % 300) - 150;
        t.s.distance_m = static_cast<float>(i) * 3.7f;
    }
    void record_all() {
        for (int i = 0; t.principal.Muestreo_datos.enabled; ++i) {
            vary(i);
            t.tick(t.principal.Muestreo_datos);
        }
    }
};

double peak_resident_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_SamplingTickAllFifteenCurves(benchmark::State& state) {
    auto car = std::make_unique<RecordingCar>();
    int i = 0;
    for (auto _ : state) {
        if (!car->t.principal.Muestreo_datos.enabled) {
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

void BM_ExportFullTable(benchmark::State& state) {
    RecordingCar car;
    car.record_all();
    const fs::path out = car.folder.path / "full.xlsx";
    for (auto _ : state) {
        if (auto failure = export_test_table(car.t.grafico.MSFlexGrid1, out, ',', 0)) state.SkipWithError(failure->c_str());
    }
    state.counters["rows"] = car.t.grafico.MSFlexGrid1.rows;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
    state.counters["peak_resident_MB"] = peak_resident_mb();
}
BENCHMARK(BM_ExportFullTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
