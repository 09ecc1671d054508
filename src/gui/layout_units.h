#pragma once
// Layout units (1/1440 inch) to pixels, from the screen's logical DPI and
// the window's zoom, and the layout's font.

#include <QFont>
#include <QRect>
#include <QStringList>
#include <cmath>

#include "ui/controls.h"

namespace velorin::gui {

inline int to_pixels(double units, double dpi) { return static_cast<int>(std::lround(units * dpi / 1440.0)); }

inline QRect to_pixels(const ui::Rect& r, double dpi) {
    return {to_pixels(r.left, dpi), to_pixels(r.top, dpi), std::max(1, to_pixels(r.width, dpi)),
            std::max(1, to_pixels(r.height, dpi))};
}

// The windows were laid out for Arial; Liberation Sans has its metrics, so
// every caption takes the width it was laid out for.
inline const QStringList& layout_font_families() {
    static const QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    return families;
}

inline QFont layout_font(double point_size, bool bold, double zoom) {
    QFont font;
    font.setFamilies(layout_font_families());
    font.setPointSizeF(point_size * zoom);
    font.setBold(bold);
    return font;
}

inline QFont layout_font(const ui::Font& f, double zoom) {
    QFont font = layout_font(f.size, f.bold, zoom);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

}  // namespace velorin::gui
