#pragma once
// What a canvas has drawn: its primitives, in the order they were drawn.

#include <cstdint>
#include <string>

namespace velorin::ui {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Scale {
    double left = 0, top = 0, right = 1, bottom = 1;  // user coordinates of the edges
    bool operator==(const Scale&) const = default;
};

struct Primitive {
    enum class Type { Line, Point, Text };
    Type type = Type::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A line repeated `count` times, each copy shifted by (step_x, step_y):
    // the bar gauges draw hundreds of parallel lines every scan.
    int count = 1;
    double step_x = 0, step_y = 0;
    Rgb colour;
    int width = 1;  // pixels
    bool dotted = false;
    double font_size = 8;
    bool bold = false;
    std::string text;
    Scale scale;  // the scale in force when it was drawn
};

}  // namespace velorin::ui
