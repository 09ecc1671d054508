#pragma once
// The battery and fuel sliders of Principal, which set the starting levels
// while the vehicle is off. Position 0 is the top and means full.

namespace velorin {

class Trainer;

// Positions from the current levels (no scroll handler runs).
void set_level_sliders(Trainer& t);
void Bateria_inicio_Scroll(Trainer& t, int position);
void Fuel_inicio_Scroll(Trainer& t, int position);

}  // namespace velorin
