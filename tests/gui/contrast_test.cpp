// The high-contrast setting: faint colours of the layout drawn in a shade
// that reads against their background, and the designed colours untouched
// while it is off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "app/power_states.h"
#include "gui/canvas_painter.h"
#include "gui/contrast.h"
#include "gui/instructor_panel.h"
#include "gui/on_screen_program.h"

namespace velorin::gui {
namespace {

struct HighContrast {
    explicit HighContrast(bool on) { set_high_contrast(on); }
    ~HighContrast() { set_high_contrast(false); }
};

TEST(HighContrast, FaintColoursGetAReadableShadeOfThemselvesAndOthersStay) {
    struct Case {
        QColor fore, back;
        bool faint;
    };
    const QColor white(255, 255, 255), grey(236, 233, 216), black(0, 0, 0), dark_blue(0, 0, 64);
    for (const Case& c : {Case{QColor(255, 255, 0), white, true},  // the brake pedal's legend on the graph
                          Case{QColor(0, 192, 0), grey, true},      // a test's status on the main window
                          Case{QColor(0, 0, 128), black, true},     // dark blue on black
                          Case{black, white, false}, Case{QColor(255, 255, 0), dark_blue, false}}) {
        SCOPED_TRACE(c.fore.name().toStdString() + " on " + c.back.name().toStdString());
        {
            const HighContrast on(true);
            const QColor shown = on_background(c.fore, c.back);
            EXPECT_GE(contrast_ratio(shown, c.back), kReadableContrast);
            if (c.faint) {
                EXPECT_EQ(shown.hsvHue(), c.fore.hsvHue()) << "a shade of the same colour";
            } else {
                EXPECT_EQ(shown, c.fore);
            }
        }
        EXPECT_EQ(on_background(c.fore, c.back), c.fore) << "off, the layout's colours";
    }
}

TEST(HighContrast, TheWindowsAndTheGraphDrawInTheReadableShade) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "high contrast" : "layout colours");
        const HighContrast setting(on);
        OnScreenProgram p;
        // "Ensayo en pausa", green on the main window's grey.
        const QColor status = p.host->window("Principal")->findChild<QLabel*>("Label2")->palette().color(QPalette::WindowText);
        const QColor grey = p.host->window("Principal")->palette().color(QPalette::Window);
        if (on)
            EXPECT_GE(contrast_ratio(status, grey), kReadableContrast);
        else
            EXPECT_EQ(status, QColor(0, 192, 0));
        // The clock, light on the dashboard's black frame, is readable as it is.
        const auto* clock = p.host->window("Principal")->findChild<QLabel*>("Label17");
        const QColor designed(p.trainer.principal.Label17.fore.r, p.trainer.principal.Label17.fore.g,
                              p.trainer.principal.Label17.fore.b);
        EXPECT_EQ(clock->palette().color(QPalette::WindowText), designed);

        // A yellow curve on the white graph.
        ui::Canvas canvas;
        canvas.set_scale(0, 0, 100, 100);
        canvas.line_width = 6;
        canvas.line(0, 50, 100, 50, {255, 255, 0});
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint_canvas(painter, canvas, QRectF(0, 0, 100, 100), 1.0, 0, 1.0, Qt::white);
        painter.end();
        const QColor curve = image.pixelColor(50, 50);
        if (on)
            EXPECT_GE(contrast_ratio(curve, Qt::white), kReadableContrast);
        else
            EXPECT_EQ(curve, QColor(255, 255, 0));
    }
}

TEST(DarkDesktop, TheOnScreenPanelStaysReadableWithADarkPalette) {
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    dark.setColor(QPalette::WindowText, QColor(224, 224, 224));
    dark.setColor(QPalette::Button, QColor(48, 48, 48));
    dark.setColor(QPalette::ButtonText, QColor(224, 224, 224));
    QApplication::setPalette(dark);
    {
        InstructorPanel panel;
        panel.show();
        const QImage shot = panel.grab().toImage();
        const auto* caption = panel.findChild<QLabel*>("Lamp3_caption");
        EXPECT_GE(contrast_ratio(caption->palette().color(QPalette::WindowText), dark.color(QPalette::Window)),
                  kReadableContrast);
        // A lamp that is off: its rim shows on the dark background.
        const QWidget* lamp = panel.findChild<QWidget*>("Lamp3");
        const QPoint rim = lamp->mapTo(&panel, QPoint(1, lamp->height() / 2));
        double best = 1;
        for (int dx = 0; dx < 3; ++dx) best = std::max(best, contrast_ratio(shot.pixelColor(rim + QPoint(dx, 0)), dark.color(QPalette::Window)));
        EXPECT_GE(best, 3.0) << "the rim of an unlit lamp";
    }
    QApplication::setPalette(before);
}

}  // namespace
}  // namespace velorin::gui
