#pragma once
// The dashboard gauges of Principal.

#include "present/pending_displays.h"
#include "present/snapshot.h"

namespace velorin {

namespace ui {
struct Principal;
}

// Brings every gauge up to date from the car's state, and the synoptic's
// battery caption and the route table's titles with them.
void draw_dashboard(const Snapshot& s, ui::Principal& principal, PendingDisplays& pending);
// Draws the battery, fuel and power bars asked for since the last look.
void draw_pending_gauges(ui::Principal& principal, PendingDisplays& pending);
// Points the speed, power and temperature needles.
void move_needles(ui::Principal& principal, const DashboardNeedles& needles);
// Shows a road gradient (a fraction, 0.05 = 5 % uphill) on the slope box
// when someone looks.
void Show_Pendiente(PendingDisplays& pending, float gradient);
// The slope box and its sign, for a gradient in percent.
void show_gradient(ui::Principal& principal, float percent, char separator);

}  // namespace velorin
