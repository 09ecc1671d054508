#pragma once
// The dashboard gauges of Principal.

#include "present/pending_displays.h"

namespace velorin {

class Trainer;
namespace ui {
struct Principal;
}

// Brings every gauge up to date from the simulation state; also refreshes
// battery_percent.
void draw_dashboard(Trainer& t);
// Points the speed, power and temperature needles.
void move_needles(ui::Principal& principal, const DashboardNeedles& needles);
// Shows a road gradient (a fraction, 0.05 = 5 % uphill) on the slope box
// when someone looks.
void Show_Pendiente(Trainer& t, float gradient);
// The slope box and its sign, for a gradient in percent.
void show_gradient(ui::Principal& principal, float percent, char separator);

}  // namespace velorin
