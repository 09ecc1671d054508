#pragma once
// What the panel scan works out on the vehicle state alone: the limits on the
// accelerator when the tank or the battery runs out, and the engine's
// temperature.

#include "sim/simulation_state.h"

namespace velorin {

// Below half a litre the engine starves: over 45 km/h the pedal fades to
// nothing at 50 km/h, and without a quarter of the charge it does nothing.
void limit_accelerator_without_fuel(SimulationState& s);

// An empty battery holds the pedal at rest until it has 250 Wh again.
void hold_accelerator_on_empty_battery(SimulationState& s);

// The engine warms while it runs at 500 rpm or more and cools otherwise,
// within 55..95 °C.
void update_engine_temperature(SimulationState& s);

}  // namespace velorin
