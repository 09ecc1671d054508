/*
 * Adjusts the accelerator pedal and the engine temperature in place from the current state.
 */
#include "sim/scan_rules.h"

#include "sim/checked_math.h"

namespace velorin {

void limit_accelerator_without_fuel(SimulationState& s) {
    if (s.fuel_litres >= 0.5) return;
    // At 48 km/h a pedal of 100 becomes (50 - 48) * 100 / 5 = 40; above 50 km/h the negative
    // result is zeroed below.
    if (s.speed_kmh > 45) assign(s.accel_pedal, (50 - static_cast<double>(s.speed_kmh)) * s.accel_pedal / 5);
    if (s.accel_pedal < 0) s.accel_pedal = 0;
    if (s.battery_percent < 25) s.accel_pedal = 0;
}

void hold_accelerator_on_empty_battery(SimulationState& s) {
    // From 5 to 250 Wh the latch keeps its last state.
    if (s.battery_wh > 250) s.battery_empty_latch = false;
    if (s.battery_wh < 5) s.battery_empty_latch = true;
    if (s.battery_empty_latch) s.accel_pedal = 0;
}

void update_engine_temperature(SimulationState& s) {
    assign(s.engine_temp_c, static_cast<double>(s.engine_temp_c) * (s.engine_rpm >= 500 ? 1.005 : 0.9999));
    if (s.engine_temp_c > 95) s.engine_temp_c = 95;
    if (s.engine_temp_c < 55) s.engine_temp_c = 55;
}

}  // namespace velorin
