// The program as a Spanish lab PC runs it with the on-screen panel: real key
// and mouse events through Qt, into the same widgets, dialogs and message
// boxes the user sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "app/power_states.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/on_screen_program.h"
#include "gui/qt_desktop.h"
#include "panel/driver_device.h"
#include "session/program_events.h"
#include "support/read_workbook.h"
#include "support/run_process.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The same keys are sent first to places where they are text or nothing, then to the main window,
// where they must drive. Without that last part, the checks before it would pass even if the keys
// were dead everywhere.
TEST(DrivingKeys, TextTypedIntoBoxesDialogsAndOtherWindowsArrivesUnchangedAndDrivesNothing) {
    OnScreenProgram p;
    go_to_ready(p.trainer);
    p.host->after_event();
    ASSERT_EQ(p.seen_inputs() & kPlugBit, 0);
    // This reading is the baseline for each later accelerator check, so it has to be taken after
    // go_to_ready() and before the first key is sent.
    const float accelerator = p.accelerator_volts();
    // The text holds c and a in both cases, which are driving keys in the main window, and a comma
    // that must arrive as typed.
    const QString typed = QStringLiteral("12,5 abcdnpr ABCDNPR");

    // The duration box of "Nuevo ensayo".
    QTest::mouseClick(p.child<QPushButton>("Principal", "Programar_ensayo"), Qt::LeftButton);
    auto* duration = p.child<QLineEdit>("Ensayo", "Duracion_muestreo");
    ASSERT_TRUE(duration && duration->isVisible());
    duration->setFocus();
    // With the old text selected, the first character typed replaces it. Otherwise the comparison
    // below would see the box's earlier content in front of the typed text.
    duration->selectAll();
    QTest::keyClicks(duration, typed);
    QTest::keyClick(duration, Qt::Key_Space);
    EXPECT_EQ(duration->text(), typed + " ");
    // No after_event() stands between the typing and this check, so the model's caption has to
    // follow the widget by itself.
    EXPECT_EQ(p.trainer.ensayo.Duracion_muestreo.caption, (typed + " ").toStdString());
    EXPECT_EQ(p.seen_inputs() & (kAirConBit | kPowerBit | kPlugBit), 0);
    EXPECT_FLOAT_EQ(p.accelerator_volts(), accelerator);
    QTest::mouseClick(p.child<QPushButton>("Ensayo", "Command2"), Qt::LeftButton);
    // The box must be gone before the next part, which looks for a dialog of its own and sends it
    // keys.
    ASSERT_FALSE(p.host->window("Ensayo")->isVisible());

    // The name field of a file dialog.
    std::optional<std::string> chosen;
    p.desktop.save_file_dialog("Exportar a archivo", {{"Libros", "*.xlsx"}}, p.data.path.string(),
                               [&](std::optional<std::string> path) { chosen = path; });
    auto* dialog = visible_top_level<QFileDialog>();
    ASSERT_TRUE(dialog);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    QTest::keyClicks(name, QStringLiteral("prueba.xlsx"));
    EXPECT_EQ(name->text().toStdString(), "prueba.xlsx");
    QTest::keyClick(name, Qt::Key_Return);
    // The bare name typed has to come back joined to the folder given to the dialog. If the
    // callback had not run, chosen would still be empty and would fail here too.
    EXPECT_EQ(chosen, (p.data.path / "prueba.xlsx").string()) << "Enter accepts the dialog";
    EXPECT_EQ(p.seen_inputs() & (kPowerBit | kPlugBit | kAirConBit), 0);

    // Another window: the numeric values.
    QTest::mouseClick(p.child<QPushButton>("Principal", "Command4"), Qt::LeftButton);
    QWidget* valores = p.host->window("Valores");
    ASSERT_TRUE(valores->isVisible());
    // Each of these keys has its own trace to check: C the plug bit, A the air-conditioning bit,
    // Return the power bit and Up the accelerator voltage.
    for (int key : {Qt::Key_C, Qt::Key_A, Qt::Key_Return, Qt::Key_Up}) QTest::keyClick(valores, static_cast<Qt::Key>(key));
    EXPECT_EQ(p.seen_inputs() & (kPowerBit | kPlugBit | kAirConBit), 0);
    EXPECT_FLOAT_EQ(p.accelerator_volts(), accelerator);

    // The same keys in the main window drive.
    QWidget* principal = p.host->window("Principal");
    QTest::keyClick(principal, Qt::Key_C);
    // C has already been released here, so one click is enough to leave the plug bit set. A,
    // further down, is pressed and released in separate steps because its bit is checked while the
    // key is held.
    EXPECT_NE(p.seen_inputs() & kPlugBit, 0) << "C plugs the charger in";
    QTest::keyClick(principal, Qt::Key_Up);
    EXPECT_GT(p.accelerator_volts(), accelerator) << "Up presses the accelerator";
    QTest::keyPress(principal, Qt::Key_A);
    EXPECT_NE(p.seen_inputs() & kAirConBit, 0) << "A holds the air-conditioning switch";
    QTest::keyRelease(principal, Qt::Key_A);
}

