/*
 * Moves the lit gear lamp and shifts the gear, using the gear_lamp_on flags to know which lines to
 * switch off.
 */
#include "sim/gear_change.h"

#include <cstddef>

namespace velorin {

namespace {

size_t lamp_slot(Gear gear) {
    switch (gear) {
        case Gear::R: return 0;
        case Gear::N: return 1;
        case Gear::D: return 2;
        case Gear::B: return 4;
        default: return 5;
    }
}

}  // namespace

void light_gear_lamp(PanelLines& lines, Gear gear, LineWrites& writes) {
    for (size_t i = 0; i < lines.gear_lamp_on.size(); ++i) {
        if (lines.gear_lamp_on[i]) {
            writes.push(static_cast<int>(i) + 4, false);
            lines.gear_lamp_on[i] = false;
        }
    }
    const size_t slot = lamp_slot(gear);
    lines.gear_lamp_on[slot] = true;
    writes.push(static_cast<int>(slot) + 4, true);
}

void engage_gear(SimulationState& s, Gear gear, LineWrites& lines) {
    light_gear_lamp(s, gear, lines);
    shift_gear(s, gear);
}

}  // namespace velorin
