#pragma once
// The dashboard gauges of Principal.

namespace velorin {

class Trainer;

// Brings every gauge up to date from the simulation state; also refreshes
// battery_percent.
void draw_dashboard(Trainer& t);
// Shows a road gradient (a fraction, 0.05 = 5 % uphill) on the slope box.
void Show_Pendiente(Trainer& t, float gradient);

}  // namespace velorin
