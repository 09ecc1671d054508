#pragma once
// The traction battery: its terminal voltage under load, its state of charge,
// and the loads and the charger it sees outside the powertrain.

#include "sim/checked_math.h"
#include "sim/simulation_state.h"

namespace velorin::battery {

inline constexpr double charger_w = 4000;        // the plug-in charger
inline constexpr double ac_compressor_w = 2100;  // the air conditioning's compressor
inline constexpr double wh_per_percent = vehicle::battery_capacity_wh / 100;

// Positive currents are delivered by the battery.
inline double terminal_v(double current_a) {
    return vehicle::battery_nominal_v - vehicle::battery_resistance_ohm * current_a;
}

inline double percent_of(double wh) { return wh / wh_per_percent; }

// battery_percent follows the battery once a scan, at its end, and at the
// start-up: the powertrain step changes battery_wh but reads the percentage
// as the last scan left it.
inline void refresh_percent(SimulationState& s) { assign(s.battery_percent, percent_of(s.battery_wh)); }

}  // namespace velorin::battery
