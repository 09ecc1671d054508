#pragma once
// The lever diagram of the planetary gear in Graf_nomograma.

#include "ui/canvas.h"

namespace velorin {

class Trainer;

void draw_nomogram(Trainer& t);
// One torque arrow of width 3 with its tip at (x, y), in the canvas's scale,
// pointing up or down.
void draw_torque_arrow(ui::Canvas& canvas, ui::Rgb colour, double x, double y, bool up);

}  // namespace velorin
