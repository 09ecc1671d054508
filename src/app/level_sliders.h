#pragma once
// The battery and fuel sliders of Principal, which set the starting levels
// while the vehicle is off. Position 0 is the top and means full.

namespace velorin {

class Trainer;
namespace ui {
struct Principal;
}

// Positions from the levels (no scroll handler runs).
void set_level_sliders(ui::Principal& principal, float battery_wh, float fuel_litres);
void Bateria_inicio_Scroll(Trainer& t, int position);
void Fuel_inicio_Scroll(Trainer& t, int position);

}  // namespace velorin
