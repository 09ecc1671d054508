#pragma once
// Paints a canvas display list into a rectangle. One routine serves the
// screen and the printer, so printed graphs stay vector graphics.

#include <QColor>
#include <QRectF>

#include "ui/canvas.h"

class QPainter;

namespace velorin::gui {

// `pixel_scale` turns the primitives' pixel widths into device units (1 on
// screen, the printer's resolution / screen resolution on paper).
// Items from `first` on are painted, so a cached picture takes only the new ones.
// `text_scale` is the window's zoom on screen (the printer sizes points itself).
// `background`, when given, is what the canvas is drawn on: with high contrast
// on, faint colours are drawn in a shade that reads against it.
void paint_canvas(QPainter& painter, const ui::Canvas& canvas, const QRectF& target, double pixel_scale = 1.0,
                  size_t first = 0, double text_scale = 1.0, const QColor& background = {});

}  // namespace velorin::gui
