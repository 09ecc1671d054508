#pragma once
// The lever diagram of the planetary gear in Graf_nomograma.

#include "present/pending_displays.h"
#include "present/snapshot.h"
#include "texts/text_table.h"
#include "ui/graf_nomograma.h"

namespace velorin {

// Draws the machines' speeds and torques when the picture is seen, the
// engine's label from `texts`.
void draw_nomogram(const Snapshot& s, const TextTable& texts, ui::GrafNomograma& w, PendingDisplays& pending);
// One torque arrow of width 3 with its tip at (x, y), in the canvas's scale,
// pointing up or down.
void draw_torque_arrow(ui::Canvas& canvas, ui::Rgb colour, double x, double y, bool up);

}  // namespace velorin
