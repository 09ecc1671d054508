// The program as a screen reader sees it through Qt's accessibility layer
// (what the AT-SPI bridge hands to Orca): roles, names, values and the
// announcements of a change.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>


#include "app/power_states.h"
#include "gui/driving_area.h"
#include "gui/on_screen_program.h"
#include "gui/picture_widget.h"
#include "app/window_writers.h"
#include "sim/battery.h"

namespace velorin::gui {
namespace {

// Qt keeps the interface and ties its life to the object, so the caller must not delete it. It is
// null for an object that has none, and said() does not check for that: pass it only widgets that
// exist.
QAccessibleInterface* reader(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
// The result is UTF-8, so it can be compared with accented literals.
std::string said(QObject* o, QAccessible::Text t) { return reader(o)->text(t).toStdString(); }

// Every window the program has, shown, with what a lesson shows in them.
struct EveryWindowShown : OnScreenProgram {
    // The base class has already started the program, by default in Spanish with a decimal comma,
    // which is why the texts below read like "94,3 %". The visible flags only change the models;
    // the single after_event() then shows all the windows.
    EveryWindowShown() {
        go_to_ready(trainer);
        for (ui::WindowModel* w : trainer.windows()) w->visible = true;
        host->after_event();
    }
};

TEST(ScreenReader, EveryWindowIsAWindowOrADialogWithItsTitle) {
    OnScreenProgram p;
    go_to_ready(p.trainer);
    for (ui::WindowModel* model : p.trainer.windows()) {
        SCOPED_TRACE(model->name);
        // Setting the flag directly opens the window without holding the others' input, so the
        // plain Window role is expected here.
        model->visible = true;
        p.host->after_event();
        QWidget* w = p.host->window(model->name);
        EXPECT_EQ(reader(w)->role(), QAccessible::Window);
        EXPECT_FALSE(said(w, QAccessible::Name).empty()) << "a window is named by its title";
        // Hides the window again before the next one is tried, except the main window, which stays
        // open.
        model->visible = model == &p.trainer.principal;
        p.host->after_event();
    }
    EXPECT_EQ(said(p.host->window("sinoptico"), QAccessible::Name), "Sinóptico de flujos de energía");
    // A window that holds the others' input is a dialog.
    p.trainer.click("Principal.Command4");
    // Valores has to be open before its label can open the chooser, hence the order of the two
    // clicks. Opened this way the chooser is modal.
    p.trainer.click("Valores.Label9");
    p.host->after_event();
    EXPECT_EQ(reader(p.host->window("Salidas_analógicas_1"))->role(), QAccessible::Dialog);
}

TEST(ScreenReader, EveryControlThatTakesTheFocusOrShowsAPictureIsNamed) {
    EveryWindowShown p;
    // Counts the widgets that get past the filters. Without it, a filter that skipped everything
    // would let the test pass with nothing checked.
    int checked = 0;
    for (ui::WindowModel* model : p.trainer.windows()) {
        for (QWidget* w : p.host->window(model->name)->findChildren<QWidget*>()) {
            // Asks whether the widget shows when its window does, so a control hidden inside its
            // window is left out.
            if (!w->isVisibleTo(w->window())) continue;
            // Pictures are checked even when they take no focus, since a reader can only tell what
            // they show from their texts.
            const bool picture = dynamic_cast<PictureWidget*>(w) || dynamic_cast<DrivingArea*>(w);
            if (w->focusPolicy() == Qt::NoFocus && !picture) continue;
            if (w->parentWidget() && w->parentWidget()->focusPolicy() != Qt::NoFocus && !picture) continue;  // a view's own parts
            ++checked;
            EXPECT_FALSE(said(w, QAccessible::Name).empty()) << model->name << "." << w->objectName().toStdString();
        }
    }
    EXPECT_GT(checked, 60);
}

TEST(ScreenReader, TheValoresBoxesAreReadOnlyAndNamedByTheirLabels) {
    EveryWindowShown p;
    QWidget* valores = p.host->window("Valores");
    struct Box {
        const char* box;
        const char* label;
    };
    // The numbers of a box and its label do not correspond, so each pair is spelled out.
    for (const Box& b : {Box{"Text2", "Label18"}, Box{"Text1", "Label1"}, Box{"Text10", "Label6"}}) {
        auto* box = valores->findChild<QLineEdit*>(b.box);
        ASSERT_TRUE(box) << b.box;
        // Checked on the widget and again in the state a reader gets, as both have to agree.
        EXPECT_TRUE(box->isReadOnly()) << b.box;
        EXPECT_TRUE(reader(box)->state().readOnly) << b.box;
        EXPECT_EQ(said(box, QAccessible::Name), valores->findChild<QLabel*>(b.label)->text().toStdString()) << b.box;
    }
    // The refusal does not rest on the widget alone: the trainer itself ignores a text sent to
    // this box.
    EXPECT_EQ(p.trainer.set_text("Valores.Text2", "99"), EventResult::Ignored) << "nobody types a figure in";
    const auto* duration = p.host->window("Ensayo")->findChild<QLineEdit*>("Duracion_muestreo");
    EXPECT_FALSE(said(const_cast<QLineEdit*>(duration), QAccessible::Name).empty());
}

TEST(ScreenReader, EachCanvasSaysWhatItShowsAndFollowsTheCar) {
    EveryWindowShown p;
    QTest::qWait(600);  // the readings of the start are out; the next change is said at once
    Trainer& t = p.trainer;
    t.s.speed_kmh = 68;
    t.s.power_demand_w = 12000;
    // 4149.2 of 4400 Wh is 94.3 %, the figure expected below.
    t.s.battery_wh = 4149.2F;
    t.s.fuel_litres = 44.7F;
    // The percentage is derived from battery_wh, so it has to be refreshed after that is set and
    // before the dashboard is drawn.
    battery::refresh_percent(t.s);
    draw_dashboard(t);
    p.host->after_event();
    QWidget* principal = p.host->window("Principal");
    struct Canvas {
        const char* window;
        const char* picture;
        const char* name;
        const char* value;
    };
    for (const Canvas& c : {Canvas{"Principal", "Picture_KM", "Velocímetro", "Velocidad 68 km/h"},
                            Canvas{"Principal", "Picture_Kw_2", "Medidor de potencia", "Potencia 12 kW"},
                            Canvas{"Principal", "Reloj_batería", "Nivel de batería", "Batería 94,3 %"},
                            Canvas{"Principal", "Reloj_deposito", "Nivel de combustible", "Combustible 44,7 L"},
                            Canvas{"Graf_nomograma", "grafico_epicicloidal", "Nomograma", ""},
                            Canvas{"Programar_recorrido", "Pict1", "Perfil del recorrido", ""},
                            Canvas{"grafico", "Pict1", "Gráfico del ensayo", "sin ensayo"}}) {
        SCOPED_TRACE(std::string(c.window) + "." + c.picture);
        QWidget* w = p.host->window(c.window)->findChild<QWidget*>(c.picture);
        ASSERT_TRUE(w);
        EXPECT_EQ(reader(w)->role(), QAccessible::Canvas);
        EXPECT_EQ(said(w, QAccessible::Name), c.name);
        // An empty value in the table means "not compared here", not that the picture has nothing
        // to say; the nomogram's value is checked further down.
        if (*c.value) {
            EXPECT_EQ(said(w, QAccessible::Value), c.value);
        }
    }
    // The dashboard, where the keys drive, says the whole car.
    QWidget* dashboard = static_cast<ModelWindow*>(principal)->driving_area();
    EXPECT_EQ(reader(dashboard)->role(), QAccessible::Canvas);
    EXPECT_EQ(said(dashboard, QAccessible::Name), "Tablero");
    // Lets the half second between two announcements pass, so the description has caught up. The
    // car goes on running meanwhile, so speed and power are matched by their wording and not by
    // their figures.
    QTest::qWait(600);
    const std::string car = said(dashboard, QAccessible::Description);
    // rfind from position 0 can only match at the very start, so this asks whether the text begins
    // with the word.
    EXPECT_EQ(car.rfind("Velocidad ", 0), 0u) << car;
    EXPECT_NE(car.find(" km/h, Potencia "), std::string::npos) << car;
    EXPECT_NE(car.find(" kW, Batería 94,3 %, Combustible 44,7 L, Marcha P, Ready"), std::string::npos) << car;
    // The nomogram's three speeds and its mode; the synoptic's flow and speeds.
    const std::string nomogram =
        said(p.host->window("Graf_nomograma")->findChild<QWidget*>("grafico_epicicloidal"), QAccessible::Value);
    EXPECT_EQ(nomogram.rfind("MG1 ", 0), 0u) << nomogram;
    EXPECT_NE(nomogram.find(" rpm, motor "), std::string::npos) << nomogram;
    EXPECT_NE(nomogram.find(" rpm, modo 0, tracción eléctrica con el motor parado"), std::string::npos) << nomogram;
    EXPECT_NE(said(p.host->window("sinoptico"), QAccessible::Description).find("Bat 94,3 %"), std::string::npos);
}

// The starting-level sliders run from 0 at their full end, so a reader's
// bare figure would say 0 for a full battery: each says the level it sets,
// moved here with the keys.
TEST(ScreenReader, TheStartingLevelSlidersSayTheLevelTheySet) {
    OnScreenProgram p;  // the car is off: the levels can be set
    QWidget* principal = p.host->window("Principal");
    principal->show();
    struct Level {
        const char* slider;
        const char* full;
        const char* a_page_less;
    };
    // A page is a tenth of the range: 100 % becomes 90 %, and 45.0 L less 4.5 L is 40.5 L.
    for (const Level& l : {Level{"Bateria_inicio", "Batería 100 %", "Batería 90 %"},
                           Level{"Fuel_inicio", "Combustible 45,0 L", "Combustible 40,5 L"}}) {
        SCOPED_TRACE(l.slider);
        auto* slider = principal->findChild<QSlider*>(l.slider);
        ASSERT_TRUE(slider);
        // A description may lag by up to half a second, so the test waits longer than that before
        // reading it, here and again after the key.
        QTest::qWait(600);
        EXPECT_EQ(said(slider, QAccessible::Description), l.full);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageDown);
        p.host->after_event();
        QTest::qWait(600);
        EXPECT_EQ(said(slider, QAccessible::Description), l.a_page_less);
    }
}

// What the speedometer says changes, and is announced, at most twice a
// second however often the car writes it.
TEST(ScreenReader, AChangingValueIsAnnouncedAtMostTwiceASecond) {
    EveryWindowShown p;
    QWidget* speedometer = p.host->window("Principal")->findChild<QWidget*>("Picture_KM");
    QTest::qWait(600);  // the readings of the start are out
    QElapsedTimer since_first;
    since_first.start();
    // The four changes follow each other without a wait. The pause before them makes 10 due at
    // once; 11, 12 and 13 fall into the half second after it and are held back.
    for (float speed : {10.0F, 11.0F, 12.0F, 13.0F}) {
        p.trainer.s.speed_kmh = speed;
        draw_dashboard(p.trainer);
        p.host->after_event();
    }
    EXPECT_EQ(said(speedometer, QAccessible::Value), "Velocidad 10 km/h") << "the first change at once";
    QTest::qWait(300);
    // 450 ms stays short of the half second. On a slow machine the next value may rightly be out
    // by now, so the check is skipped then.
    if (since_first.elapsed() < 450) {  // unless the machine was too busy to tell
        EXPECT_EQ(said(speedometer, QAccessible::Value), "Velocidad 10 km/h") << "the others wait";
    }
    // 300 ms and 400 ms together pass the half second counted from the first change.
    QTest::qWait(400);
    const std::string later = said(speedometer, QAccessible::Value);
    // Not compared with 13: the car runs during the waits and may have written a newer speed.
    EXPECT_NE(later, "Velocidad 10 km/h") << "the newest one once half a second has passed";
}

TEST(ScreenReader, TheTestTableNamesItsColumnsByTheirTitles) {
    EveryWindowShown p;
    // The steps depend on each other: the quantity and the sampling time are entered in Ensayo
    // before its Command1 is clicked, and only then does grafico have data to show as a table.
    p.trainer.click("Principal.Programar_ensayo");
    p.trainer.set_check("Ensayo.Velocidad", true);
    p.trainer.set_text("Ensayo.Duracion_muestreo", "1");
    p.trainer.click("Ensayo.Command1");
    p.trainer.click("grafico.Command3");  // the table instead of the graph
    p.host->after_event();
    QWidget* view = p.host->window("grafico")->findChild<QWidget*>("MSFlexGrid1");
    EXPECT_EQ(said(view, QAccessible::Name), "Tabla de datos del ensayo");
    QAccessibleTableInterface* table = reader(view)->tableInterface();
    ASSERT_TRUE(table);
    // Only the first element names std::pair; it fixes the element type of the list, and the
    // second is converted to it.
    for (auto [column, title] : {std::pair{0, "Nº muestra"}, {1, "Velocidad km/h"}}) {
        QAccessibleInterface* cell = table->cellAt(5, column);
        ASSERT_TRUE(cell) << column;
        // These interfaces are deleted by the loop below, so their texts have to be read before
        // it.
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1) << column;
        EXPECT_EQ(headers.front()->text(QAccessible::Name).toStdString(), title);
        // Qt hands out a new header cell each time, owned by the caller.
        for (QAccessibleInterface* h : headers) QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(h));
    }
}

TEST(ScreenReader, TheLampsOfTheOnScreenPanelSayTheirMeaningAndState) {
    OnScreenProgram p;
    // The lamp belongs to the on-screen panel, which is the device, so it is looked up there and
    // not through the host.
    QWidget* ready = p.panel.findChild<QWidget*>("Lamp3");
    ASSERT_TRUE(ready);
    EXPECT_EQ(said(ready, QAccessible::Name), "Ready");
    p.panel.write_digital_line(3, true);
    EXPECT_TRUE(reader(ready)->state().checked);
    EXPECT_EQ(said(ready, QAccessible::Description), "encendida");
    // Switched off again to show that the state and the word follow in both directions.
    p.panel.write_digital_line(3, false);
    EXPECT_FALSE(reader(ready)->state().checked);
    EXPECT_EQ(said(ready, QAccessible::Description), "apagada");
}

}  // namespace
}  // namespace velorin::gui
