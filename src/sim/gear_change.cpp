#include "sim/gear_change.h"

namespace velorin {

void engage_gear(SimulationState& s, Gear gear, size_t lamp_slot, LineWrites& lines) {
    for (size_t i = 0; i < s.gear_lamp_on.size(); ++i) {
        if (s.gear_lamp_on[i]) {
            lines.push(static_cast<int>(i) + 4, false);
            s.gear_lamp_on[i] = false;
        }
    }
    // Uphill and downhill refer to the direction of travel.
    const bool into_or_out_of_reverse = (s.gear == Gear::R) != (gear == Gear::R);
    if (into_or_out_of_reverse) s.slope = -s.slope;
    s.gear = gear;
    s.gear_lamp_on[lamp_slot] = true;
    lines.push(static_cast<int>(lamp_slot) + 4, true);
}

}  // namespace velorin
