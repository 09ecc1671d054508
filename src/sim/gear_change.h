#pragma once
// Engaging a gear: the slope's sign follows the direction of travel, and one
// gear lamp is lit.

#include "sim/powertrain.h"
#include "sim/simulation_state.h"

namespace velorin {

// Each gear has its lamp; lamp slot s drives panel line s + 4, and slot 3
// (line 7) is the brake lamp.
void engage_gear(SimulationState& s, Gear gear, LineWrites& lines);

}  // namespace velorin
