// What the controls look like and how they move under real mouse and key
// events: the gradient scroll bar, disabled buttons, the check boxes of
// "Nuevo ensayo", and the solid level bars.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/power_states.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/qt_desktop.h"
#include "panel/scripted_device.h"
#include "app/window_writers.h"
#include "session/program_events.h"
#include "sim/battery.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

// A complete program in a temporary folder: the trainer holds the model of the windows, and the
// host shows it as Qt widgets. Tests act on either side and call host->after_event() to bring the
// widgets up to date with the model. Each Program has its own folder, which its destructor
// removes.
struct Program {
    fs::path data = fs::temp_directory_path() / ("velorin-look-" + std::to_string(std::random_device{}()));
    ScriptedDevice device;
    std::unique_ptr<GuiHost> host;
    // The trainer is built on this desktop before the host exists, so the callback has to allow
    // for a null host until the constructor body has created it.
    QtDesktop desktop{[this] {
        if (host) host->after_event();
    }};
    std::unique_ptr<Trainer> trainer;

    Program() {
        fs::create_directories(data);
        // The file is written before the trainer is given the folder. Binary mode keeps the line
        // ending as it stands here; text mode on Windows would turn its \n into a second \r\n.
        std::ofstream(data / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
        trainer = std::make_unique<Trainer>(device, desktop, Regional{"Spanish", ','}, data, program_events());
        host = std::make_unique<GuiHost>(*trainer, 96.0);
        start_up(*trainer);
        host->after_event();
    }
    ~Program() { fs::remove_all(data); }

    // Returns null when the window has no child of that type and object name, so callers assert on
    // the result. The window itself is used unchecked and must be one the host knows.
    template <typename W>
    W* child(const char* window, const char* name) {
        return host->window(window)->findChild<W*>(name);
    }
};

// qGray weighs green most and blue least and gives 0 for black and 255 for white. Pure red gives
// 255 * 11 / 32 = 87.
int grey(QRgb pixel) { return qGray(pixel); }

TEST(GradientScrollBar, ArrowsPageClicksAndKeysMoveItAsItsLabelsSay) {
    Program p;
    p.trainer->click("Principal.Command4");
    p.host->after_event();
    auto* bar = p.child<QScrollBar>("Valores", "HScroll1");
    ASSERT_TRUE(bar && bar->isVisible());

    // Uphill ("Subir") at the left end, downhill ("Bajar") at the right.
    struct Case {
        const char* what;
        QStyle::SubControl part;  // clicked, or none for a key
        Qt::Key key;
        int sign;
    };
    // The widget's minimum, at the left, stands for the steepest climb, so the bar's value and the
    // slope run in opposite directions. That is why Home, which goes to the minimum, expects a
    // positive slope.
    const Case cases[] = {
        {"left arrow", QStyle::SC_ScrollBarSubLine, Qt::Key_unknown, +1},
        {"right arrow", QStyle::SC_ScrollBarAddLine, Qt::Key_unknown, -1},
        {"click left of the handle", QStyle::SC_ScrollBarSubPage, Qt::Key_unknown, +1},
        {"click right of the handle", QStyle::SC_ScrollBarAddPage, Qt::Key_unknown, -1},
        {"Left key", QStyle::SC_None, Qt::Key_Left, +1},
        {"Right key", QStyle::SC_None, Qt::Key_Right, -1},
        {"Home key", QStyle::SC_None, Qt::Key_Home, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to level before each case; otherwise the slope left by the case before could
        // satisfy the sign check without the bar having moved.
        p.trainer->scroll("Valores.HScroll1", 0);
        p.host->after_event();
        ASSERT_EQ(p.trainer->s.slope, 0);
        if (c.part != QStyle::SC_None) {
            // The style needs the bar's range, position and steps to work out where its parts lie.
            // QScrollBar fills such an option only in a protected method, so it is filled by hand
            // here.
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = Qt::Horizontal;
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = option.sliderValue = bar->value();
            option.singleStep = bar->singleStep();
            option.pageStep = bar->pageStep();
            option.subControls = QStyle::SC_All;
            const QRect part = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, c.part, bar);
            ASSERT_FALSE(part.isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, part.center());
        } else {
            // keyClick hands the key straight to the bar, so the case would pass even if a user
            // could never give the bar the focus. The policy is therefore checked separately.
            ASSERT_TRUE(bar->focusPolicy() & Qt::ClickFocus) << "a click lets the keys reach it";
            bar->setFocus();
            QTest::keyClick(bar, c.key);
        }
        // One comparison serves both directions: a slope of -1 with sign -1 gives 1 and passes,
        // while a slope still at 0 fails for either sign.
        EXPECT_GT(c.sign * p.trainer->s.slope, 0) << p.trainer->s.slope;
        EXPECT_GT(c.sign * p.trainer->valores.HScroll1.value, 0);
    }
    // The program's own position shows where it belongs.
    p.trainer->scroll("Valores.HScroll1", 10);
    p.host->after_event();
    EXPECT_EQ(bar->value(), bar->minimum()) << "+10 % at the left end";
}

TEST(DisabledButtons, LookDisabledAndKeepTheirFace) {
    Program p;
    // The darkest pixel of a caption, and the face beside it.
    auto look = [](QPushButton* b) {
        // Only the middle half in each direction is searched, so a dark border does not count as
        // ink. In an image 40 pixels high that is rows 10 to 29.
        const QImage image = b->grab().toImage();
        int darkest = 255;
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
                darkest = std::min(darkest, grey(image.pixel(x, y)));
        return std::pair{darkest, QColor(image.pixel(6, image.height() / 2))};
    };
    // At IG-OFF; then as they are at Ready.
    for (ui::Button* model : {&p.trainer->principal.Programar_ensayo, &p.trainer->principal.Command3}) {
        SCOPED_TRACE(model->name);
        auto* button = p.child<QPushButton>("Principal", model->name.c_str());
        ASSERT_TRUE(button);
        ASSERT_FALSE(button->isEnabled());
        const auto [disabled_ink, disabled_face] = look(button);
        // Set in the model, not on the widget, so the check after the sync also shows that the
        // host passes the flag on.
        model->enabled = true;
        p.host->after_event();
        ASSERT_TRUE(button->isEnabled());
        const auto [ink, face] = look(button);
        EXPECT_LT(ink, 60) << "a usable caption is dark";
        // The limit is relative to the usable caption: with ink at 40, the disabled one must be
        // lighter than 100.
        EXPECT_GT(disabled_ink, ink + 60) << "a disabled caption is greyed";
        EXPECT_EQ(disabled_face.name().toStdString(), face.name().toStdString()) << "the face colour stays";
    }
}

TEST(NuevoEnsayo, EveryCheckBoxShowsALightIndicatorOnTheBlackFrame) {
    Program p;
    // Programar_ensayo is disabled until the program is at Ready, so the window with the check
    // boxes cannot be opened earlier.
    go_to_ready(*p.trainer);
    p.trainer->click("Principal.Programar_ensayo");
    p.host->after_event();
    int boxes = 0;
    for (ui::Control* c : p.trainer->ensayo.controls()) {
        if (c->kind != ui::Kind::CheckBox) continue;
        ++boxes;
        SCOPED_TRACE(c->name);
        auto* box = p.child<QCheckBox>("Ensayo", c->name.c_str());
        ASSERT_TRUE(box && box->isVisible());
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage image = box->grab().toImage();
        int light = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // <= in both loops.
        for (int y = indicator.top(); y <= indicator.bottom(); ++y)
            for (int x = indicator.left(); x <= indicator.right(); ++x) light += grey(image.pixel(x, y)) > 200;
        // More than half the pixels must be light: for a 13 x 13 indicator, 169 / 2 is 84, so at
        // least 85.
        EXPECT_GT(light, indicator.width() * indicator.height() / 2) << "unticked, the box is visible";
    }
    // The count keeps the test from passing when the loop has met no check box at all.
    EXPECT_EQ(boxes, 15);
}

TEST(LevelBars, TheFuelAndBatteryBarsAreSolid) {
    Program p;
    struct Case {
        const char* picture;
        float fuel_litres, battery_wh;
    };
    for (const Case& c : {Case{"Reloj_deposito", 45, 4400}, Case{"Reloj_deposito", 30, 4400},
                          Case{"Reloj_batería", 45, 4400}, Case{"Reloj_batería", 45, 2000}}) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.fuel_litres) + " L " +
                     std::to_string(c.battery_wh) + " Wh");
        p.trainer->s.fuel_litres = c.fuel_litres;
        p.trainer->s.battery_wh = c.battery_wh;
        // The levels were set directly, so the percentage is refreshed first, then the dashboard
        // drawn, then the widgets synced. In another order the bar could show the levels of the
        // previous case.
        battery::refresh_percent(p.trainer->s);
        draw_dashboard(*p.trainer);
        p.host->after_event();
        QWidget* bar = p.host->window("Principal")->findChild<QWidget*>(c.picture);
        ASSERT_TRUE(bar);
        const QImage image = bar->grab().toImage();
        // The column through the middle, from the bottom up: bar colour with
        // no darker stripe, then the background.
        const int x = image.width() / 2;
        const QRgb colour = image.pixel(x, image.height() - 2);
        int y = image.height() - 2, stripes = 0;
        // Ends at the first background row above the bar, or at 0 when the bar fills the column.
        // With 90 rows and the bar in rows 30 to 89, y stops at 29 and the height comes out as 61,
        // within the 3 pixels allowed around 60.
        for (; y > 0; --y) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == colour) continue;
            // Only a gap one row high with bar colour directly above it counts as a stripe; a
            // thicker gap ends the scan and shows up as a wrong height instead.
            if (y > 1 && image.pixel(x, y - 1) == colour) ++stripes;  // a gap with the bar above it
            else break;
        }
        EXPECT_EQ(stripes, 0);
        // Compared as std::string because == on two char pointers would compare addresses. The
        // full levels are 45 and 4400, so 30 litres should fill two thirds of the bar.
        const double fraction = c.picture == std::string("Reloj_deposito") ? c.fuel_litres / 45 : c.battery_wh / 4400;
        EXPECT_NEAR(image.height() - y, fraction * image.height(), 3) << "the bar's height";
    }
}

}  // namespace
}  // namespace velorin::gui
