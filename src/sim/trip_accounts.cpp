/*
 * Adds up a trip's battery energy and running times from the state after each step; the start call
 * comes first, as it sets the battery reading the first step compares with.
 */
#include "sim/trip_accounts.h"

namespace velorin {

TripAccounts start_trip_accounts(const SimulationState& s) {
    TripAccounts a;
    a.battery_wh_before = s.battery_wh;
    return a;
}

void account_trip_step(TripAccounts& a, const SimulationState& s, double step_s) {
    const double change = static_cast<double>(s.battery_wh) - a.battery_wh_before;
    a.battery_wh_before = s.battery_wh;
    if (change < 0) a.battery_out_wh -= change;
    if (change > 0) {
        a.battery_in_wh += change;
        // Counted in battery_in_wh as well.
        if (s.brake_pedal > 0) a.regen_wh += change;
    }
    if (s.ev_mode) a.ev_s += step_s;
    if (s.engine_rpm > 0) a.engine_s += step_s;
}

}  // namespace velorin
