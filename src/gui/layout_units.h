#pragma once
// Layout units (1/1440 inch) to pixels, from the screen's logical DPI.

#include <QRect>
#include <cmath>

#include "ui/controls.h"

namespace velorin::gui {

inline int to_pixels(double units, double dpi) { return static_cast<int>(std::lround(units * dpi / 1440.0)); }

inline QRect to_pixels(const ui::Rect& r, double dpi) {
    return {to_pixels(r.left, dpi), to_pixels(r.top, dpi), std::max(1, to_pixels(r.width, dpi)),
            std::max(1, to_pixels(r.height, dpi))};
}

}  // namespace velorin::gui
