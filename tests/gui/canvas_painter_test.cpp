#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gui/canvas_painter.h"

namespace velorin::gui {
namespace {

using Draw = std::function<void(ui::Canvas&)>;

// A graph with all the painter gathers, shares and leaves out, as long as a
// long test's (three thousand samples, many to a pixel): curves of two
// colours on one another, drawn in turn (the later one must stay on top), a
// curve crossing them, dotted and wide lines, a value that is not a number,
// a run of bar lines closer than a pixel, points and texts between them,
// and a second scale.
std::vector<Draw> small_graph() {
    std::vector<Draw> drawing;
    // Each drawing sets all it uses, so that it draws alike on a canvas of its own.
    auto scale = [](ui::Canvas& c, int width = 1, bool dotted = false) {
        c.set_scale(0, 2000, 5500, 0);
        c.line_width = width;
        c.dotted = dotted;
    };
    for (int i = 0; i < 3000; ++i) {
        const double x0 = 200 + i * 1.6, x1 = x0 + 1.6;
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
            c.line(x0, 900 + (i % 7) * 20, x1, i == 1500 ? std::nan("") : 1000 - (i % 5) * 25, {0, 128, 0});
        });
        drawing.push_back([=](ui::Canvas& c) {  // under a thin line on the same points: its edges stay
            scale(c, 3);
            c.line(x0, 1500, x1, 1500 + i % 3 * 10, {0, 0, 0});
        });
        drawing.push_back([=](ui::Canvas& c) {
            scale(c);
            c.line(x0, 1500, x1, 1500 + i % 3 * 10, {255, 255, 0});
        });
        drawing.push_back([=](ui::Canvas& c) {  // two of one colour, then the second again in another
            scale(c);
            c.line(x0, 1700, x1, 1720, {255, 0, 255});
            c.line(x0, 1700, x1, 1710, {255, 0, 255});
            c.line(x0, 1700, x1, 1710, {0, 255, 255});
        });
        drawing.push_back([=](ui::Canvas& c) {
            scale(c, 1 + i % 3, i % 2 == 0);
            c.line(x0, 1200, x1, 1150 + i % 4 * 40, {200, 100, 0});
        });
    }
    // Short lines of a few colours and widths strewn over one another, many
    // of them shorter than a pixel: a pixel one of them touches is not
    // painted out of turn.
    std::mt19937 random(12);
    for (int i = 0; i < 6000; ++i) {
        const double x = 200 + static_cast<double>(random() % 50000) / 10, y = 200 + static_cast<double>(random() % 5000) / 10;
        const double dx = static_cast<double>(random() % 400) / 10 - 20, dy = static_cast<double>(random() % 400) / 10 - 20;
        const int width = 1 + static_cast<int>(random() % 3);
        const auto red = static_cast<uint8_t>(random() % 6 * 50);
        drawing.push_back([=](ui::Canvas& c) {
            scale(c, width);
            c.line(x, y, x + dx, y + dy, {red, 0, 100});
        });
    }
    // Lines of more pens than usually meet crowded on a few pixels, all
    // touching one another.
    for (int i = 0; i < 3000; ++i) {
        const double x = 4000 + static_cast<double>(random() % 2200) / 10, y = 1800 + static_cast<double>(random() % 1000) / 10;
        const double dx = static_cast<double>(random() % 800) / 10 - 40, dy = static_cast<double>(random() % 800) / 10 - 40;
        const auto green = static_cast<uint8_t>(random() % 9 * 30);
        drawing.push_back([=](ui::Canvas& c) {
            scale(c);
            c.line(x, y, x + dx, y + dy, {0, green, 200});
        });
    }
    // Curves of a long test at twenty samples to a pixel column, so steep
    // that most of their lines stay in one column: one stepping up and down
    // at random by pixels, one by less than a pixel, one rising in ramps;
    // they start on a column's edge.
    double noisy = 780, shaky = 900;
    for (int i = 0; i < 4000; ++i) {
        const double x0 = 200 * 5500.0 / 400 + i * 5500.0 / 400 / 20, x1 = x0 + 5500.0 / 400 / 20;
        const double next = 730 + static_cast<double>(random() % 1100) / 10;
        const double shaken = 900 + static_cast<double>(random() % 90) / 10;
        drawing.push_back([=](ui::Canvas& c) {
            scale(c);
            c.line(x0, noisy, x1, next, {0, 100, 0});
            c.line(x0, shaky, x1, shaken, {0, 0, 100});
            c.line(x0, 20 + i % 13 * 14, x1, 20 + (i + 1) % 13 * 14, {100, 0, 100});
        });
        noisy = next;
        shaky = shaken;
    }
    // A curve running past the top and the bottom of the picture, and lines
    // wholly past them or just inside.
    for (int i = 0; i < 400; ++i) {
        const double x0 = -200 + i * 15, x1 = x0 + 15;
        drawing.push_back([=](ui::Canvas& c) {
            scale(c, 1 + i % 2);
            c.line(x0, i % 3 == 0 ? -150 : 2150, x1, i % 4 == 0 ? 1990 + i % 5 : -5 - i % 7, {0, 60, 160});
            c.line(x0, 1995 + i % 11, x1, 2005 - i % 7, {160, 60, 0});
            c.line(x0, 2150 + i % 5, x1, 2300, {0, 160, 60});
        });
    }
    // Short lines of nine colours laid out apart from one another, so that
    // many pens wait on the same few pixels, then over each a line of
    // another colour on the same pixels (but not the same points).
    const auto lattice = [&](double end, int other_colour) {
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 90; ++column) {
                const double x = (4 * column + 0.3) * 5500 / 400, y = 2000 - (3 * row + 60.5) * 2000 / 160;
                const auto colour = static_cast<uint8_t>((column + 3 * row + other_colour) % 9 * 30);
                drawing.push_back([=](ui::Canvas& c) {
                    scale(c);
                    c.line(x, y, x + end * 5500 / 400, y, {colour, 0, 0});
                });
            }
    };
    lattice(1, 0);
    lattice(0.9, 4);
    // Two steep lines on from one another in a pixel column, the first
    // so slanted that its top pixel falls in the next column.
    drawing.push_back([=](ui::Canvas& c) {
        scale(c);
        const auto at = [](double x, double y) { return std::pair(x * 5500 / 400, 2000 - y * 2000 / 160); };
        const auto [x0, y0] = at(100.99, 150.48);
        const auto [x1, y1] = at(100.8, 151.6);
        const auto [x2, y2] = at(100.7, 153.6);
        c.line(x0, y0, x1, y1, {40, 40, 40});
        c.line(x1, y1, x2, y2, {40, 40, 40});
    });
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

