#pragma once
// The lever diagram of the planetary gear in Graf_nomograma.

#include "present/pending_displays.h"
#include "present/snapshot.h"
#include "texts/text_table.h"
#include "ui/graf_nomograma.h"

namespace velorin {

// Asks for the machines' speeds and torques to be drawn when someone looks.
void draw_nomogram(const Snapshot& s, PendingDisplays& pending);
// Draws the last drawing asked for, if not drawn yet; the engine's label
// from `texts`.
void draw_pending_nomogram(ui::GrafNomograma& w, PendingDisplays& pending, const TextTable& texts, char separator);
// One torque arrow of width 3 with its tip at (x, y), in the canvas's scale,
// pointing up or down.
void draw_torque_arrow(ui::Canvas& canvas, ui::Rgb colour, double x, double y, bool up);

}  // namespace velorin
