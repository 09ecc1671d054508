// A whole lesson's controls by keyboard alone: real key events, sent where a
// keyboard sends them (to the widget that has the focus), through the windows
// the program shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <set>

#include "app/power_states.h"
#include "gui/driving_area.h"
#include "gui/focus_ring.h"
#include "gui/on_screen_program.h"
#include "gui/picture_widget.h"
#include "routes/route_table.h"

namespace velorin::gui {
namespace {

// The keyboard's key goes to the focus widget of the active window.
void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // QApplication knows a focus widget only while one of its windows is active, so activate() has
    // to come before this. The ASSERT returns from this helper alone: the failure is recorded, no
    // key is sent, and the calling test goes on.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
}

// Asking for activation is not enough, since the window system may grant it later. Keys sent
// before that would go to the widget focused in the previous window, so this waits until the
// window is active.
void activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Presses Tab until `target` has the focus; false when a whole round of the
// window's Tab chain never reached it.
bool tab_to(const QWidget* target) {
    // The focus is looked at before each press, so a target that already has it gets no Tab and
    // keeps its state. The 80 presses bound the loop when the target is not in the chain; a chain
    // longer than that would need a higher bound.
    for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) type(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// The routes are copied in the constructor's body because the data folder belongs to the base,
// which has to be built first.
struct KeyboardProgram : OnScreenProgram {
    explicit KeyboardProgram(const Regional& regional = {"Spanish", ','}, bool basque = false)
        : OnScreenProgram(regional, basque) {
        for (const char* route : {"Recorrido1.txt", "Recorrido2.txt", "Recorrido3.txt"})
            fs::copy_file(fs::path(VELORIN_DATA_DIR) / route, data.path / route);
    }
    ModelWindow* window(const char* name) { return host->window(name); }
    // Answers the message boxes a step opened ("Seleccionó: …") with Enter.
    void confirm_messages() {
        while (auto* box = visible_top_level<QMessageBox>()) QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST(Keyboard, TheDashboardDrivesAndAFocusedButtonTakesItsOwnKeys) {
    KeyboardProgram p;
    ModelWindow* principal = p.window("Principal");
    activate(principal);
    ASSERT_EQ(QApplication::focusWidget(), principal->driving_area()) << "the dashboard has the focus at the start";

    type(Qt::Key_Return);
    EXPECT_NE(p.seen_inputs() & kPowerBit, 0) << "Enter on the dashboard is the power button";
    // Read once more with the result dropped, so that the power press just checked cannot be
    // counted again when the button's own Enter is checked below.
    p.seen_inputs();

    auto* nomogram = p.child<QPushButton>("Principal", "Command6");
    ASSERT_TRUE(tab_to(nomogram));
    type(Qt::Key_Return);
    EXPECT_TRUE(p.window("Graf_nomograma")->isVisible()) << "Enter presses the focused button";
    EXPECT_EQ(p.seen_inputs() & kPowerBit, 0) << "and not the power button";

    // Enter has opened another window, which may now be the active one; the next keys are meant
    // for the main window.
    activate(principal);
    // The brake is compared with its own voltage before the key, not with a fixed resting value.
    // The lambda keeps this first sample apart from the one taken after Space.
    const float brake_before = [&] {
        PanelSample s;
        p.panel.sample_inputs(s);
        return s.volts[3];
    }();
    auto* values = p.child<QPushButton>("Principal", "Command4");
    ASSERT_TRUE(tab_to(values));
    type(Qt::Key_Space);
    EXPECT_TRUE(p.window("Valores")->isVisible()) << "Space presses the focused button";
    activate(principal);
    PanelSample s;
    p.panel.sample_inputs(s);
    EXPECT_FLOAT_EQ(s.volts[3], brake_before) << "the brake stays released";

    // The focus is still on Command4, reached by Tab above, so this Escape is sent to a button and
    // has to move the focus away from it.
    type(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), principal->driving_area()) << "Escape gives the keys back to the car";
    type(Qt::Key_C);
    EXPECT_NE(p.seen_inputs() & kPlugBit, 0) << "C plugs the charger in from the dashboard";

    // A click with the mouse leaves the keys with the dashboard.
    QTest::mouseClick(p.child<QPushButton>("Principal", "Command5"), Qt::LeftButton);
    EXPECT_TRUE(p.window("sinoptico")->isVisible());
    // When a window becomes active again, Qt gives the focus back to the widget that last had it
    // there. Had the click moved the focus to Command5, it would show here.
    activate(principal);
    EXPECT_EQ(QApplication::focusWidget(), principal->driving_area());
}

TEST(Keyboard, EveryButtonOfTheMainWindowHasItsOwnAltLetterInEachLanguage) {
    struct Language {
        const char* name;
        bool basque;
    };
    // Spanish comes twice, without and with the Basque marker. Each pass builds a new program, so
    // inputs and open windows do not carry over from one language to the next.
    for (const Language& l : {Language{"Spanish", false}, Language{"French", false}, Language{"English", false},
                              Language{"Portuguese", false}, Language{"Spanish", true}}) {
        SCOPED_TRACE(std::string(l.name) + (l.basque ? " with the Basque marker" : ""));
        KeyboardProgram p(Regional{l.name, ','}, l.basque);
        std::set<QKeySequence> letters;
        for (QPushButton* b : p.window("Principal")->findChildren<QPushButton*>()) {
            // mnemonic() takes the letter after the & in the text: "&Valores" would give Alt+V. A
            // text without one gives an empty sequence, which the next check reports.
            const QKeySequence letter = QKeySequence::mnemonic(b->text());
            EXPECT_FALSE(letter.isEmpty()) << b->text().toStdString();
            // insert() gives false in second when the set already holds the sequence, so two
            // buttons on one letter fail here and the message names the later one.
            EXPECT_TRUE(letters.insert(letter).second) << b->text().toStdString() << " shares its letter";
        }
        // A button added to or taken from the main window changes this count, and so does a pair
        // sharing a letter.
        EXPECT_EQ(letters.size(), 12u);
        activate(p.window("Principal"));
        const auto* synoptic = p.child<QPushButton>("Principal", "Command5");
        // The sequence holds the letter together with Alt. key() takes the letter alone, and Alt
        // goes in again as the modifier of the key event.
        type(QKeySequence::mnemonic(synoptic->text())[0].key(), Qt::AltModifier);
        QTest::qWait(200);  // a shortcut shows the button pressed for a moment, then clicks it
        EXPECT_TRUE(p.window("sinoptico")->isVisible()) << synoptic->text().toStdString();
        EXPECT_EQ(p.seen_inputs(), 0) << "a shortcut drives nothing";
    }
}

TEST(Keyboard, ChoicesAreReachedWithTabOrArrowsAndChosenWithSpaceOrEnter) {
    KeyboardProgram p;
    go_to_ready(p.trainer);
    // The trainer was moved on directly and not by an event in a window, so the host is told by
    // hand before the widgets are used.
    p.host->after_event();
    ModelWindow* principal = p.window("Principal");
    activate(principal);

    // The EV button, a picture that takes the keys.
    auto* ev = principal->findChild<QWidget*>("Ev_Image");
    ASSERT_TRUE(tab_to(ev));
    type(Qt::Key_Space);
    EXPECT_TRUE(p.trainer.s.ev_mode);
    // The same picture has to answer both keys: Space has switched the mode on, and Enter switches
    // it off again.
    type(Qt::Key_Return);
    EXPECT_FALSE(p.trainer.s.ev_mode);

    // An analog-output chooser, opened from its caption on Valores.
    p.trainer.click("Principal.Command4");
    p.host->after_event();
    activate(p.window("Valores"));
    ASSERT_TRUE(tab_to(p.child<QLabel>("Valores", "Label9")));
    type(Qt::Key_Return);
    ModelWindow* chooser = p.window("Salidas_analógicas_1");
    ASSERT_TRUE(chooser->isVisible());
    activate(chooser);
    auto* first = p.child<QLabel>("Salidas_analógicas_1", "Label1");
    ASSERT_TRUE(tab_to(first));
    type(Qt::Key_Down);
    auto* second = p.child<QLabel>("Salidas_analógicas_1", "Label2");
    EXPECT_EQ(QApplication::focusWidget(), second) << "Down goes to the variable below";
    type(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // Down, Up and Down again end on the second variable, the one whose text is looked for in the
    // caption on Valores below.
    type(Qt::Key_Down);
    type(Qt::Key_Space);
    EXPECT_FALSE(chooser->isVisible()) << "Space chooses the variable";
    // The timer is ticked by hand, so the new caption can be checked without waiting for real
    // time. The caption is searched for the variable's text, since it may hold more than that.
    p.trainer.tick(p.trainer.principal.Timer_freno_aceleracion);
    p.host->after_event();
    EXPECT_NE(p.trainer.valores.Label9.caption.find(second->text().toStdString()), std::string::npos)
        << p.trainer.valores.Label9.caption;

    // The route chooser: a list of routes.
    p.trainer.click("Valores.Command1");
    p.trainer.click("Principal.Command3");
    p.host->after_event();
    activate(p.window("Programar_recorrido"));
    ASSERT_TRUE(tab_to(p.child<QPushButton>("Programar_recorrido", "Command1")));
    type(Qt::Key_Return);
    ModelWindow* routes = p.window("Seleccion_recorridos");
    ASSERT_TRUE(routes->isVisible());
    activate(routes);
    ASSERT_TRUE(tab_to(p.child<QLabel>("Seleccion_recorridos", "Label1")));
    type(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), p.child<QLabel>("Seleccion_recorridos", "Label2"));
    // Two steps down from Label1 end on Label3, so Enter chooses the third route, whose section
    // count is checked at the end.
    type(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), p.child<QLabel>("Seleccion_recorridos", "Label3"));
    type(Qt::Key_Return);
    p.confirm_messages();
    EXPECT_FALSE(routes->isVisible());
    EXPECT_EQ(p.trainer.tabla_recorrido.N_tramos.caption, "13") << "route 3, the mountain road, is loaded";
}

// Escape closes a window as its close box does, from whichever control has
// the focus (a text box passes it on); the main window keeps it for the car.
TEST(Keyboard, EscapeClosesAWindowAsItsCloseBoxDoes) {
    KeyboardProgram p;
    go_to_ready(p.trainer);
    p.host->after_event();
    struct Opened {
        const char* button;  // on the main window
        const char* window;
    };
    for (const Opened& o : {Opened{"Principal.Programar_ensayo", "Ensayo"}, Opened{"Principal.Command4", "Valores"},
                            Opened{"Principal.Command3", "Programar_recorrido"}}) {
        SCOPED_TRACE(o.window);
        p.trainer.click(o.button);
        p.host->after_event();
        ModelWindow* w = p.window(o.window);
        ASSERT_TRUE(w->isVisible());
        activate(w);
        // Tab first moves the focus on from where the window put it, so Escape is sent to a
        // control reached by keyboard.
        type(Qt::Key_Tab);
        type(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // The Qt window and the program's own record of it are checked apart: a window hidden on
        // the screen alone would still be open for the trainer.
        EXPECT_FALSE(p.trainer.window(o.window)->visible);
    }
    ModelWindow* principal = p.window("Principal");
    activate(principal);
    type(Qt::Key_Escape);
    EXPECT_TRUE(principal->isVisible()) << "the main window stays open";
}

TEST(Keyboard, GridsMoveAVisibleCellCursorOverTheShownColumnsOnly) {
    KeyboardProgram p;
    go_to_ready(p.trainer);
    p.trainer.click("Principal.Command3");
    p.trainer.click("Programar_recorrido.Command7");
    p.host->after_event();
    ModelWindow* editor = p.window("Tabla_recorrido");
    ASSERT_TRUE(editor->isVisible());
    activate(editor);
    // A reference to the trainer's own grid, so each check below reads what the last key left
    // there. The two cell texts are copied as strings for the same reason: they must keep the
    // values from before the key.
    const ui::Grid& grid = p.trainer.tabla_recorrido.MSFlexGrid1;
    ASSERT_EQ(grid.col, kDistanceColumn) << "the table opens on its hidden column";
    auto* view = p.child<QTableView>("Tabla_recorrido", "MSFlexGrid1");
    ASSERT_TRUE(tab_to(view));
    EXPECT_EQ(grid.col, kGradientColumn) << "the cursor comes to the first shown column";
    const std::string distance = grid.cell(1, kDistanceColumn);
    const std::string gradient = grid.cell(1, kGradientColumn);
    type(Qt::Key_4);
    // A typed digit is added to the end of the cell's text: "5" would become "54".
    EXPECT_EQ(grid.cell(1, kGradientColumn), gradient + "4");
    EXPECT_EQ(grid.cell(1, kDistanceColumn), distance) << "nothing goes into the hidden column";

    struct Step {
        Qt::Key key;
        int row, col;
    };
    // The first Left and the second Up run against an edge and must leave the cursor in place.
    // From row 1, gradient, the path is: stay, speed, row 2, row 1, stay, gradient.
    for (const Step& s : {Step{Qt::Key_Left, 1, kGradientColumn}, Step{Qt::Key_Right, 1, kSpeedColumn},
                          Step{Qt::Key_Down, 2, kSpeedColumn}, Step{Qt::Key_Up, 1, kSpeedColumn},
                          Step{Qt::Key_Up, 1, kSpeedColumn}, Step{Qt::Key_Left, 1, kGradientColumn}}) {
        type(s.key);
        EXPECT_EQ(grid.row, s.row) << s.key;
        EXPECT_EQ(grid.col, s.col) << s.key;
        const QModelIndex cursor = view->currentIndex();
        // The view counts its cells from 0 while the grid's first data row and column are 1, so
        // grid row 2 is view row 1.
        EXPECT_EQ(cursor.row() + 1, s.row) << "the view shows the cursor where the program has it";
        EXPECT_EQ(cursor.column() + 1, s.col);
    }
    type(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), view) << "Tab leaves the table";
    EXPECT_EQ(grid.col, kGradientColumn) << "and leaves the cursor where it was";
}

TEST(Keyboard, TheGraphReadoutMovesWithLeftAndRight) {
    KeyboardProgram p;
    go_to_ready(p.trainer);
    p.trainer.click("Principal.Programar_ensayo");
    p.trainer.set_check("Ensayo.Velocidad", true);
    p.trainer.set_text("Ensayo.Duracion_muestreo", "1");
    p.trainer.click("Ensayo.Command1");
    p.trainer.click("Principal.Grabar_pausa_datos");
    // Each tick of the sampling timer records the speed set just before it, which gives the graph
    // the two samples the readout steps through.
    for (float speed : {30.0F, 50.0F}) {
        p.trainer.s.speed_kmh = speed;
        p.trainer.tick(p.trainer.principal.Muestreo_datos);
    }
    p.trainer.click("Principal.Ver_datos_ensayo");
    p.host->after_event();
    activate(p.window("grafico"));
    auto* graph = p.window("grafico")->findChild<QWidget*>("Pict1");
    ASSERT_TRUE(tab_to(graph));
    type(Qt::Key_Right);
    // The º takes two bytes in UTF-8, so "Nº1 " is five bytes long. The closing space keeps a
    // number such as 10 from passing as 1.
    EXPECT_EQ(p.trainer.grafico.Label1.caption.substr(0, 5), "Nº1 ");
    type(Qt::Key_Right);
    EXPECT_EQ(p.trainer.grafico.Label1.caption.substr(0, 5), "Nº2 ");
    type(Qt::Key_Left);
    EXPECT_EQ(p.trainer.grafico.Label1.caption.substr(0, 5), "Nº1 ");
    EXPECT_EQ(p.child<QLabel>("grafico", "Label1")->text().toStdString(), p.trainer.grafico.Label1.caption);
}

TEST(Keyboard, TheFocusRingHasADarkAndABrightBandOnLightAndOnDarkWindows) {
    KeyboardProgram p;
    const FocusRing focus_ring;
    go_to_ready(p.trainer);
    p.trainer.click("Principal.Command4");
    p.host->after_event();
    struct Case {
        const char* window;
        const char* control;
    };
    // The main window is light grey, Valores dark blue with black boxes.
    for (const Case& c : {Case{"Principal", "Command4"}, Case{"Valores", "Command1"}, Case{"Valores", "Text2"}}) {
        SCOPED_TRACE(std::string(c.window) + "." + c.control);
        ModelWindow* window = p.window(c.window);
        activate(window);
        QWidget* control = window->findChild<QWidget*>(c.control);
        ASSERT_TRUE(tab_to(control));
        // ring() is tested first, so a missing ring fails the check instead of being dereferenced.
        ASSERT_TRUE(focus_ring.ring() && focus_ring.ring()->isVisible());
        // grab() paints the window with its child widgets. Positions in the window are then used
        // as pixel positions in the picture, which holds at a device pixel ratio of 1.
        const QImage shot = window->grab().toImage();
        const QPoint left_middle = control->mapTo(window, QPoint(0, control->height() / 2));
        // Counting outwards from the control's left edge, the bright band comes first and the dark
        // one outside it. With kBand at 2, the pixels 4 and 3 to the left are black, and those 2
        // and 1 to the left are yellow.
        for (int band = 0; band < FocusRing::kBand; ++band) {
            EXPECT_EQ(shot.pixelColor(left_middle - QPoint(2 * FocusRing::kBand - band, 0)), QColor(0, 0, 0));
            EXPECT_EQ(shot.pixelColor(left_middle - QPoint(FocusRing::kBand - band, 0)), QColor(255, 212, 0));
        }
        // The centre of the control in the window's picture must match the control painted alone,
        // so a ring that covered its inside would fail here.
        EXPECT_EQ(shot.pixelColor(left_middle + QPoint(control->width() / 2, 0)),
                  control->grab().toImage().pixelColor(control->width() / 2, control->height() / 2))
            << "the control itself shows through the ring";
    }
}

}  // namespace
}  // namespace velorin::gui
