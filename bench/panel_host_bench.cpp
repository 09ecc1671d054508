// One panel scan's driver traffic through velorin-panel-host: the sample of
// the four inputs and the error text the scan fetches after it, each a
// round trip to the host process, with the stub driver answering at once.

#include <benchmark/benchmark.h>

#include "panel/driver_device.h"

namespace {

void BM_PanelScanThroughHost(benchmark::State& state) {
    velorin::DriverDevice device(VELORIN_PANEL_HOST_PATH, VELORIN_STUB_DRIVER_PATH);
    if (!device.loaded()) {
        state.SkipWithError(device.load_error().c_str());
        return;
    }
    velorin::PanelSample sample;
    for (auto _ : state) {
        const int code = device.sample_inputs(sample);
        benchmark::DoNotOptimize(device.error_text(code));
        benchmark::DoNotOptimize(sample);
    }
}
BENCHMARK(BM_PanelScanThroughHost)->Unit(benchmark::kMicrosecond);

}  // namespace
