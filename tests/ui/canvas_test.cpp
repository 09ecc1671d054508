/*
 * Checks that a canvas puts off a requested drawing until something looks at it or draws on it,
 * and then runs it once.
 */
#include <gtest/gtest.h>

#include "ui/canvas.h"

namespace velorin::ui {
namespace {

struct BarFigures {
    int lines = 0;
    // Mutable because draw_bars gets the figures as const yet has to count its runs.
    mutable int drawings = 0;
};

void draw_bars(Canvas& canvas, const BarFigures& f) {
    ++f.drawings;
    canvas.clear();
    for (int i = 0; i < f.lines; ++i) canvas.line(i, 0, i, 10, {0, 255, 255});
}

TEST(Canvas, APictureDrawnWhenSeenDrawsTheFiguresOfTheLastAskOnceAndBeforeAnyOtherUse) {
    Canvas canvas;
    BarFigures figures;
    figures.lines = 2;
    canvas.redraw_when_seen<draw_bars>(figures);
    figures.lines = 3;
    canvas.redraw_when_seen<draw_bars>(figures);
    EXPECT_EQ(figures.drawings, 0) << "nobody has looked yet";

    // This first look runs the drawing, with the three lines set last.
    EXPECT_EQ(canvas.line_count(), 3);
    EXPECT_EQ(canvas.items().size(), 3U);
    EXPECT_EQ(figures.drawings, 1) << "looking twice draws once";

    // Drawing on the canvas directly comes on top of the pending drawing.
    figures.lines = 1;
    canvas.redraw_when_seen<draw_bars>(figures);
    // The pending drawing must run before this line is added: its clear() would otherwise wipe the
    // line and leave a count of 1.
    canvas.line(5, 0, 5, 10, {255, 0, 0});
    EXPECT_EQ(figures.drawings, 2);
    EXPECT_EQ(canvas.line_count(), 2);
}

}  // namespace
}  // namespace velorin::ui
