// Files far larger than any the program writes, as a junk download saved
// over them leaves them: a 100 MB route file of commas and a 100 MB levels
// file without a line break. Goals: each is refused (or read for its first
// line) in under 50 ms and with under 10 MB of extra memory.
//
// Then the files Comparar is handed: the largest test's own workbook
// (goal: under 150 ms and 30 MB more for the comparison shown), and the
// workbooks and CSV files built to exhaust a reader (goal: any file under
// 100 MB read or refused in under 2 s and 200 MB).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <zip.h>

#include "app/levels_file.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "largest_test.h"
#include "panel/scripted_device.h"
#include "recording/comparison.h"
#include "recording/csv_export.h"
#include "recording/earlier_recording.h"
#include "recording/workbook_export.h"
#include "routes/route_files.h"
#include "session/program_events.h"
#include "workbook_reader/xlsx_reader.h"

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
// benchmark process did before counts; the memory malloc kept from freed
// blocks goes back first, so that `work` cannot reuse it unseen.
double extra_peak_mb(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        malloc_trim(0);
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
    Trainer t(device, desktop, {"Spanish", ','}, f.path, program_events());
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

// The largest test's own workbook (or CSV) compared through Comparar and its
// open dialog, drawn dashed over the same test: what the class waits for.
void BM_CompareWithTheLargestTests(benchmark::State& state) {
    RecordingCar car;
    car.record_all();
    const XlsxReader reader;
    car.t.workbook_reader = &reader;
    const bool csv = state.range(0) == 1;
    state.SetLabel(csv ? "csv" : "workbook");
    const fs::path file = car.folder.path / (csv ? "largest.csv" : "largest.xlsx");
    const auto failure = csv ? export_test_csv(car.t.recording, file, ',', 0)
                             : export_test_workbook(car.t.recording, file, ',', 0);
    if (failure) state.SkipWithError(failure->c_str());
    auto compare = [&] {
        if (car.t.grafico.comparison) grafico_Comparar_Click(car.t);  // removes the one shown
        car.desktop.dialog_results = {file.string()};
        grafico_Comparar_Click(car.t);
    };
    for (auto _ : state) compare();
    if (!car.t.grafico.comparison) state.SkipWithError("the largest test's file was refused");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    state.counters["dashes"] = car.t.grafico.Pict1.overlay.line_count();
    car.t.grafico.comparison.reset();
    car.t.grafico.Pict1.overlay.clear();
    state.counters["extra_peak_MB"] = extra_peak_mb(compare);
}
BENCHMARK(BM_CompareWithTheLargestTests)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A workbook of one sheet with the given XML and shared strings.
void write_workbook(const fs::path& path, const std::string& sheet, const std::string& shared_strings) {
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    auto add = [&](const char* name, const std::string& content) {
        zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    };
    add("xl/workbook.xml", "<workbook><sheets><sheet r:id=\"rId1\"/></sheets></workbook>");
    add("xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    add("xl/worksheets/sheet1.xml", sheet);
    if (!shared_strings.empty()) add("xl/sharedStrings.xml", shared_strings);
    zipClose(zip, nullptr);
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string sheet_of(const std::string& content) {
    return "<worksheet><sheetData>" + content + "</sheetData></worksheet>";
}

std::string attributes(int count) {
    std::string row = "<row";
    for (int i = 0; i < count; ++i) row += " a" + std::to_string(i) + "=\"1\"";
    return row + "/>";
}

std::string rows_of_shared_cells(int cells) {
    std::string rows;
    for (int r = 6; cells > 0; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < kStoredTestColumns && cells > 0; ++c, --cells) rows += "<c t=\"s\"><v>0</v></c>";
        rows += "</row>";
    }
    return rows;
}

// The hostile files, each written once: the faults earlier readers met.
struct HostileComparisonFile {
    const char* name;
    std::function<void(const fs::path&)> write;
};
const HostileComparisonFile kHostileComparisonFiles[] = {
    {"cell_before_any_row.xlsx", [](const fs::path& p) { write_workbook(p, sheet_of("<c r=\"A1\"><v>1</v></c>"), {}); }},
    {"200k_attributes_on_a_row.xlsx", [](const fs::path& p) { write_workbook(p, sheet_of(attributes(200'000)), {}); }},
    {"1M_attributes_on_a_row.xlsx", [](const fs::path& p) { write_workbook(p, sheet_of(attributes(1'000'000)), {}); }},
    {"100MB_shared_string_40_cells.xlsx",
     [](const fs::path& p) {
         write_workbook(p, sheet_of(rows_of_shared_cells(40)), "<sst><si><t>" + std::string(100u << 20, 'x') + "</t></si></sst>");
     }},
    {"100MB_shared_string_524k_cells.xlsx",
     [](const fs::path& p) {
         write_workbook(p, sheet_of(rows_of_shared_cells(524'176)),
                        "<sst><si><t>" + std::string(100u << 20, 'x') + "</t></si></sst>");
     }},
    {"4KB_shared_string_524k_cells.xlsx",
     [](const fs::path& p) {
         write_workbook(p, sheet_of(rows_of_shared_cells(524'176)), "<sst><si><t>" + std::string(4000, 'x') + "</t></si></sst>");
     }},
    {"5M_nested_elements.xlsx",
     [](const fs::path& p) { write_workbook(p, sheet_of(repeated("<x>", 5'000'000) + repeated("</x>", 5'000'000)), {}); }},
    // Read to its end: the most a part may inflate to, all of it scanned.
    {"60MB_of_empty_cells.xlsx",
     [](const fs::path& p) { write_workbook(p, sheet_of("<row>" + repeated("<c/>", 15u << 20) + "</row>"), {}); }},
    {"64MB_of_commas.csv", [](const fs::path& p) { write_repeated(p, ',', 64u << 20); }},
    {"64MB_quoted_field.csv", [](const fs::path& p) { write_repeated(p, '"', 1); std::ofstream(p, std::ios::app) << std::string((64u << 20) - 2, 'x'); }},
};

void BM_HostileComparisonFile(benchmark::State& state) {
    const HostileComparisonFile& hostile = kHostileComparisonFiles[state.range(0)];
    state.SetLabel(hostile.name);
    const fs::path file = folder().path / hostile.name;
    if (!fs::exists(file)) hostile.write(file);
    ScriptedDevice device;
    device.record_calls = false;
    ScriptedDesktop desktop;
    Trainer t(device, desktop, {"Spanish", ','}, folder().path, program_events());
    const XlsxReader reader;
    t.workbook_reader = &reader;
    std::string problem;
    for (auto _ : state) problem = read_stored_test(t, file).problem.value_or("");
    if (problem.empty()) state.SkipWithError("the hostile file was taken");
    state.SetLabel(std::string(hostile.name) + ": " + problem);
    state.counters["file_KB"] = static_cast<double>(fs::file_size(file)) / 1e3;
    state.counters["extra_peak_MB"] = extra_peak_mb([&] { benchmark::DoNotOptimize(read_stored_test(t, file)); });
}
BENCHMARK(BM_HostileComparisonFile)
    ->DenseRange(0, std::size(kHostileComparisonFiles) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
