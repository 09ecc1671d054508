#pragma once
// A car in D at 60 % charge with 20 litres, standing, engine stopped, air
// conditioning off, analog zero level 2.5 V, and the ways tests move it.

#include <cmath>

#include "sim/simulation_state.h"

namespace velorin::testing {

inline void charge(SimulationState& s, float percent) {
    s.battery_percent = percent;
    s.battery_wh = percent * 44;
}

inline void standing_car(SimulationState& s) {
    s = SimulationState{};
    s.gear = Gear::D;
    charge(s, 60);
    s.fuel_litres = 20;
    s.battery_voltage_v = 201.6f;
    s.analog_zero_volts = 2.5f;
    s.engine_temp_c = 80;
}

// Moving with the engine stopped: MG1 turns against MG2.
inline void rolling(SimulationState& s, float kmh) {
    s.speed_kmh = kmh;
    s.speed_ms = kmh / 3.6f;
    s.mg2_rpm = (s.gear == Gear::R ? -36 : 36) * kmh;
    s.engine_rpm = 0;
    s.mg1_rpm = -3 * s.mg2_rpm;
}

inline void engine_at(SimulationState& s, float rpm) {
    s.engine_rpm = rpm;
    s.mg1_rpm = 4 * rpm - 3 * s.mg2_rpm;
}

// The accelerator position whose squared demand asks this wheel power in D.
inline float pedal_for(double watts) { return static_cast<float>(180 * std::sqrt(watts / 100000)); }

}  // namespace velorin::testing
