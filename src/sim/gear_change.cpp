/*
 * Maps a gear to its lamp slot, then switches lamps, slope sign and gear together, queueing the
 * panel writes for the caller.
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

void engage_gear(SimulationState& s, Gear gear, LineWrites& lines) {
    const size_t slot = lamp_slot(gear);
    for (size_t i = 0; i < s.gear_lamp_on.size(); ++i) {
        if (s.gear_lamp_on[i]) {
            lines.push(static_cast<int>(i) + 4, false);
            s.gear_lamp_on[i] = false;
        }
    }
    // Uphill and downhill refer to the direction of travel.
    const bool into_or_out_of_reverse = (s.gear == Gear::R) != (gear == Gear::R);
    // A slope of 0.05 in D becomes -0.05 in R, while D to N leaves it alone.
    if (into_or_out_of_reverse) s.slope = -s.slope;
    // Stored after the comparison, which needs the gear being left.
    s.gear = gear;
    s.gear_lamp_on[slot] = true;
    lines.push(static_cast<int>(slot) + 4, true);
}

}  // namespace velorin
