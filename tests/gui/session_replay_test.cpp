// A lesson given in the windows, on the on-screen panel with real key and
// mouse events, replayed by velorin-sim from its session log: the replay
// must be the lesson itself, tick for tick, down to the exported workbook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/locale_regional.h"
#include "gui/instructor_panel.h"
#include "gui/live_program.h"
#include "support/run_process.h"
#include "support/trainer_fixture.h"
#include "support/read_workbook.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

using testing::read_whole_file;

// The first line where two texts differ, for a readable failure.
std::string first_difference(const std::string& a, const std::string& b) {
    std::istringstream in_a(a), in_b(b);
    std::string line_a, line_b;
    for (int n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(in_a, line_a));
        const bool more_b = static_cast<bool>(std::getline(in_b, line_b));
        if (!more_a && !more_b) return "no difference";
        if (!more_a || !more_b || line_a != line_b)
            return "line " + std::to_string(n) + ":\n  windows: " + (more_a ? line_a : "<end>") +
                   "\n  replay:  " + (more_b ? line_b : "<end>");
    }
}

struct Lesson : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("velorin-lesson-" + std::to_string(std::random_device{}()));
    fs::path data = root / "data";

    void SetUp() override {
        fs::create_directories(root);
        fs::copy(VELORIN_DATA_DIR, data, fs::copy_options::recursive);
        std::ofstream(data / "NIVELES.txt", std::ios::binary) << "3000,30,0\r\n";
    }
    void TearDown() override { fs::remove_all(root); }
};

// Long enough for a scan (and a tap held for it) to see every change.
constexpr int kScanWaitMs = 450;

void key(QWidget& w, Qt::Key k, int held_ms = kScanWaitMs) {
    QTest::keyPress(&w, k);
    QTest::qWait(held_ms);
    QTest::keyRelease(&w, k);
    QTest::qWait(kScanWaitMs);
}

template <typename T>
T* control(GuiHost& host, const char* window, const char* name) {
    ModelWindow* w = host.window(window);
    EXPECT_TRUE(w && w->isVisible()) << window;
    T* c = w ? w->findChild<T*>(name) : nullptr;
    EXPECT_TRUE(c) << window << "." << name;
    return c;
}

void click(GuiHost& host, const char* window, const char* name) {
    if (auto* button = control<QWidget>(host, window, name)) QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(100);
}

