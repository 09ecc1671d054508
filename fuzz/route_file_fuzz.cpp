// Route files as any bytes a teacher's editor can leave: the parser under
// both regional separators, then the loader itself (the student route of a
// trainer, read from its data folder, table and chart redrawn). A file is
// taken whole or not at all, and every cell it fills reads as a number
// within the limits of its column.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "panel/scripted_device.h"
#include "routes/route_files.h"
#include "routes/route_table.h"
#include "models/segment_limits.h"
#include "session/program_events.h"
#include "texts/number_format.h"

using namespace velorin;

namespace {

namespace fs = std::filesystem;

struct Loader {
    fs::path folder = fs::temp_directory_path() / ("velorin-fuzz-route-" + std::to_string(getpid()));
    ScriptedDevice device;
    ScriptedDesktop desktop;
    std::unique_ptr<Trainer> trainer;

    Loader() {
        fs::create_directories(folder);
        std::ofstream(folder / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
        device.record_calls = false;
        trainer = std::make_unique<Trainer>(device, desktop, Regional{"Spanish", ','}, folder, program_events());
        start_up(*trainer);
    }
    ~Loader() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void check_parsed(std::string_view bytes, char sep) {
    const ParsedRoute route = parse_route_text(bytes, sep);
    if (route.segments.size() > static_cast<size_t>(kMaxFileSegments)) std::abort();
    if (route.problem && route.problem->line < 1) std::abort();
    // Every cell it fills reads as a number that a road segment can have.
    for (const RouteRecord& r : route.segments) {
        const std::pair<const std::string*, int> cells[] = {
            {&r.gradient, kGradientColumn}, {&r.speed, kSpeedColumn}, {&r.time, kTimeColumn}};
        for (const auto& [cell, column] : cells) {
            if (cell->empty()) continue;
            const auto value = parse_number(*cell, sep);
            if (!value || !within_segment_limits(column, *value)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Loader loader;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_parsed(bytes, '.');
    check_parsed(bytes, ',');

    // The code page conversion loses nothing that the code page has.
    const std::string utf8 = cp1252_to_utf8(bytes);
    const auto back = utf8_to_cp1252(utf8);
    if (!back || *back != bytes) std::abort();

    Trainer& t = *loader.trainer;
    const std::string rows_before = t.tabla_recorrido.N_tramos.caption;
    const int grid_rows_before = route_grid(t).rows;
    std::ofstream(loader.folder / kStudentRouteFileName, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                                                 static_cast<std::streamsize>(size));
    loader.desktop.requests.clear();
    const bool loaded = parse_route_text(bytes, ',').problem == std::nullopt;
    open_route_choice(t, kStudentRouteChoice);
    const ui::Grid& grid = route_grid(t);
    if (loaded) {
        if (t.tabla_recorrido.N_tramos.caption != std::to_string(grid.rows - 1)) std::abort();
    } else if (t.tabla_recorrido.N_tramos.caption != rows_before || grid.rows != grid_rows_before ||
               loader.desktop.requests.empty()) {
        std::abort();  // a file that cannot be used changes nothing and says why
    }
    return 0;
}
