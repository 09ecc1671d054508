// What a panel scan costs the windows when the driver is slow or hangs: the
// scan's own calls (the sample, its error text, the brake lamp) and the two
// powertrain steps' analog outputs between two scans, made by the window's
// thread through the panel device's own thread, the real host and the stub
// driver answering every call after the given delay. A scan every 200 ms,
// as the program makes them, the brake lamp held on and the analog outputs
// changing at every step; the counters are the window's time per scan (the
// mean and the worst), how long the first reading took to come, and the
// share of the scans after it that read the panel.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "panel/background_device.h"
#include "panel/driver_device.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScans = 30;

// `threaded`: through the panel device's own thread, as the program does;
// otherwise the window's thread calls the driver device itself (for
// comparison: what a scan cost the window before).
void slow_driver_scans(benchmark::State& state, bool threaded) {
    const long delay_ms = state.range(0);
    const fs::path control = fs::temp_directory_path() / "velorin-slow-driver-bench.txt";
    {
        std::ofstream out(control, std::ios::trunc);
        out << "inputs 2.5 2.5 3.5 2.85 0\n";
        if (delay_ms < 0) {
            out << "hang AISample\n";
        } else {
            for (const char* f : {"AISample", "EAnalogIn", "EAnalogOut", "EDigitalOut", "GetErrorString"})
                out << "delay " << f << " " << delay_ms << "\n";
        }
    }
    setenv("VELORIN_STUB_CONTROL", control.c_str(), 1);
    for (auto _ : state) {
        velorin::DriverDevice driver(VELORIN_PANEL_HOST_PATH, VELORIN_STUB_DRIVER_PATH);
        std::optional<velorin::BackgroundDevice> background;
        if (threaded) background.emplace(driver);
        velorin::PanelDevice& device = threaded ? static_cast<velorin::PanelDevice&>(*background) : driver;
        double total_ms = 0, worst_ms = 0, first_ms = -1;
        int read = 0;
        const auto begin = Clock::now();
        for (int scan = 0; scan < kScans; ++scan) {
            const auto start = Clock::now();
            velorin::PanelSample sample;
            const int code = device.sample_inputs(sample);
            benchmark::DoNotOptimize(device.error_text(code));
            device.write_digital_line(7, true);
            device.write_analog_outputs(2.5f + 0.01f * static_cast<float>(scan), 2.5f);
            device.write_analog_outputs(2.5f + 0.02f * static_cast<float>(scan), 2.5f);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            total_ms += ms;
            worst_ms = std::max(worst_ms, ms);
            if (code == 0 && first_ms < 0) first_ms = std::chrono::duration<double, std::milli>(start - begin).count();
            if (first_ms >= 0) read += code == 0 ? 1 : 0;
            std::this_thread::sleep_until(start + std::chrono::milliseconds(200));
        }
        state.counters["scan_mean_ms"] = total_ms / kScans;
        state.counters["scan_worst_ms"] = worst_ms;
        const int after_first = first_ms < 0 ? 0 : kScans - static_cast<int>(first_ms / 200);
        state.counters["first_reading_ms"] = first_ms;
        state.counters["read_after_first"] = after_first > 0 ? static_cast<double>(read) / after_first : 0;
    }
    fs::remove(control);
}
void BM_SlowDriverScan(benchmark::State& state) { slow_driver_scans(state, true); }
void BM_SlowDriverScanOnTheWindowsThread(benchmark::State& state) { slow_driver_scans(state, false); }
// The delay of every driver call in ms; -1: the sample hangs.
BENCHMARK(BM_SlowDriverScan)->Arg(0)->Arg(150)->Arg(499)->Arg(-1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SlowDriverScanOnTheWindowsThread)->Arg(150)->Arg(499)->Arg(-1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