// Return and the keypad's Enter are different keys in Qt, so both appear among the cases. Escape
// must give the refusing answer where the box has one, Cancel or No, and Ok where that is the sole
// button.
TEST(DrivingKeys, EnterAndEscapeInAMessageBoxPressItsButtonsNotThePanels) {
    OnScreenProgram p;
    struct Case {
        MessageButtons buttons;
        Qt::Key key;
        Answer answer;
    };
    for (const Case& c : {Case{MessageButtons::OkCancel, Qt::Key_Return, Answer::Ok},
                          Case{MessageButtons::OkCancel, Qt::Key_Escape, Answer::Cancel},
                          Case{MessageButtons::YesNo, Qt::Key_Enter, Answer::Yes},
                          Case{MessageButtons::YesNo, Qt::Key_Escape, Answer::No},
                          Case{MessageButtons::Ok, Qt::Key_Escape, Answer::Ok}}) {
        SCOPED_TRACE(c.key);
        // A new, empty answer for each case keeps the one before from passing in its place, and a
        // callback that did not run shows as a mismatch.
        std::optional<Answer> answer;
        p.desktop.message("Motor híbrido Velorin", "Seleccionó: x", c.buttons, MessageIcon::None,
                          [&](Answer a) { answer = a; });
        // message() returns while the box is still open. The answer comes later through the
        // callback, once the key has pressed a button.
        auto* box = visible_top_level<QMessageBox>();
        ASSERT_TRUE(box);
        QTest::keyClick(box, c.key);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(p.seen_inputs() & kPowerBit, 0) << "the power button stays released";
        // Events still queued when this box closes are handled before the next case opens its own
        // and looks for a visible one.
        QApplication::processEvents();
    }
}

// A library path that does not exist makes the connection fail. The failure is not expected from
// the device's constructor but as a message box, once start_up() has run.
TEST(Messages, TheNoConnectionMessageIsAnErrorBox) {
    Folder data;
    DriverDevice missing(VELORIN_PANEL_HOST_PATH, "/nonexistent/libdriver.so");
    QtDesktop desktop([] {});
    Trainer trainer(missing, desktop, Regional{"Spanish", ','}, data.path, program_events());
    start_up(trainer);
    // The text is compared up to the library's path and the colon after it. What follows is the
    // reason for the failure, whose wording this test leaves open.
    auto* box = visible_top_level<QMessageBox>();
    ASSERT_TRUE(box);
    // The message, then what kept the driver from loading.
    EXPECT_TRUE(box->text().startsWith(
        "Sin conexión con el panel Velorin \n\nNo se ha podido cargar la biblioteca del controlador "
        "/nonexistent/libdriver.so: "))
        << box->text().toStdString();
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // The program is not over while the box stands open: answering it is what leads to the
    // finished state checked next.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(trainer.finished());
}

