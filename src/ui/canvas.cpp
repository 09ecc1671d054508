/*
 * Records drawing calls as primitives in a display list, each with a copy of the scale and the
 * settings it uses, so later changes do not touch what is already drawn. Lines and points move a
 * cursor that print reads.
 */
#include "ui/canvas.h"

#include <utility>

namespace velorin::ui {

// Scale, cursor and pen settings survive a clear; only the list is emptied.
void Canvas::clear() {
    items_.clear();
    ++generation_;
}

void Canvas::set_scale(double left, double top, double right, double bottom) {
    scale_ = {left, top, right, bottom};
}

void Canvas::add_line(double x1, double y1, double x2, double y2, double step_x, double step_y, int count,
                      Rgb colour) {
    Primitive p;
    p.type = Primitive::Type::Line;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.count = count;
    p.step_x = step_x, p.step_y = step_y;
    p.colour = colour;
    p.width = line_width;
    p.dotted = dotted;
    p.scale = scale_;
    items_.push_back(std::move(p));
}

void Canvas::line(double x1, double y1, double x2, double y2, Rgb colour) {
    add_line(x1, y1, x2, y2, 0, 0, 1, colour);
    cursor_x_ = x2, cursor_y_ = y2;
}

void Canvas::line_run(double x1, double y1, double x2, double y2, double step_x, double step_y, int count,
                      Rgb colour) {
    // An empty run adds nothing and leaves the cursor alone.
    if (count <= 0) return;
    add_line(x1, y1, x2, y2, step_x, step_y, count, colour);
    // The cursor ends where the last line ends: with three lines, two steps on from the first.
    cursor_x_ = x2 + step_x * (count - 1), cursor_y_ = y2 + step_y * (count - 1);
}

void Canvas::append(const Canvas& other) {
    items_.append(other.items());
}

int Canvas::line_count() const {
    int n = 0;
    for (const DisplayList::Entry& e : items_.entries())
        if (items_.styles()[e.style].type == Primitive::Type::Line) n += items_.extra(e).count;
    return n;
}

void Canvas::point(double x, double y, Rgb colour) {
    Primitive p;
    p.type = Primitive::Type::Point;
    p.x1 = x, p.y1 = y;
    p.colour = colour;
    p.width = line_width;
    p.scale = scale_;
    items_.push_back(std::move(p));
    cursor_x_ = x, cursor_y_ = y;
}

void Canvas::print(std::string text) {
    Primitive p;
    p.type = Primitive::Type::Text;
    // The cursor is not advanced, so a second print lands on the same spot.
    p.x1 = cursor_x_, p.y1 = cursor_y_;
    p.colour = fore;
    p.font_size = font_size;
    p.bold = bold;
    p.text = std::move(text);
    p.scale = scale_;
    items_.push_back(std::move(p));
}

}  // namespace velorin::ui
