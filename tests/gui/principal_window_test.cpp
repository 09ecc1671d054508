/*
 * Runs the trainer behind its real Qt windows and checks that user input reaches the trainer's
 * state, and that the state comes back as visible widgets and, at the end, as the levels file. A
 * test makes a data folder and a panel device first, then a Program around both; start_up and one
 * host->after_event() have to run before the windows are looked at. After that, clicks, sent mouse
 * events and the timers that run during a wait drive the program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/gear_selector.h"
#include "app/power_states.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/qt_desktop.h"
#include "panel/driver_device.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

// Declare it before the Program that uses it: locals are destroyed in reverse order, so the folder
// is removed only once the program is gone. The random number in the name keeps two runs from
// sharing a levels file.
struct DataFolder {
    fs::path path = fs::temp_directory_path() / ("velorin-gui-" + std::to_string(std::random_device{}()));
    DataFolder() {
        fs::create_directories(path);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // start_up. Its fields are the battery in Wh, the fuel in litres and the language number.
        std::ofstream(path / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    }
    ~DataFolder() { fs::remove_all(path); }
    std::string levels() const {
        // A missing file gives an empty string, which equals none of the contents the tests
        // expect.
        std::ifstream in(path / "NIVELES.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The Qt side of the program at 96 DPI: 15 layout units to a pixel.
struct Program {
    // The host is still null while the constructor builds it, so an event in that time is dropped.
    QtDesktop desktop{[this] {
        if (host) host->after_event();
    }};
    Trainer trainer;
    // Declared after the trainer it refers to, so it is destroyed first.
    std::unique_ptr<GuiHost> host;
    // `dpi`: the desktop's font resolution (96, or more with larger text).
    Program(PanelDevice& device, const fs::path& data, double dpi = 96.0)
        : trainer(device, desktop, {"English", '.'}, data, program_events()) {
        host = std::make_unique<GuiHost>(trainer, dpi);
    }
};

TEST(PrincipalWindow, ShowsTheMainWindowAtItsLayoutSizeInTheChosenLanguage) {
    DataFolder data;
    ScriptedDevice device;
    Program program(device, data.path);
    start_up(program.trainer);
    program.host->after_event();

    ModelWindow* principal = program.host->window("Principal");
    ASSERT_TRUE(principal);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->windowTitle(), "Velorin");
    // The first start fits the main window to half the lab PC's width.
    EXPECT_NEAR(principal->width(), 1366 / 2, 2);
    // The fitted size is only known to within 2 pixels; exact geometry needs a fixed zoom. At 1.0,
    // 10905 / 15 = 727 and 6675 / 15 = 445.
    principal->set_zoom(1.0);
    EXPECT_EQ(principal->size(), QSize(727, 445));  // 10905 x 6675 layout units
    auto* finalizar = principal->findChild<QPushButton*>("Finalizar");
    ASSERT_TRUE(finalizar);
    EXPECT_EQ(finalizar->text(), "&Finish") << "with its Alt+F shortcut";
    EXPECT_EQ(finalizar->geometry(), QRect(28, 401, 102, 27));
    auto* command3 = principal->findChild<QPushButton*>("Command3");
    ASSERT_TRUE(command3);
    EXPECT_FALSE(command3->isEnabled());
    auto* state = principal->findChild<QLabel*>("Label22");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->text(), "IG-OFF");
    EXPECT_FALSE(program.host->window("Valores")->isVisible());

    // A click goes through the same event path as everywhere else.
    principal->findChild<QPushButton*>("Command4")->click();
    EXPECT_TRUE(program.host->window("Valores")->isVisible());
    principal->findChild<QPushButton*>("Command5")->click();
    EXPECT_TRUE(program.host->window("sinoptico")->isVisible());
    principal->findChild<QPushButton*>("Command6")->click();
    EXPECT_TRUE(program.host->window("Graf_nomograma")->isVisible());
    auto* battery = principal->findChild<QSlider*>("Bateria_inicio");
    ASSERT_TRUE(battery);
    battery->setValue(50);  // as a user's drag would
    EXPECT_EQ(program.trainer.s.battery_wh, 2200);

    finalizar->click();
    EXPECT_TRUE(program.trainer.finished());
    EXPECT_FALSE(principal->isVisible());
    // Finishing writes the levels back: the battery set above, the untouched fuel and language 3.
    // The file began with 0, but Program's regional settings are English.
    EXPECT_EQ(data.levels(), "2200,45,3\r\n");  // English
}

void press(QWidget* w) {
    // Labels have no click() as buttons do, so the press is made by hand. sendEvent delivers it
    // before it returns, so the caller can check the result on its next line. The widget must not
    // be null.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

TEST(PrincipalWindow, TheDesktopsLargerTextMakesTheFirstZoomLarger) {
    // Settings outlive a test run, so they have to be cleared before the host is built.
    QSettings(QStringLiteral("velorin"), QStringLiteral("windows")).clear();  // a first start
    DataFolder data;
    ScriptedDevice device;
    // 120 DPI: the desktop's text at 125 %.
    Program program(device, data.path, 120.0);
    start_up(program.trainer);
    program.host->after_event();
    ModelWindow* principal = program.host->window("Principal");
    // 1366 / 2 = 683, and 683 * 1.25 = 853.75.
    EXPECT_NEAR(principal->width(), 1366 / 2 * 1.25, 3) << "a quarter more than half the lab PC's width";
}

TEST(PrincipalWindow, AnalogOutputChoosersOpenModallyFromTheNumericValues) {
    DataFolder data;
    ScriptedDevice device;
    Program program(device, data.path);
    start_up(program.trainer);
    program.host->after_event();
    program.host->window("Principal")->findChild<QPushButton*>("Command4")->click();
    ModelWindow* valores = program.host->window("Valores");
    ASSERT_TRUE(valores->isVisible());
    press(valores->findChild<QLabel*>("Label9"));
    ModelWindow* chooser = program.host->window("Salidas_analógicas_1");
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(chooser->findChild<QLabel*>("Label5")->text(), "RPM MG1");
    press(valores->findChild<QLabel*>("Label10"));  // blocked while the chooser is open
    EXPECT_FALSE(program.host->window("Salidas_analógicas_2")->isVisible());
    // One press does both things checked below: it chooses the variable and closes the chooser.
    press(chooser->findChild<QLabel*>("Label5"));
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(program.trainer.s.analog_out1_var, AnalogVariable::Mg1Rpm);
}

// Nobody builds Valores' captions while it is closed; opened, it must show
// the figures of the last scan at once, not those of when it was closed.
TEST(PrincipalWindow, ValoresOpenedAfterDrivingWithItClosedShowsTheCurrentFiguresAtOnce) {
    DataFolder data;
    ScriptedDevice device;
    Program program(device, data.path);
    Trainer& t = program.trainer;
    start_up(t);
    device.inputs = {{2.5f, 2.5f, 2.85f, 2.85f}, 0};
    // These calls take the car to D outside any Qt event, hence the after_event() that follows
    // them.
    go_to_acc(t);
    go_to_ig_on(t);
    go_to_ready(t);
    cambia_a_D(t);
    program.host->after_event();
    ModelWindow* valores = program.host->window("Valores");
    auto* speed = valores->findChild<QLineEdit*>("Text7");
    ASSERT_TRUE(speed);
    const QString standing = speed->text();
    auto* distance = program.host->window("Principal")->findChild<QLabel*>("Label_distancia");
    ASSERT_TRUE(distance);
    const QString at_start = distance->text();

    device.inputs.volts[2] = 4.5f;  // the accelerator floored
    // qWait runs the event loop, so the program goes on scanning the device while the test waits.
    QTest::qWait(2500);
    ASSERT_FALSE(valores->isVisible());
    // The open main window follows the drive without any event.
    EXPECT_NE(distance->text(), at_start);
    QTest::mouseClick(program.host->window("Principal")->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    ASSERT_TRUE(valores->isVisible());
    EXPECT_NE(speed->text(), standing);
    // For a text such as "47Km/h" section keeps the "47". toInt gives 0 for anything but a whole
    // number, which then fails the check against 30.
    const int kmh = speed->text().section("Km/h", 0, 0).toInt();
    // Floored, the car gains about 5 km/h between two scans.
    EXPECT_GT(kmh, 30);
    // The box holds the last scan while the trainer may be one scan further, about 5 km/h; 8
    // leaves some room.
    EXPECT_NEAR(kmh, t.s.speed_kmh, 8);
    EXPECT_EQ(valores->findChild<QLineEdit*>("Text10")->text().toStdString(), t.valores.Text10.caption);
}

TEST(PrincipalWindow, WithoutTheHardwareShowsTheNoConnectionMessageAndEnds) {
    DataFolder data;
    // The path lies in the fresh data folder, which holds no such file, so loading is sure to
    // fail.
    DriverDevice missing(VELORIN_PANEL_HOST_PATH, data.path.string() + "/no-driver-here.so");
    Program program(missing, data.path);
    start_up(program.trainer);
    program.host->after_event();

    QMessageBox* box = nullptr;
    // The test is given no pointer to the message box, so it looks for a visible one among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_TRUE(box);
    // The loader's reason follows, so the teacher knows what to mend.
    EXPECT_TRUE(box->text().startsWith("No conection with Velorin panel\n\nThe driver library ")) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains("no-driver-here.so could not be loaded: ")) << box->text().toStdString();
    ASSERT_TRUE(missing.driver_problem());
    EXPECT_TRUE(box->text().contains(QString::fromStdString(missing.driver_problem()->loader_reason)))
        << box->text().toStdString();
    EXPECT_EQ(box->windowTitle(), "Velorin Hybrid Engine");
    EXPECT_FALSE(program.host->window("Principal")->isVisible());
    EXPECT_FALSE(program.trainer.finished());
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(program.trainer.finished());
    // Unlike Finish, this end saves nothing: a save in English would have written 3 as the
    // language.
    EXPECT_EQ(data.levels(), "4400,45,0\r\n");
}

}  // namespace
}  // namespace velorin::gui
