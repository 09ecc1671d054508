// Files far larger than any the program writes, as a junk download saved
// over them leaves them: a 100 MB route file of commas and a 100 MB levels
// file without a line break. Goals: each is refused (or read for its first
// line) in under 50 ms and with under 10 MB of extra memory.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "app/levels_file.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "panel/scripted_device.h"
#include "routes/route_files.h"

namespace {

namespace fs = std::filesystem;
using namespace velorin;

constexpr std::size_t kHugeBytes = 100u * 1000 * 1000;

void write_repeated(const fs::path& file, char byte, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(1 << 20, byte);
    for (std::size_t left = size; left > 0; left -= std::min(left, block.size()))
        out.write(block.data(), static_cast<std::streamsize>(std::min(left, block.size())));
}

// A data folder whose route 1 is the huge one, with a huge levels file
// beside its own (which start-up would set aside as damaged).
struct HostileFolder {
    fs::path path = fs::temp_directory_path() / ("velorin-hostile-bench-" + std::to_string(std::random_device{}()));
    fs::path huge_levels = path / "huge-levels.txt";
    HostileFolder() {
        fs::create_directories(path);
        std::ofstream(path / kLevelsFileName, std::ios::binary) << "4400,45,0\r\n";
        write_repeated(path / "Recorrido1.txt", ',', kHugeBytes);
        write_repeated(huge_levels, '4', kHugeBytes);
    }
    ~HostileFolder() { fs::remove_all(path); }
};

HostileFolder& folder() {
    static HostileFolder f;
    return f;
}

long status_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// The resident memory `work` adds at its peak, in MB: measured in a child
// process whose peak is first reset to what it holds, so that nothing the
// benchmark process did before counts.
double extra_peak_mb(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        std::ofstream("/proc/self/clear_refs") << "5";  // VmHWM := VmRSS
        const long before = status_kib("VmRSS:");
        work();
        const long extra = status_kib("VmHWM:") - before;
        const bool sent = write(channel[1], &extra, sizeof extra) == static_cast<ssize_t>(sizeof extra);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    long extra = -1;
    if (read(channel[0], &extra, sizeof extra) != static_cast<ssize_t>(sizeof extra)) extra = -1;
    close(channel[0]);
    waitpid(pid, nullptr, 0);
    return static_cast<double>(extra) / 1024;
}

void BM_RefuseA100MbRouteFile(benchmark::State& state) {
    HostileFolder& f = folder();
    ScriptedDevice device;
    device.record_calls = false;
    ScriptedDesktop desktop;
    Trainer t(device, desktop, {"Spanish", ','}, f.path);
    start_up(t);
    for (auto _ : state) {
        desktop.requests.clear();
        open_route_choice(t, 1);
    }
    if (desktop.requests.empty()) state.SkipWithError("the huge route file was not refused");
    state.counters["extra_peak_MB"] = extra_peak_mb([&] { open_route_choice(t, 1); });
}
BENCHMARK(BM_RefuseA100MbRouteFile)->Unit(benchmark::kMicrosecond);

void BM_ReadA100MbLevelsFileWithoutALineBreak(benchmark::State& state) {
    const fs::path file = folder().huge_levels;
    for (auto _ : state) {
        if (read_levels_file(file).problem != LevelsProblem::NotThreeNumbers)
            state.SkipWithError("the huge levels file was not refused");
    }
    state.counters["extra_peak_MB"] = extra_peak_mb([&] { benchmark::DoNotOptimize(read_levels_file(file)); });
}
BENCHMARK(BM_ReadA100MbLevelsFileWithoutALineBreak)->Unit(benchmark::kMicrosecond);

// The largest route file taken in, all commas: reading stops at the first
// item of a 20th segment.
void BM_ParseA64KibFileOfCommas(benchmark::State& state) {
    const std::string commas(64 * 1024, ',');
    for (auto _ : state) benchmark::DoNotOptimize(parse_route_text(commas, ','));
    state.counters["extra_peak_MB"] = extra_peak_mb([&] { benchmark::DoNotOptimize(parse_route_text(commas, ',')); });
}
BENCHMARK(BM_ParseA64KibFileOfCommas)->Unit(benchmark::kMicrosecond);

}  // namespace
