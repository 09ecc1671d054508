/*
 * Records one very long test and checks what the data window makes of it: the table view, its
 * column widths, cell selection, saving the graph as PDF, and the memory used. The suite's set-up
 * drives the trainer through the recording once, and the tests share the result through static
 * pointers. Calls on the trainer change the program's model, and host->after_event() then carries
 * the change to the widgets. Since the state is shared, a cell, column width or selection changed
 * by one test is still changed for the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QTableView>
#include <QTableWidget>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/power_states.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/layout_units.h"
#include "gui/qt_desktop.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

// The program on screen (offscreen) with the largest test there can be, all
// fifteen variables recorded: 32,761 samples.
struct FullTestOnScreen : ::testing::Test {
    // Static because GoogleTest makes a new fixture object for each test; ordinary members would
    // mean recording all the samples again every time.
    static inline fs::path data;
    static inline ScriptedDevice* device = nullptr;
    static inline QtDesktop* desktop = nullptr;
    static inline Trainer* trainer = nullptr;
    static inline GuiHost* host = nullptr;

    static void SetUpTestSuite() {
        data = fs::temp_directory_path() / ("velorin-test-window-" + std::to_string(std::random_device{}()));
        fs::create_directories(data);
        std::ofstream(data / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
        device = new ScriptedDevice;
        // The trainer is created on this desktop before the host, so the callback can find host
        // still null.
        desktop = new QtDesktop([] {
            if (host) host->after_event();
        });
        trainer = new Trainer(*device, *desktop, Regional{"Spanish", ','}, data, program_events());
        host = new GuiHost(*trainer, 96.0);
        start_up(*trainer);
        go_to_ready(*trainer);
        trainer->click("Principal.Programar_ensayo");
        for (ui::Control* c : trainer->ensayo.controls())
            if (c->kind == ui::Kind::CheckBox) trainer->set_check("Ensayo." + c->name, true);
        // The decimal comma matches the Regional given to the trainer. Twice 16380.5 is 32,761,
        // the number of ticks in the loop below.
        trainer->set_text("Ensayo.Duracion_muestreo", "16380,5");
        trainer->click("Ensayo.Command1");
        trainer->click("Principal.Grabar_pausa_datos");
        // Ticks the timer by hand instead of waiting for it. The values depend on i so that single
        // rows can be checked: the last one, i = 32760, has speed 32760 % 200 = 160 and, being
        // even, gear B.
        for (int i = 0; i < 32761; ++i) {
            trainer->s.speed_kmh = static_cast<float>(i % 200);
            trainer->s.gear = i % 2 ? Gear::D : Gear::B;
            trainer->tick(trainer->principal.Muestreo_datos);
        }
        trainer->click("Principal.Ver_datos_ensayo");
        host->after_event();
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the host was built on the trainer, and the trainer on the
        // desktop and the device.
        delete host;
        delete trainer;
        delete desktop;
        delete device;
        fs::remove_all(data);
    }

    QTableView* table_view() { return host->window("grafico")->findChild<QTableView*>("MSFlexGrid1"); }
};

TEST_F(FullTestOnScreen, TheTableViewReadsTheTestTableWithoutAWidgetItemPerCell) {
    // The fixed row, five rows above the first sample and 32,761 samples add up to 32,767.
    ASSERT_EQ(trainer->grafico.MSFlexGrid1.rows, 32767);
    // Nothing has clicked to stop the recording, so the timer must have been switched off by the
    // ticks themselves.
    ASSERT_FALSE(trainer->principal.Muestreo_datos.enabled()) << "the test has ended";
    trainer->click("grafico.Command3");
    host->after_event();
    QTableView* view = table_view();
    ASSERT_TRUE(view);
    // A QTableWidget is also a QTableView, so finding the view does not rule out one item per
    // cell; this cast does.
    EXPECT_FALSE(qobject_cast<QTableWidget*>(view));
    EXPECT_TRUE(view->isVisible());
    QAbstractItemModel* model = view->model();
    // Row 0 is the fixed row: it becomes the header.
    EXPECT_EQ(model->rowCount(), 32766);
    EXPECT_EQ(model->columnCount(), 16);
    // Model row 4 is grid row 5 and holds the column titles. The samples start at model row 5, so
    // the last is at 5 + 32760 = 32765.
    EXPECT_EQ(model->index(4, 0).data().toString().toStdString(), "Nº muestra");
    EXPECT_EQ(model->index(32765, 0).data().toString().toStdString(), "32761");
    EXPECT_EQ(model->index(32765, 12).data().toString().toStdString(), "160");
    EXPECT_EQ(model->index(32765, 13).data().toString().toStdString(), "B");
    EXPECT_FALSE(view->verticalHeader()->isVisible()) << "the table has no fixed column";

    // A changed cell shows at the next sync, which reads only what is in sight.
    trainer->grafico.MSFlexGrid1.cell(6, 1) = "changed";
    QElapsedTimer clock;
    clock.start();
    host->after_event();
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(model->index(5, 1).data().toString().toStdString(), "changed");
    EXPECT_LT(ms, 250) << "a sync of every window with the full table in view";
    view->scrollToBottom();
    const QModelIndex last = model->index(32765, 0);
    // visualRect is in viewport coordinates, so a row scrolled out of sight would not meet the
    // viewport's rectangle.
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(last)));
}

TEST_F(FullTestOnScreen, ColumnsTakeTheTableWidthsAndKeepTheUsersResizing) {
    QTableView* view = table_view();
    ASSERT_TRUE(view);
    QHeaderView* header = view->horizontalHeader();
    // The expected widths follow the window's zoom: at zoom 2 the dpi is 192 and the columns are
    // about twice as wide.
    const double dpi = 96 * host->window("grafico")->zoom();
    EXPECT_EQ(header->sectionSize(0), to_pixels(3100, dpi));  // 207 px at zoom 1
    EXPECT_EQ(header->sectionSize(1), to_pixels(950, dpi));   // 63 px
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
    // A width unlike the table's own, so a sync that applied the table's widths again would be
    // noticed.
    header->resizeSection(1, 120);
    host->after_event();
    EXPECT_EQ(header->sectionSize(1), 120);
}

TEST_F(FullTestOnScreen, APressOnACellSelectsItInTheModelAndTheView) {
    QTableView* view = table_view();
    ASSERT_TRUE(view);
    // The table is shown only if it is not on screen yet, so the test works both alone and after
    // the others.
    if (!view->isVisible()) {
        trainer->click("grafico.Command3");
        host->after_event();
    }
    // An earlier test may have left the view at the bottom, where row 7 is out of sight and a
    // press could not land on it.
    view->scrollToTop();
    const QModelIndex cell = view->model()->index(7, 3);
    const QPoint at = view->visualRect(cell).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // An item view receives its mouse events through the viewport, so both the position and the
    // receiver are the viewport's.
    QApplication::sendEvent(view->viewport(), &press);
    EXPECT_EQ(trainer->grafico.MSFlexGrid1.row, 8) << "grid rows count the fixed row";
    EXPECT_EQ(trainer->grafico.MSFlexGrid1.col, 3);
    EXPECT_EQ(view->currentIndex(), cell);
    // The program moves the selection: the view follows.
    trainer->grafico.MSFlexGrid1.row = 20;
    host->after_event();
    EXPECT_EQ(view->currentIndex().row(), 19);
}

TEST_F(FullTestOnScreen, WithoutAPrinterTheGraphCanBeSavedAsALandscapePdf) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed; nothing is printed by tests";
    const fs::path pdf = data / "graph.pdf";
    trainer->click("grafico.Command4");
    host->after_event();
    QFileDialog* dialog = nullptr;
    // The click returns with the dialog still open, so it is looked up among the visible top-level
    // windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    ASSERT_TRUE(dialog) << "a save dialog is offered";
    EXPECT_EQ(dialog->windowTitle().toStdString(), "No hay ninguna impresora: guardar la gráfica como PDF");
    dialog->selectFile(QString::fromStdString((data / "graph").string()));  // typed without an extension
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, through its public base
    QApplication::processEvents();
    ASSERT_TRUE(fs::exists(pdf));
    QMessageBox* saved = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) saved = box;
    ASSERT_TRUE(saved) << "the user is told where the graph went";
    EXPECT_EQ(saved->text().toStdString(), "Gráfica guardada en " + pdf.string() + ".");
    // Closes the message so that it does not stay open during the tests that follow.
    saved->accept();
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    EXPECT_EQ(text.substr(0, 5), "%PDF-");
    const size_t box = text.find("/MediaBox [");
    ASSERT_NE(box, std::string::npos);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The text searched for is 11 characters long, so reading starts right after the bracket. A
    // box of 0 0 842 595 gives 842 > 595. If nothing can be read, both sides are 0 and the check
    // fails.
    std::istringstream(text.substr(box + 11)) >> x0 >> y0 >> x1 >> y1;
    EXPECT_GT(x1 - x0, y1 - y0) << "landscape";
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "no temporary file is left";
}

TEST_F(FullTestOnScreen, TheWholeProgramStaysUnderTwoHundredMegabytes) {
    // The graph painted and the table shown: everything the full test costs.
    host->window("grafico")->grab();
    trainer->click("grafico.Command3");
    host->after_event();
    host->window("grafico")->grab();
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // PeakWorkingSetSize is in bytes, while Linux gives ru_maxrss in kilobytes, hence the
    // different divisors. Both are peaks of the whole process, so tests run earlier count too.
    const double peak_mb = static_cast<double>(counters.PeakWorkingSetSize) / (1024 * 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;
#endif
    std::cout << "peak resident set with the full test on screen: " << peak_mb << " MB\n";
    RecordProperty("peak_resident_mb", std::to_string(peak_mb));
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer adds much memory of its own, so under it the figure is printed and recorded
    // but not limited.
    EXPECT_LT(peak_mb, 200);
#endif
}

}  // namespace
}  // namespace velorin::gui
