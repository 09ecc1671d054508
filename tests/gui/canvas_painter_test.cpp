#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gui/canvas_painter.h"

namespace velorin::gui {
namespace {

using Draw = std::function<void(ui::Canvas&)>;

// A small graph that has all the painter gathers and shares: curves of two
// colours over one another, drawn in turn (the later one must stay on top),
// dotted and wide lines, a run of bar lines closer than a pixel, points and
// texts between them, and a second scale.
std::vector<Draw> small_graph() {
    std::vector<Draw> drawing;
    // Each drawing sets all it uses, so that it draws alike on a canvas of its own.
    auto scale = [](ui::Canvas& c, int width = 1, bool dotted = false) {
        c.set_scale(0, 2000, 5500, 0);
        c.line_width = width;
        c.dotted = dotted;
    };
    for (int i = 0; i < 60; ++i) {
        const double x0 = 200 + i * 80, x1 = x0 + 80;
        drawing.push_back([=](ui::Canvas& c) {
            scale(c);
            c.line(x0, 950, x1, 950, {255, 0, 0});
        });
        drawing.push_back([=](ui::Canvas& c) {  // the same place: drawn over the red
            scale(c);
            c.line(x0, 950, x1, 950, {0, 0, 255});
        });
        drawing.push_back([=](ui::Canvas& c) {  // crossing both
            scale(c);
            c.line(x0, 900 + (i % 7) * 20, x1, 1000 - (i % 5) * 25, {0, 128, 0});
        });
        drawing.push_back([=](ui::Canvas& c) {
            scale(c, 1 + i % 3, i % 2 == 0);
            c.line(x0, 1200, x1, 1150 + i % 4 * 40, {200, 100, 0});
        });
    }
    drawing.push_back([=](ui::Canvas& c) {
        scale(c);
        c.line_run(300, 300, 300, 700, 3.7, 0, 400, {90, 0, 90});
    });
    drawing.push_back([=](ui::Canvas& c) {
        scale(c);
        c.set_scale(0, 0, 100, 100);
        c.line_run(10, 20, 60, 20, 0, 0.13, 120, {0, 90, 90});
    });
    for (int i = 0; i < 5; ++i)
        drawing.push_back([=](ui::Canvas& c) {
            scale(c);
            c.point(50 + i * 900, 950, {0, 0, 0});
            c.font_size = 8 + i % 2;
            c.bold = i == 3;
            c.print(std::to_string(i * 20) + " km/h");
        });
    return drawing;
}

QImage painted(const std::vector<const ui::Canvas*>& canvases, double pixel_scale, bool antialiased) {
    QImage image(static_cast<int>(400 * pixel_scale), static_cast<int>(160 * pixel_scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    for (const ui::Canvas* c : canvases) paint_canvas(painter, *c, QRectF(image.rect()), pixel_scale, 0, pixel_scale);
    return image;
}

// The painter gathers lines and shares pens and fonts; what it paints must
// be what painting each primitive on its own paints, on screen (at zoom 1
// and 1.5) and for the printer (antialiased, four times over).
TEST(CanvasPainter, PaintsWhatEachPrimitiveOnItsOwnPaints) {
    const std::vector<Draw> drawing = small_graph();
    ui::Canvas whole;
    std::vector<ui::Canvas> one_each(drawing.size());
    for (size_t i = 0; i < drawing.size(); ++i) {
        drawing[i](whole);
        drawing[i](one_each[i]);
    }
    std::vector<const ui::Canvas*> each;
    for (const ui::Canvas& c : one_each) each.push_back(&c);
    struct Case {
        const char* name;
        double pixel_scale;
        bool antialiased;
    };
    for (const Case& c : {Case{"screen", 1, false}, Case{"zoomed", 1.5, false}, Case{"printed", 4, true}}) {
        const QImage expected = painted(each, c.pixel_scale, c.antialiased);
        EXPECT_TRUE(painted({&whole}, c.pixel_scale, c.antialiased) == expected) << c.name;
    }
}

}  // namespace
}  // namespace velorin::gui
