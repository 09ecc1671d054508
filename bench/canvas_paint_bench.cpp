// Cost of painting in Qt: the dashboard's canvases after a clear, as every
// panel scan causes, the graph of the largest test from cold (a new
// window, or the print), and the dashed curves of the same test compared
// with it, at the pictures' own pixel sizes.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/canvas_painter.h"
#include "largest_test.h"
#include "panel/scripted_device.h"
#include "app/window_writers.h"
#include "recording/comparison.h"
#include "recording/workbook_export.h"
#include "session/program_events.h"
#include "workbook_reader/xlsx_reader.h"

namespace {

using namespace velorin;

void BM_DashboardCanvasesFullRepaint(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("velorin-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "NIVELES.txt") << "4400,45,0\r\n";
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer t(device, desktop, {"Spanish", ','}, folder, program_events());
    start_up(t);
    t.s.power_demand_w = 60000;  // about 120 power-bar lines in four colours
    draw_dashboard(t);
    write_pending_displays(t);  // as a look before painting
    const ui::Picture* pictures[] = {&t.principal.Reloj_bateria, &t.principal.Reloj_deposito, &t.principal.Picture_Kw};
    int primitives = 0;
    for (const ui::Picture* p : pictures) primitives += p->canvas.line_count();
    std::vector<QImage> images;
    for (const ui::Picture* p : pictures)
        images.emplace_back(std::max(1, p->rect.width / 15), std::max(1, p->rect.height / 15), QImage::Format_RGB32);
    for (auto _ : state) {
        for (size_t i = 0; i < images.size(); ++i) {
            QPainter painter(&images[i]);
            painter.fillRect(images[i].rect(), Qt::black);
            gui::paint_canvas(painter, pictures[i]->canvas, QRectF(images[i].rect()));
        }
    }
    state.counters["lines"] = primitives;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DashboardCanvasesFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_FullTestGraphFromCold(benchmark::State& state) {
    RecordingCar car;
    car.record_all();
    const ui::Picture& graph = car.t.grafico.Pict1;
    for (auto _ : state) {
        QImage image(std::max(1, graph.rect.width / 15), std::max(1, graph.rect.height / 15), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        gui::paint_canvas(painter, graph.canvas, QRectF(image.rect()));
    }
    state.counters["lines"] = graph.canvas.line_count();
}
BENCHMARK(BM_FullTestGraphFromCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// What Comparar adds to the window's freeze after reading the file: the
// overlay of the largest test's own workbook painted over its graph.
void BM_ComparedLargestTestFromCold(benchmark::State& state) {
    RecordingCar car;
    car.record_all();
    const XlsxReader reader;
    car.t.workbook_reader = &reader;
    const std::filesystem::path file = car.folder.path / "largest.xlsx";
    if (auto failure = export_test_workbook(car.t.recording, file, ',', 0)) state.SkipWithError(failure->c_str());
    car.desktop.dialog_results = {file.string()};
    grafico_Comparar_Click(car.t);
    const ui::Picture& graph = car.t.grafico.Pict1;
    for (auto _ : state) {
        QImage image(std::max(1, graph.rect.width / 15), std::max(1, graph.rect.height / 15), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        gui::paint_canvas(painter, graph.overlay, QRectF(image.rect()));
    }
    state.counters["lines"] = graph.overlay.line_count();
}
BENCHMARK(BM_ComparedLargestTestFromCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of a resize or a zoom of the data window: the largest test's graph
// painted from cold at the zoom (in percent), as the window paints it into
// its backing store (an image that outlives the frame).
void BM_FullTestGraphZoomed(benchmark::State& state) {
    RecordingCar car;
    car.record_all();
    const ui::Picture& graph = car.t.grafico.Pict1;
    const double zoom = static_cast<double>(state.range(0)) / 100;
    QImage image(static_cast<int>(std::max(1, graph.rect.width / 15) * zoom),
                 static_cast<int>(std::max(1, graph.rect.height / 15) * zoom), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        gui::paint_canvas(painter, graph.canvas, QRectF(image.rect()), zoom, 0, zoom);
    }
}
BENCHMARK(BM_FullTestGraphZoomed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(94)->Arg(100)->Arg(110)->Arg(125)->Arg(150)->Arg(200)->Arg(300)->Arg(400);

// The largest test's graph as the screen shows it at a lab PC's first zoom,
// at zoom 1 and 1.5 and as it is printed (antialiased, four times over),
// written as PNG files into `folder`, so that two builds' pictures can be
// compared pixel by pixel.
int write_pictures(const std::filesystem::path& folder) {
    RecordingCar car;
    car.record_all();
    const ui::Picture& graph = car.t.grafico.Pict1;
    struct Look {
        const char* name;
        double scale;
        bool antialiased;
    };
    for (const Look& look : {Look{"lab_pc", 0.94, false}, Look{"screen", 1, false}, Look{"zoomed", 1.5, false},
                             Look{"printed", 4, true}}) {
        QImage image(static_cast<int>(std::max(1, graph.rect.width / 15) * look.scale),
                     static_cast<int>(std::max(1, graph.rect.height / 15) * look.scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, look.antialiased);
            gui::paint_canvas(painter, graph.canvas, QRectF(image.rect()), look.scale, 0, look.scale);
        }
        const std::filesystem::path file = folder / (std::string(look.name) + ".png");
        if (!image.save(QString::fromStdString(file.string()))) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string write_option = "--write-pictures=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with(write_option))
            return write_pictures(std::string(argv[i]).substr(write_option.size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
