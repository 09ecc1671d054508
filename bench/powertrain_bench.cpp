// Speed of the run-time loop: powertrain steps and panel scans on one core,
// and velorin-sim's wall time for an hour of driving with and without trace.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/panel_scan.h"
#include "app/powertrain_timer.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "cli/sim_runner.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"
#include "sim/powertrain.h"

namespace {

namespace fs = std::filesystem;
using namespace velorin;

// A data folder with a random suffix, so that two runs at once are unlikely to share one. It holds
// a levels file from construction on and is deleted with all its contents at the end of its scope.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("velorin-bench-" + std::to_string(std::random_device{}()));
    Folder() {
        fs::create_directories(path);
        std::ofstream(path / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    }
    ~Folder() { fs::remove_all(path); }
};

// A car driving in D at a steady pedal.
struct DrivingCar {
    // Declared before the trainer, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlasts the trainer.
    Folder folder;
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer t{device, desktop, {"Spanish", ','}, folder.path, program_events()};
    DrivingCar() {
        device.record_calls = false;
        start_up(t);
        t.s.ignition_state = PowerState::Ready;
        t.s.vehicle_ready = true;
        t.s.gear = Gear::D;
        t.s.accel_pedal = 90;
        t.s.battery_percent = 60;
        // 60 % of 4400, the first figure in NIVELES.txt, is 2640, so the two battery fields agree.
        t.s.battery_wh = 2640;
        device.inputs = {{2.5f, 2.5f, 3.675f, 2.85f}, 0};
    }
};

void BM_PowertrainStep(benchmark::State& state) {
    DrivingCar car;
    for (auto _ : state) {
        powertrain_step(car.t);
        // Dropping back to 30 once past 120 keeps the car moving through a range of speeds,
        // however many iterations the library chooses.
        if (car.t.s.speed_kmh > 120) car.t.s.speed_kmh = 30;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PowertrainStep);

// The core alone: the same car's state, no panel and no displays.
void BM_PowertrainCore(benchmark::State& state) {
    DrivingCar car;
    // A copy, so the ticks change only this state and leave the trainer's own as it was.
    SimulationState s = car.t.s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(powertrain_tick(s, 0.1));
        if (s.speed_kmh > 120) s.speed_kmh = 30;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PowertrainCore);

void BM_PanelScan(benchmark::State& state) {
    DrivingCar car;
    for (auto _ : state) panel_scan(car.t);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelScan);

// One hour of driving: Ready, D, then an hour of pedal changes and hills.
std::string hour_scenario() {
    std::ostringstream s;
    s << "0 panel 2.5 2.5 2.85 2.85 0\n1000 panel 2.5 2.5 2.85 2.85 2\n1200 panel 2.5 2.5 2.85 2.85 0\n"
         "1600 panel 2.5 2.5 2.85 2.85 2\n1800 panel 2.5 2.5 2.85 2.85 0\n2200 panel 2.5 2.5 2.85 4.5 0\n"
         "2400 panel 2.5 2.5 2.85 4.5 2\n2600 panel 2.5 2.5 2.85 4.5 0\n2800 click Principal.Command4\n"
         "3000 panel 1.0 1.5 2.85 4.5 0\n3200 panel 2.5 2.5 2.85 4.5 0\n";
    // Each pair fills the third and fourth figures of a panel line.
    const char* pedals[] = {"3.9 2.85", "4.5 2.85", "3.3 2.85", "2.85 2.85", "2.85 3.6"};
    int n = 0;
    // 180 passes, 20 s apart, the last at 3584000 ms. Pedals repeat every 5 passes and slopes
    // every 7, so a combination returns only after 35. Pass 8, at 164000 ms, gives "2.85 2.85" and
    // slope 8 % 7 - 3 = -2.
    for (int64_t t = 4000; t < 3'603'000; t += 20000, ++n) {
        s << t << " panel 2.5 2.5 " << pedals[n % 5] << " 0\n";
        s << t << " scroll Valores.HScroll1 " << (n % 7) - 3 << "\n";
    }
    s << "3603000 end\n";
    return s.str();
}

void BM_HourOfDriving(benchmark::State& state) {
    const bool with_trace = state.range(0) != 0;
    Folder folder;
    const fs::path scenario = folder.path / "hour.txt";
    // The temporary stream closes at the end of the statement, so the scenario is complete on disk
    // before the first run.
    std::ofstream(scenario) << hour_scenario();
    SimOptions options;
    options.data_dir = folder.path.string();
    options.scenario = scenario.string();
    options.messages = (folder.path / "messages.txt").string();
    if (with_trace) options.trace = (folder.path / "trace.csv").string();
    std::ostringstream errors;
    for (auto _ : state) {
        // Written again inside the timed loop, so that each run starts from the same levels even
        // if the one before changed them.
        std::ofstream(folder.path / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
        if (run_sim(options, errors) != 0) state.SkipWithError(errors.str().c_str());
    }
}
BENCHMARK(BM_HourOfDriving)->Arg(0)->Arg(1)->ArgNames({"trace"})->Unit(benchmark::kMillisecond);

}  // namespace
