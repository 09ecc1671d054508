#pragma once
// Engaging a gear: the lever's part (shift_gear, on the inputs) and the
// panel's (one gear lamp lit).

#include "sim/powertrain.h"
#include "sim/simulation_state.h"

namespace velorin {

// Each gear has its lamp; lamp slot s drives panel line s + 4, and slot 3
// (line 7) is the brake lamp.
void engage_gear(SimulationState& s, Gear gear, LineWrites& lines);

// The gear lamps switched to show `gear`, the lit one off first.
void light_gear_lamp(PanelLines& lines, Gear gear, LineWrites& writes);

}  // namespace velorin