QWidget* top_level(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Answers whatever message box stands open, as the user would, with Enter.
void answer_messages() {
    while (QWidget* box = top_level("MessageBox")) {
        QTest::keyClick(box, Qt::Key_Return);
        QTest::qWait(50);
    }
}

TEST_F(Lesson, ItsReplayGivesTheSameTraceAndTheSameWorkbook) {
    InstructorPanel panel;
    std::ofstream trace(root / "windows_trace.csv", std::ios::binary);
    LiveProgram program(panel, regional_settings(std::nullopt), data, 96.0, &trace);
    program.start();
    GuiHost& host = program.host();
    const SimulationState& s = program.trainer().s;
    panel.show();

    // Power on: three presses of the power button, the brake held at the third.
    key(panel, Qt::Key_Return);
    key(panel, Qt::Key_Return);
    QTest::keyPress(&panel, Qt::Key_Space);
    key(panel, Qt::Key_Return);
    QTest::keyRelease(&panel, Qt::Key_Space);
    QTest::qWait(kScanWaitMs);
    ASSERT_TRUE(s.vehicle_ready) << "state " << static_cast<int>(s.ignition_state);

    // Drive off in D, then stop with the brake.
    QTest::keyPress(&panel, Qt::Key_Space);
    key(panel, Qt::Key_D);
    QTest::keyRelease(&panel, Qt::Key_Space);
    key(panel, Qt::Key_Up, 100);
    key(panel, Qt::Key_Up, 100);
    QTest::qWait(1500);
    EXPECT_GT(s.speed_kmh, 0);
    key(panel, Qt::Key_Home, 100);
    QTest::keyPress(&panel, Qt::Key_Space);
    QTest::qWait(3000);
    QTest::keyRelease(&panel, Qt::Key_Space);
    QTest::qWait(kScanWaitMs);

    // A test of two variables over two seconds, recorded and exported.
    click(host, "Principal", "Programar_ensayo");
    click(host, "Ensayo", "Velocidad");
    click(host, "Ensayo", "Carga_bateria");
    if (auto* duration = control<QLineEdit>(host, "Ensayo", "Duracion_muestreo")) {
        QTest::keyClick(duration, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(duration, "2");
    }
    click(host, "Ensayo", "Command1");
    answer_messages();
    click(host, "Principal", "Grabar_pausa_datos");
    QTest::qWait(2800);
    click(host, "Principal", "Ver_datos_ensayo");
    click(host, "grafico", "Command1");
    QWidget* dialog = top_level("FileDialog");
    ASSERT_TRUE(dialog) << "the export asks for a file name";
    const fs::path workbook = root / "lesson.xlsx";
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    QTest::keyClicks(name, QString::fromStdString(workbook.string()));
    QTest::keyClick(name, Qt::Key_Return);
    QTest::qWait(200);
    answer_messages();
    ASSERT_TRUE(fs::exists(workbook));
    if (ModelWindow* grafico = host.window("grafico")) grafico->close();
    QTest::qWait(100);

    // Route 1, started and driven for a while.
    click(host, "Principal", "Command3");
    click(host, "Programar_recorrido", "Command7");
    click(host, "Tabla_recorrido", "Command1");
    click(host, "Seleccion_recorridos", "Label1");
    answer_messages();
    click(host, "Tabla_recorrido", "Command3");
    click(host, "Programar_recorrido", "Command_StartRecorrido");
    answer_messages();
    EXPECT_TRUE(s.route_running);
    QTest::qWait(2500);
    click(host, "Principal", "Finalizar");
    answer_messages();
    ASSERT_TRUE(program.trainer().finished());
    trace.close();

    const fs::path log = program.log().path();
    ASSERT_TRUE(fs::exists(log));
    // The replay reads the routes from its own copy of the data folder.
    const fs::path replay = root / "replay";
    fs::copy(VELORIN_DATA_DIR, replay, fs::copy_options::recursive);
    const int status = testing::run_process({VELORIN_SIM_PATH, "--replay", log.string(), "--data-dir", replay.string(),
                                             "--trace", (root / "replay_trace.csv").string()},
                                            (root / "sim_errors.txt").string());
    ASSERT_EQ(status, 0) << read_whole_file(root / "sim_errors.txt") << "\n" << read_whole_file(log);

    const std::string windows_trace = read_whole_file(root / "windows_trace.csv");
    const std::string replay_trace = read_whole_file(root / "replay_trace.csv");
    EXPECT_GT(std::count(windows_trace.begin(), windows_trace.end(), '\n'), 100);
    EXPECT_EQ(windows_trace == replay_trace, true) << first_difference(windows_trace, replay_trace);

    // The replay's workbook lands in its own folder, under the session's name.
    const fs::path replayed_workbook = replay / workbook.filename();
    ASSERT_TRUE(fs::exists(replayed_workbook));
    auto windows_cells = testing::read_workbook(workbook, root);
    auto replay_cells = testing::read_workbook(replayed_workbook, root);
    // A1 holds the test's date: the replay's clock runs from the log's start,
    // kept to the millisecond, so it reads what the lesson's clock read.
    EXPECT_TRUE(windows_cells["A1"].starts_with("s 'Fecha del ensayo: ")) << windows_cells["A1"];
    EXPECT_GT(windows_cells.size(), 10U);
    EXPECT_EQ(windows_cells, replay_cells);
    EXPECT_EQ(read_whole_file(replay / "NIVELES.txt"), read_whole_file(data / "NIVELES.txt"));
}

}  // namespace
}  // namespace velorin::gui