TEST(HelpWindow, AyudaShowsTheDocumentOfTheLanguageWithItsLinksABackButtonAndKeys) {
    OnScreenProgram p;
    fs::create_directories(p.data.path / "help");
    // The page is written before the button is clicked. Its title must come back as the window's
    // title, and its file name is how the test recognises the source shown.
    std::ofstream(p.data.path / "help" / "Velorin-es.html")
        << "<html><head><title>Guía</title></head><body><p><a href=\"#keys\">Teclas</a></p>"
        << std::string(200, '\n') << "<h2 id=\"keys\">Teclas</h2>" << std::string(2000, 'x') << "</body></html>";
    QTest::mouseClick(p.child<QPushButton>("Principal", "Command1"), Qt::LeftButton);
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible()) help = w;
    ASSERT_TRUE(help) << "the program shows the help itself";
    EXPECT_EQ(help->windowTitle().toStdString(), "Guía");
    auto* browser = help->findChild<QTextBrowser*>("HelpBrowser");
    auto* back = help->findChild<QPushButton*>("HelpBack");
    ASSERT_TRUE(browser && back);
    EXPECT_EQ(back->text().toStdString(), "Atrás");
    // A single page in the history leaves nothing to go back to. The button must become enabled
    // after the link and disabled again after one step back, when the source equals the first
    // address without its fragment.
    EXPECT_FALSE(back->isEnabled());

    // A link followed as a click on it would follow it.
    const QUrl page = browser->source();
    EXPECT_EQ(page.fileName().toStdString(), "Velorin-es.html");
    browser->setSource(QUrl(page.toString() + "#keys"));
    EXPECT_EQ(browser->source().fragment().toStdString(), "keys");
    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser->source(), page);
    EXPECT_FALSE(back->isEnabled());

    // Keys in the help window do not drive.
    QTest::keyClick(browser, Qt::Key_C);
    EXPECT_EQ(p.seen_inputs() & kPlugBit, 0);

    // Tab leaves the text for the buttons; Escape closes the window.
    help->activateWindow();
    // focusWidget() reports the focus of the active window, so the window has to be active before
    // the focus checks below mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), browser);
    EXPECT_EQ(QApplication::focusWidget()->window(), help);
    // Escape goes to the widget that Tab reached, not to the window itself, so closing has to work
    // from wherever the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

// The export as a Spanish user makes it: the process's C library locale
// taken from a comma-decimal environment, the button clicked, a name typed
// without an extension, Enter in every box. Run in a child process started
// under es_ES, whatever the locale of the test run.
constexpr const char* kSpanishRunFolder = "VELORIN_SPANISH_EXPORT_FOLDER";

// The test starts its own executable again with a filter that selects InTheChild alone. A new
// process is needed because the locale comes from the environment the program starts with. The
// folder travels in an environment variable, and its presence is what tells the child to run.
TEST(SpanishExport, TheWorkbookTypedInTheDialogHoldsNumbersWithTheirDecimals) {
    Folder data;
    const fs::path log = data.path / "child.xml";
    testing::Process child({QCoreApplication::applicationFilePath().toStdString(), "--gtest_filter=SpanishExport.InTheChild", "--gtest_output=xml:" + log.string()},
                           {"LANG=es_ES.UTF-8", "LC_ALL=es_ES.UTF-8", "LANGUAGE=es", "QT_QPA_PLATFORM=offscreen",
                            std::string(kSpanishRunFolder) + "=" + data.path.string()},
                           (data.path / "child.txt").string());
    const auto status = child.wait_for(2min);
    std::ifstream in(log);
    std::stringstream report;
    report << in.rdbuf();
    ASSERT_EQ(status, 0) << report.str();
    // An exit status of 0 is not enough, since a run whose test was skipped also ends with 0. The
    // report must name the test and say that it was completed.
    EXPECT_NE(report.str().find("name=\"InTheChild\" "), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("result=\"completed\""), std::string::npos) << "the child ran the export";
}

