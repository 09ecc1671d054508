#pragma once
// A picture box with a user scale and persistent drawing. Procedures draw in
// the picture's own coordinates; the display list keeps what was drawn since
// the last clear, so tests read it and the Qt layer paints it (on screen or on
// paper) from the same primitives.

#include <string>

#include "ui/display_list.h"

namespace velorin::ui {

class Canvas {
public:
    void clear();
    // Room for `count` more primitives, so that a long drawing never has to
    // move the whole list while it grows.
    void reserve_more(size_t count) { items_.reserve_more(count); }
    void set_scale(double left, double top, double right, double bottom);
    void line(double x1, double y1, double x2, double y2, Rgb colour);
    // `count` parallel lines, the first from (x1, y1) to (x2, y2), each next
    // one shifted by (step_x, step_y); the same as drawing them one by one.
    void line_run(double x1, double y1, double x2, double y2, double step_x, double step_y, int count, Rgb colour);
    void point(double x, double y, Rgb colour);  // also moves the text cursor there
    void print(std::string text);  // at the text cursor, top-left corner
    // Adds another canvas's drawing on top of this one, each primitive with
    // the scale it was drawn in (a graph printed with what lies over it).
    void append(const Canvas& other);
    void move_to(double x, double y) { cursor_x_ = x, cursor_y_ = y; }

    int line_width = 1;
    bool dotted = false;
    double font_size = 8;
    bool bold = false;
    Rgb fore{0, 0, 0};

    const Scale& scale() const { return scale_; }
    const DisplayList& items() const { return items_; }
    // Lines drawn since the last clear, counting every line of a run.
    int line_count() const;
    // Grows by one on every clear, so a renderer knows when to repaint all.
    unsigned generation() const { return generation_; }

private:
    void add_line(double x1, double y1, double x2, double y2, double step_x, double step_y, int count, Rgb colour);

    Scale scale_;
    double cursor_x_ = 0, cursor_y_ = 0;
    DisplayList items_;
    unsigned generation_ = 0;
};

}  // namespace velorin::ui