// `pixel_ratio` device pixels to a pixel, as on a high density screen.
QImage painted(const std::vector<const ui::Canvas*>& canvases, double pixel_scale, bool antialiased, double pixel_ratio) {
    const QSizeF size(400 * pixel_scale, 160 * pixel_scale);
    QImage image((size * pixel_ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixel_ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    for (const ui::Canvas* c : canvases) paint_canvas(painter, *c, QRectF(QPointF(), size), pixel_scale, 0, pixel_scale);
    return image;
}

// The painter gathers lines and shares pens and fonts; what it paints must
// be what painting each primitive on its own paints, on screen (at zoom 1
// and 1.5, and on a screen of two device pixels to a pixel) and for the
// printer (antialiased, four times over).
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
        double pixel_ratio;
    };
    for (const Case& c : {Case{"screen", 1, false, 1}, Case{"zoomed", 1.5, false, 1}, Case{"high density", 1, false, 2},
                          Case{"printed", 4, true, 1}}) {
        const QImage expected = painted(each, c.pixel_scale, c.antialiased, c.pixel_ratio);
        EXPECT_TRUE(painted({&whole}, c.pixel_scale, c.antialiased, c.pixel_ratio) == expected) << c.name;
    }
}

}  // namespace
}  // namespace velorin::gui
