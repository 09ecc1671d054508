#pragma once
// The high-contrast setting (velorin --high-contrast): for a projector in a
// bright room or a student with low vision, the layout's faint colours (a
// yellow legend on white, green status texts on grey) are drawn in a darker
// or lighter shade of themselves that reads against their background. Off,
// the layout's colours stay exactly as designed.

#include <QColor>

namespace velorin::gui {

void set_high_contrast(bool on);
bool high_contrast();

// The contrast ratio a text must reach against its background (1 to 21).
inline constexpr double kReadableContrast = 4.5;
double contrast_ratio(const QColor& a, const QColor& b);

// `fore` as drawn on `back`: itself, or with high contrast on and too faint a
// contrast, the nearest shade of it towards black or white that reaches
// kReadableContrast.
QColor on_background(const QColor& fore, const QColor& back);

}  // namespace velorin::gui
