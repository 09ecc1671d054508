#pragma once
// The phases of the powertrain step and the working values they share.

#include "sim/powertrain.h"

namespace velorin {

namespace powertrain {

// Values that live for one step only. Every step starts from a fresh,
// all-zero set: a statement that is skipped (division by a speed of 0)
// leaves 0, or what an earlier statement of the same step gave it.
struct StepValues {
    double step_s = 0;

    // Automatic driver
    double error_kmh = 0;
    double command = 0;

    // Road load, at the speed of the start of the step
    double v_ms = 0;
    double aero_drag_n = 0;
    double rolling_resistance_n = 0;
    double grade_force_n = 0;
    double road_load_n = 0;
    double brake_effective = 0;

    // Energy balance of the speed update
    double a = 0, b = 0, c = 0, disc = 0;
    double v_new = 0;
    double speed_change_kmh = 0;

    // Power split; the angular speeds are those of the start of the step
    double mg2_omega = 0;
    double engine_omega = 0;
    double mg1_omega = 0;
    double mg2_power_limit_w = 0;
    double mg2_power_w = 0;
    double engine_power_w = 0;
    double mg1_power_w = 0;
    double friction_brake_w = 0;
    double coast_demand = 0;
    double torque_ratio = 0;
    double engine_target_rpm = 0;

    double analog_out2_volts = 0;

    // What the step gives, written where the caller receives it.
    PowertrainOutputs& out;
};

// Phase 2
void route_clock_and_auto_driver(SimulationState& s, StepValues& w);
// Phase 3
void step_time_and_distance(SimulationState& s, StepValues& w);
// Phase 4
void road_load(SimulationState& s, StepValues& w);
// Phase 5
void warning_shapes(SimulationState& s, StepValues& w);
// Phase 6
void driver_demand(SimulationState& s, StepValues& w);
// Phase 7
void power_split(SimulationState& s, StepValues& w);
// Phase 8
void speed_update(SimulationState& s, StepValues& w);
// Phase 9
void air_conditioning_load(SimulationState& s, StepValues& w);
// Phase 10
void brake_override(SimulationState& s);
// Phase 11
void machine_speeds_and_engine_control(SimulationState& s, StepValues& w);
// Phase 12
void engine_stop_normalisation(SimulationState& s);
// Phase 13
void torque_figures(SimulationState& s, StepValues& w);
// Phase 14
void fuel_use(SimulationState& s, const StepValues& w);
// Phase 15
void flow_lamps(SimulationState& s, StepValues& w);
// Phase 16
void battery_charge(SimulationState& s, const StepValues& w);
// Phase 18
void analog_outputs(SimulationState& s, StepValues& w);

}  // namespace powertrain
}  // namespace velorin