TEST(SpanishExport, InTheChild) {
    const char* folder = std::getenv(kSpanishRunFolder);
    // In an ordinary run of the whole suite the variable is not set, and the test steps aside.
    if (!folder) GTEST_SKIP() << "runs in the child process of TheWorkbookTypedInTheDialogHoldsNumbersWithTheirDecimals";
    const fs::path out(folder);
    OnScreenProgram p;
    go_to_ready(p.trainer);
    p.trainer.click("Principal.Programar_ensayo");
    p.trainer.set_check("Ensayo.Carga_bateria", true);
    p.trainer.set_check("Ensayo.Posicion_cambio", true);
    p.trainer.set_text("Ensayo.Duracion_muestreo", "1");
    p.trainer.click("Ensayo.Command1");
    p.trainer.click("Principal.Grabar_pausa_datos");
    // Each tick of the sampling timer records one row with the level set just before it: 55.5 goes
    // to row 6 and 55.25 to row 7. Both values are exact in binary, so the cells can be compared
    // as text without rounding noise.
    p.trainer.s.battery_percent = 55.5F;
    p.trainer.tick(p.trainer.principal.Muestreo_datos);
    p.trainer.s.battery_percent = 55.25F;
    p.trainer.tick(p.trainer.principal.Muestreo_datos);
    p.trainer.click("Principal.Ver_datos_ensayo");
    // The steps so far went through the trainer. The host has to catch up with it before the
    // button in grafico can be clicked as a real widget.
    p.host->after_event();

    QTest::mouseClick(p.child<QPushButton>("grafico", "Command1"), Qt::LeftButton);
    auto* dialog = visible_top_level<QFileDialog>();
    ASSERT_TRUE(dialog);
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_TRUE(types);
    EXPECT_EQ(types->itemText(0).toStdString(), "Archivos de texto (*.xls)") << "the description once";
    EXPECT_EQ(types->itemText(1).toStdString(), "Todos los archivos (*.*)");
    // The list shows the description with *.xls, while the filter behind it must also match
    // *.xlsx, or existing workbooks would not appear in the dialog.
    EXPECT_TRUE(dialog->nameFilters().front().contains("*.xlsx")) << "the workbooks written are listed";
    // The dialog is moved to the parent's folder first, so that the bare name typed next ends up
    // there.
    dialog->setDirectory(QString::fromStdString(out.string()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    QTest::keyClicks(name, QStringLiteral("prueba"));
    QTest::keyClick(name, Qt::Key_Return);

    const std::string path = (out / "prueba.xlsx").string();
    // The two boxes come one after the other: the second, with the result of the export, appears
    // once the first has been answered.
    auto* selected = visible_top_level<QMessageBox>();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->text().toStdString(), "Seleccionó: " + path) << "the extension is added";
    QTest::keyClick(selected, Qt::Key_Return);
    auto* exported = visible_top_level<QMessageBox>();
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->text().toStdString(), "Datos exportados en " + path);
    QTest::keyClick(exported, Qt::Key_Return);

    auto cells = testing::read_workbook(path, out);
    ASSERT_FALSE(cells.empty()) << "a workbook openpyxl reads";
    // A cell reads as its type and then its value: n for a number, s for text. A level written as
    // text with a decimal comma would therefore fail against "n 55.5".
    EXPECT_EQ(cells["A6"], "n 1");
    EXPECT_EQ(cells["B6"], "n 55.5");
    EXPECT_EQ(cells["B7"], "n 55.25");
    EXPECT_EQ(cells["C7"].substr(0, 3), "s '") << "the gear letter stays text";
}

}  // namespace
}  // namespace velorin::gui
